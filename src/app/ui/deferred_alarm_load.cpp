/*
 * Wraps the context's two alarm hooks and filters the window's events, so that whichever comes
 * first reads the table. A check made inside show() is answered false and remembered, and Load()
 * replays it through the same hooks.
 */
#include "app/ui/deferred_alarm_load.h"

#include "app/ui/app_context.h"
#include "app/ui/stored_model.h"

#include <QEvent>
#include <QWidget>

DeferredAlarmLoad::DeferredAlarmLoad(PendingAlarmTable& pending, Model& model, AppContext& ctx, QWidget& window,
                                     std::function<void()> afterLoad)
    : pending_(pending), model_(model), ctx_(ctx), window_(window), afterLoad_(std::move(afterLoad)) {
    window_.installEventFilter(this);
    // The hook in place at this moment is copied into the wrapper, so the real hooks must be set
    // before this object is built. The wrapper keeps `this`, so the object must outlive every use
    // of the hooks.
    ctx_.hooks.checkAlarms = [this, check = ctx_.hooks.checkAlarms] { return HoldOrLoad() && check && check(); };
    ctx_.hooks.findNextAlarm = [this, find = ctx_.hooks.findNextAlarm] {
        if (HoldOrLoad() && find) find();
    };
}

void DeferredAlarmLoad::Load() {
    if (PendingAlarmsLoaded(pending_)) return;
    LoadPendingAlarms(pending_, model_);
    window_.removeEventFilter(this);
    if (heldCheck_) {
        heldCheck_ = false;
        if (ctx_.hooks.checkAlarms) ctx_.hooks.checkAlarms();
        if (ctx_.hooks.findNextAlarm) ctx_.hooks.findNextAlarm();
    }
    if (afterLoad_) afterLoad_();
}

void DeferredAlarmLoad::ShowFirstFrame() {
    showing_ = true;
    window_.show();
    showing_ = false;
}

bool DeferredAlarmLoad::HoldOrLoad() {
    if (showing_ && !PendingAlarmsLoaded(pending_)) {
        heldCheck_ = true;
        return false;
    }
    Load();
    return true;
}

// The event is passed on after the load, so the window's own handler already finds the table read.
bool DeferredAlarmLoad::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::Timer:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::Close: Load(); break;
    default: break;
    }
    return QObject::eventFilter(watched, e);
}
