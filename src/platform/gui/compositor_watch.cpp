/*
 * Reports when a compositor starts or stops, without polling. The constructor asks the X server
 * for owner changes of the compositor's selection and installs the object as a native event
 * filter; the filter picks out those events and queues Check, which compares the present state
 * with running_ and emits changed only if it differs. On another platform, or without the fixes
 * extension, the object stays idle with eventBase_ at -1.
 */
#include "platform/gui/compositor_watch.h"

#include "platform/gui/window_effects.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdint>

#if defined(MARVOLIN_HAVE_X11) && defined(MARVOLIN_HAVE_XFIXES)
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#define MARVOLIN_WATCH_COMPOSITOR 1
#endif

namespace {

#ifdef MARVOLIN_WATCH_COMPOSITOR
// The selection-owner event as the X server sends it.
struct SelectionNotifyWire {
    // nativeEventFilter lays this struct over the raw event, so the order and widths of the fields
    // must stay as they are. The event's trailing padding is left out.
    std::uint8_t responseType;
    std::uint8_t subtype;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t owner;
    std::uint32_t selection;
    std::uint32_t timestamp;
    std::uint32_t selectionTimestamp;
};
#endif

}  // namespace

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent) {
#ifdef MARVOLIN_WATCH_COMPOSITOR
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x11 ? x11->display() : nullptr;
    int errorBase = 0;
    if (!d || !XFixesQueryExtension(d, &eventBase_, &errorBase)) {
        // The query may have written to eventBase_; -1 keeps Watching false, and the destructor
        // then has no filter to remove.
        eventBase_ = -1;
        return;
    }
    // For screen 0 the name is _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d));
    atom_ = XInternAtom(d, name.constData(), False);
    XFixesSelectSelectionInput(d, DefaultRootWindow(d), atom_,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(d);
    // Read after asking for the events, so that the starting value is not older than the watch.
    running_ = WindowEffects::CompositorRunning();
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

CompositorWatch::~CompositorWatch() {
    // The application object may already be gone when this one is destroyed.
    if (Watching() && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef MARVOLIN_WATCH_COMPOSITOR
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* e = static_cast<const SelectionNotifyWire*>(message);
    // The mask drops the top bit, which marks events sent by another client. The extension reports
    // any selection asked for on this connection, so the atom is compared too.
    if ((e->responseType & 0x7F) == eventBase_ + XFixesSelectionNotify && e->selection == atom_)
        // Not inside the event reader: the windows apply their shapes afterwards.
        QMetaObject::invokeMethod(this, &CompositorWatch::Check, Qt::QueuedConnection);
#else
    (void)eventType;
    (void)message;
#endif
    return false;  // the toolkit sees the event as well
}

void CompositorWatch::Check() {
    const bool now = WindowEffects::CompositorRunning();
    // Several events can belong to one change, such as a closing client and its destroyed window.
    // If a new compositor has taken over before this runs, nothing is emitted.
    if (now == running_) return;
    running_ = now;
    emit changed(now);
}
