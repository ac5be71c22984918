// The clock's start shows its first frame before it reads the alarm table
// (with many alarms the read is most of the start-up). This reads the table
// once, right after that frame or as soon as anything needs it earlier:
// every alarm check and look for the next alarm, the clock window's timers
// and input, and whatever the start routes through Load(). The check the
// first frame's paint asks for is held and run right after the table.
#pragma once

#include <QObject>

#include <functional>

struct AppContext;
struct Model;
struct PendingAlarmTable;
class QWidget;

class DeferredAlarmLoad : public QObject {
public:
    // `afterLoad` runs once, when the table is in.
    DeferredAlarmLoad(PendingAlarmTable& pending, Model& model, AppContext& ctx, QWidget& window,
                      std::function<void()> afterLoad);
    // Reads the table unless it has been read.
    void Load();
    // Shows the window; an alarm check its first paint asks for waits for
    // the table.
    void ShowFirstFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool HoldOrLoad();

    PendingAlarmTable& pending_;
    Model& model_;
    AppContext& ctx_;
    QWidget& window_;
    std::function<void()> afterLoad_;
    bool showing_ = false;    // inside show(): the first frame's paint steps run
    bool heldCheck_ = false;  // that paint asked for an alarm check
};
