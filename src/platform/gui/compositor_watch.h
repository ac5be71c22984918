// Follows the compositing manager of the screen while the program runs: a
// compositor that starts or stops changes how a see-through window must be
// made (shaped to its dial without one, transparent pixels with one). The
// compositor is whoever owns the _NET_WM_CM_S<screen> selection; the X
// server reports each change of that owner.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class CompositorWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit CompositorWatch(QObject* parent = nullptr);
    ~CompositorWatch() override;

    // Whether the owner changes are followed (X11 with its fixes extension).
    bool Watching() const { return eventBase_ >= 0; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // A compositor started (true) or stopped (false).
    void changed(bool running);

private:
    void Check();

    int eventBase_ = -1;
    unsigned long atom_ = 0;
    bool running_ = false;
};
