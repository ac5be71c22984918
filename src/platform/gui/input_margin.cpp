/*
 * Lays an input-only X window over its owner and turns the pointer events it receives into mouse
 * events posted to the owner. SetRegion creates that window when a non-empty region first arrives,
 * gives it the region as input shape and calls Follow, which places, stacks, maps or unmaps it;
 * the event filter on the owner calls Follow again when the owner's place or visibility changes.
 * Clicks and motion come back through nativeEventFilter. A build without both Xlib and XCB leaves
 * these bodies empty, and window_ stays 0.
 */
#include "platform/gui/input_margin.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <vector>

#if defined(MARVOLIN_HAVE_X11) && defined(MARVOLIN_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>
#define MARVOLIN_INPUT_MARGIN 1
#endif

namespace {

#ifdef MARVOLIN_INPUT_MARGIN
// Null unless Qt runs on its xcb platform, which callers take as having no margin. The connection
// is Qt's own and must not be closed here.
Display* X11Display() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

Qt::MouseButton ButtonOf(int detail) {
    switch (detail) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::MiddleButton;
    case 3: return Qt::RightButton;
    default: return Qt::NoButton;
    }
}

// X reports the buttons held just before the event, so a first left press arrives without
// Button1Mask and its release with it; nativeEventFilter corrects for both.
Qt::MouseButtons ButtonsOf(unsigned state) {
    Qt::MouseButtons b;
    if (state & Button1Mask) b |= Qt::LeftButton;
    if (state & Button2Mask) b |= Qt::MiddleButton;
    if (state & Button3Mask) b |= Qt::RightButton;
    return b;
}

Qt::KeyboardModifiers ModifiersOf(unsigned state) {
    Qt::KeyboardModifiers m;
    if (state & ShiftMask) m |= Qt::ShiftModifier;
    if (state & ControlMask) m |= Qt::ControlModifier;
    if (state & Mod1Mask) m |= Qt::AltModifier;
    return m;
}

// The window of `w`'s stack among the root's children: its frame where a
// window manager put one around it.
::Window TopAncestor(Display* d, ::Window w) {
    // Climbs one parent per round trip until the parent is the root; a failed query ends the climb
    // at the last window reached.
    for (;;) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return w;
        if (children) XFree(children);
        if (parent == root || parent == 0) return w;
        w = parent;
    }
}
#endif

}  // namespace

InputMargin::InputMargin(QWidget* owner) : QObject(owner), owner_(owner) { owner->installEventFilter(this); }

bool InputMargin::eventFilter(QObject* o, QEvent* e) {
    if (o == owner_) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: Follow(); break;
        default: break;
        }
    }
    return false;
}

InputMargin::~InputMargin() {
#ifdef MARVOLIN_INPUT_MARGIN
    if (window_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (Display* d = X11Display()) {
            XDestroyWindow(d, window_);
            XFlush(d);
        }
    }
#endif
}

void InputMargin::Make() {
#ifdef MARVOLIN_INPUT_MARGIN
    Display* d = X11Display();
    int event = 0, error = 0;
    if (window_ || !d || !owner_ || !XShapeQueryExtension(d, &event, &error)) return;
    XSetWindowAttributes a{};
    // Keeps the window manager from framing or placing the margin.
    a.override_redirect = True;
    a.event_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    const QRect g = owner_->geometry();
    // X demands depth 0 and no border for an InputOnly window and refuses a zero width or height,
    // hence the lower limit of 1. It starts unmapped; Follow shows it.
    window_ = XCreateWindow(d, DefaultRootWindow(d), g.x(), g.y(), unsigned(std::max(g.width(), 1)),
                            unsigned(std::max(g.height(), 1)), 0, 0, InputOnly, CopyFromParent,
                            CWOverrideRedirect | CWEventMask, &a);
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

void InputMargin::SetRegion(const QRegion& region) {
#ifdef MARVOLIN_INPUT_MARGIN
    // An unchanged non-empty region still goes on while there is no window, so that creation is
    // tried again.
    if (region == region_ && (window_ || region.isEmpty())) return;
    region_ = region;
    if (!region.isEmpty()) Make();
    Display* d = X11Display();
    if (!window_ || !d) return;
    std::vector<XRectangle> rects;
    for (const QRect& r : region)
        rects.push_back({short(r.x()), short(r.y()), static_cast<unsigned short>(r.width()),
                         static_cast<unsigned short>(r.height())});
    // The margin shares the owner's origin, so the owner's coordinates fit unchanged. The shape
    // must be set before Follow maps the window, which would otherwise take the mouse over its
    // full area.
    XShapeCombineRectangles(d, window_, ShapeInput, 0, 0, rects.data(), int(rects.size()), ShapeSet, Unsorted);
    if (region.isEmpty() && mapped_) {
        XUnmapWindow(d, window_);
        mapped_ = false;
    }
    Follow();
#else
    (void)region;
#endif
}

void InputMargin::Follow() {
#ifdef MARVOLIN_INPUT_MARGIN
    Display* d = X11Display();
    if (!window_ || !d || !owner_) return;
    // winId() below would create a native window for a widget that has none yet, so that state
    // counts as not wanted.
    const bool wanted = !region_.isEmpty() && owner_->isVisible() && owner_->testAttribute(Qt::WA_WState_Created);
    if (!wanted) {
        if (mapped_) XUnmapWindow(d, window_);
        mapped_ = false;
        XFlush(d);
        return;
    }
    const QRect g = owner_->geometry();
    XWindowChanges c{};
    c.x = g.x();
    c.y = g.y();
    c.width = std::max(g.width(), 1);
    c.height = std::max(g.height(), 1);
    // X accepts as sibling only a window with the same parent, here the root; a framed owner is
    // not one, but its frame is.
    c.sibling = TopAncestor(d, static_cast<::Window>(owner_->winId()));
    c.stack_mode = Above;
    XConfigureWindow(d, window_, CWX | CWY | CWWidth | CWHeight | CWSibling | CWStackMode, &c);
    if (!mapped_) XMapWindow(d, window_);
    mapped_ = true;
    XFlush(d);
#endif
}

bool InputMargin::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef MARVOLIN_INPUT_MARGIN
    if (!window_ || !owner_ || eventType != "xcb_generic_event_t" || !message) return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client: 0x84 becomes 4, a button press.
    const int kind = generic->response_type & 0x7F;
    if (kind != XCB_BUTTON_PRESS && kind != XCB_BUTTON_RELEASE && kind != XCB_MOTION_NOTIFY) return false;
    // Press, release and motion events share one layout.
    const auto* e = static_cast<const xcb_button_press_event_t*>(message);
    if (e->event != window_) return false;
    const QPointF local(e->event_x, e->event_y), global(e->root_x, e->root_y);
    const Qt::KeyboardModifiers mods = ModifiersOf(e->state);
    Qt::MouseButtons buttons = ButtonsOf(e->state);
    // Posted, not sent: the owner may open a menu or a dialog on a click,
    // which must not run inside the toolkit's reading of X events.
    auto post = [this](QEvent::Type type, QPointF local, QPointF global, Qt::MouseButton button,
                       Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
        QCoreApplication::postEvent(owner_, new QMouseEvent(type, local, global, button, buttons, mods));
    };
    if (kind == XCB_MOTION_NOTIFY) {
        post(QEvent::MouseMove, local, global, Qt::NoButton, buttons, mods);
        return true;
    }
    const Qt::MouseButton button = ButtonOf(e->detail);
    if (button == Qt::NoButton) return true;  // wheel steps
    if (kind == XCB_BUTTON_PRESS) {
        buttons |= button;
        const QPoint at = global.toPoint();
        const QStyleHints* hints = QGuiApplication::styleHints();
        const bool twice = lastPressButton_ == e->detail &&
                           e->time - lastPressTime_ < unsigned(hints->mouseDoubleClickInterval()) &&
                           (at - lastPressPos_).manhattanLength() <= hints->mouseDoubleClickDistance();
        // Zero matches no button, so a third quick press starts a new pair. With an interval of
        // 400 ms, left presses at 1000, 1300 and 1500 in one spot give a double click on the
        // second alone.
        lastPressButton_ = twice ? 0 : e->detail;
        lastPressTime_ = e->time;
        lastPressPos_ = at;
        post(QEvent::MouseButtonPress, local, global, button, buttons, mods);
        if (twice) post(QEvent::MouseButtonDblClick, local, global, button, buttons, mods);
    } else {
        buttons &= ~button;
        post(QEvent::MouseButtonRelease, local, global, button, buttons, mods);
    }
    return true;
#else
    (void)eventType;
    (void)message;
    return false;
#endif
}
