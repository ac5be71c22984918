// Where a window takes the mouse beyond what it shows. Without a compositor
// a see-through window is cut to its visible shape, and the X server gives it
// no pointer events outside that shape whatever its input shape says. The
// margin is a window of its own that takes input only, shows nothing and
// lies on the same place just above its owner; the pointer events it gets
// are handed to the owner as the owner's own mouse events.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QWidget>

class InputMargin : public QObject, public QAbstractNativeEventFilter {
public:
    explicit InputMargin(QWidget* owner);
    ~InputMargin() override;

    // The part of the owner (in its coordinates) that takes the mouse though
    // it is not shown; empty: none (also where the platform needs no margin).
    void SetRegion(const QRegion& region);
    // Keeps the margin on the owner's place and just above it in the stack;
    // runs by itself when the owner moves, is resized, shown or hidden.
    void Follow();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Make();

    QPointer<QWidget> owner_;
    unsigned long window_ = 0;  // the X window, once made
    QRegion region_;
    bool mapped_ = false;
    // The last press, to tell a double click.
    unsigned long lastPressTime_ = 0;
    int lastPressButton_ = 0;
    QPoint lastPressPos_;
};
