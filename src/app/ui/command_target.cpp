// Delivery of commands to the windows that implement CommandTarget.
#include "app/ui/command_target.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

void SendCommand(QObject* target, int id, qint64 param) {
    if (auto* t = dynamic_cast<CommandTarget*>(target)) t->Command(id, param);
}

void PostCommand(QObject* target, int id, qint64 param) {
    if (!target) return;
    // The target is the context of the queued call: Qt drops the call when
    // the target is destroyed first. The cast is made when the call runs.
    QPointer<QObject> guard(target);
    QMetaObject::invokeMethod(
        target,
        [guard, id, param] {
            if (guard) SendCommand(guard.data(), id, param);
        },
        Qt::QueuedConnection);
}
