/*
 * Changes how the program's top-level windows look and react through Qt's widget calls, and speaks
 * to the X server where shape input, taskbar state or immediate sending need it. The X11 paths run
 * only when Qt itself uses the xcb platform; elsewhere the functions take a Qt fallback or do
 * nothing. ApplyWindowTranslucency leaves the see-through colour on the window as a dynamic
 * property, and PaintKeyedBackground reads it back at paint time. AnimateShow and AnimateHide
 * share Run, which borrows the window's mask or opacity while it plays and gives it back at the
 * end.
 */
#include "platform/gui/window_effects.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <QWindow>

#ifdef MARVOLIN_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <vector>
#endif
#ifdef MARVOLIN_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace WindowEffects {

namespace {

// Set by ApplyWindowTranslucency and read by PaintKeyedBackground; a window without this property
// has no see-through colour.
const char* const kKeyColorProperty = "marvolinSeeThroughColor";

#ifdef MARVOLIN_HAVE_X11
// Null unless Qt runs on xcb, which is how callers choose their fallback. The connection belongs
// to Qt and must not be closed here.
Display* X11Display() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

bool HasShapeExtension(Display* d) {
    int event = 0, error = 0;
    return XShapeQueryExtension(d, &event, &error);
}
#endif

// Lets a frameless tool window be resized at its edges (the sizing frame).
class EdgeResizer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow()) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            const Qt::Edges edges = EdgesAt(w, me->position().toPoint());
            // A true result swallows the press, because the window system now drives the resize.
            // When the resize cannot start, the press goes on to the window as usual.
            if (me->button() == Qt::LeftButton && edges && w->windowHandle())
                return w->windowHandle()->startSystemResize(edges);
        } else if (e->type() == QEvent::MouseMove || e->type() == QEvent::HoverMove) {
            // The position comes from the global cursor, so mouse and hover moves share one path
            // without casting to their different event types.
            const QPoint p = w->mapFromGlobal(QCursor::pos());
            const Qt::Edges edges = EdgesAt(w, p);
            if ((edges & (Qt::LeftEdge | Qt::RightEdge)) && (edges & (Qt::TopEdge | Qt::BottomEdge)))
                w->setCursor((edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
                                 ? Qt::SizeFDiagCursor
                                 : Qt::SizeBDiagCursor);
            else if (edges & (Qt::LeftEdge | Qt::RightEdge)) w->setCursor(Qt::SizeHorCursor);
            else if (edges) w->setCursor(Qt::SizeVerCursor);
            else w->unsetCursor();
        }
        return false;
    }

private:
    // The grip is five pixels wide on each side: in a window 200 wide, x 0 to 4 is the left edge
    // and 195 to 199 the right. Near a corner two flags are set together, which gives a diagonal
    // resize; zero means the inside of the window.
    static Qt::Edges EdgesAt(QWidget* w, QPoint p) {
        Qt::Edges e;
        if (p.x() < 5) e |= Qt::LeftEdge;
        if (p.x() > w->width() - 6) e |= Qt::RightEdge;
        if (p.y() < 5) e |= Qt::TopEdge;
        if (p.y() > w->height() - 6) e |= Qt::BottomEdge;
        return e;
    }
};

// EdgeResizer has no meta-object of its own, so findChild would take any
// child object for it; only a real one counts.
EdgeResizer* ResizerOf(QWidget* w) {
    for (QObject* c : w->children())
        if (auto* r = dynamic_cast<EdgeResizer*>(c)) return r;
    return nullptr;
}

}  // namespace

bool CompositorRunning() {
#ifdef MARVOLIN_HAVE_X11
    if (Display* d = X11Display()) {
        // By convention a compositing manager owns a selection named after its screen,
        // _NET_WM_CM_S0 for screen 0, so an owner means one is running.
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d));
        const Atom atom = XInternAtom(d, name.constData(), False);
        return XGetSelectionOwner(d, atom) != None;
    }
#endif
    // Wayland compositors and the other platforms always compose.
    const QString p = QGuiApplication::platformName();
    // The name xcb gets here only when no X display could be asked, and then counts as not
    // composed.
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal") && p != QLatin1String("xcb");
}

void PrepareTranslucentWindow(QWidget* w) {
    w->setAttribute(Qt::WA_TranslucentBackground, true);
    w->setAttribute(Qt::WA_NoSystemBackground, true);
}

// The compositor is looked up at the moment of the call, so the shape has to be applied again
// after one starts or stops.
void ApplySeeThroughShape(QWidget* w, const QRegion& shape) {
    if (CompositorRunning()) w->clearMask();
    else w->setMask(shape);
}

// An empty region yields zero rectangles, and setting those leaves no spot that takes the mouse.
// The fallback knows only all or nothing: a region that is not empty makes the whole window take
// the mouse, and a window without a native handle is left as it is.
void SetInputRegion(QWidget* w, const QRegion& region) {
#ifdef MARVOLIN_HAVE_X11
    if (Display* d = X11Display(); d && HasShapeExtension(d)) {
        std::vector<XRectangle> rects;
        for (const QRect& r : region)
            rects.push_back({short(r.x()), short(r.y()), static_cast<unsigned short>(r.width()),
                             static_cast<unsigned short>(r.height())});
        XShapeCombineRectangles(d, static_cast<::Window>(w->winId()), ShapeInput, 0, 0, rects.data(),
                                int(rects.size()), ShapeSet, Unsorted);
        XFlush(d);
        return;
    }
#endif
    if (QWindow* h = w->windowHandle()) h->setFlag(Qt::WindowTransparentForInput, region.isEmpty());
}

void ClearInputRegion(QWidget* w) {
#ifdef MARVOLIN_HAVE_X11
    if (Display* d = X11Display(); d && HasShapeExtension(d)) {
        // With ShapeSet, a mask of None removes the input shape, which is different from setting
        // an empty one.
        XShapeCombineMask(d, static_cast<::Window>(w->winId()), ShapeInput, 0, 0, None, ShapeSet);
        XFlush(d);
        return;
    }
#endif
    if (QWindow* h = w->windowHandle()) h->setFlag(Qt::WindowTransparentForInput, false);
}

void SetSkipTaskbar(QWidget* w, bool skip) {
#ifdef MARVOLIN_HAVE_X11
    Display* d = X11Display();
    if (!d) return;
    const ::Window win = static_cast<::Window>(w->winId());
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom atoms[2] = {XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False),
                           XInternAtom(d, "_NET_WM_STATE_SKIP_PAGER", False)};
    if (w->testAttribute(Qt::WA_Mapped)) {
        // A mapped window asks the window manager (the EWMH state message).
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = win;
        e.xclient.message_type = state;
        e.xclient.format = 32;
        e.xclient.data.l[0] = skip ? 1 : 0;  // add or remove
        e.xclient.data.l[1] = long(atoms[0]);
        e.xclient.data.l[2] = long(atoms[1]);
        // Marks the request as coming from an ordinary application, as EWMH defines this field.
        // The message goes to the root window with the substructure masks because that is where
        // the window manager listens.
        e.xclient.data.l[3] = 1;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else if (skip) {
        // Before the first map the state is a property the manager reads;
        // Qt keeps atoms it finds there when it adds its own.
        XChangeProperty(d, win, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(atoms), 2);
    } else {
        XDeleteProperty(d, win, state);
    }
    XFlush(d);
#else
    (void)w;
    (void)skip;
#endif
}

void ApplyOpacity(QWidget* w, int alpha) {
    // Values outside the range are clamped, so 300 gives 1.0 and -5 gives 0.0; 128 gives about
    // 0.5.
    w->setWindowOpacity(qBound(0, alpha, 255) / 255.0);
    FlushWindowSystem();
}

void FlushWindowSystem() {
#ifdef MARVOLIN_HAVE_XCB
    // The toolkit writes its requests on its own connection and sends them
    // when it next paints; a fade step or a move between paints goes now.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t* c = x11->connection()) xcb_flush(c);
#endif
}

// Visibility and geometry are read first because changing the flags hides the window and may move
// it or replace its native window. Opacity and taskbar state therefore follow the flags, and
// show() comes last so that the window appears finished. Of the old flags only stay-on-top
// survives.
void ApplyToolWindowStyle(QWidget* w, bool sizingFrame, bool taskbarButton, bool layered, int alpha, bool show) {
    const QRect client = w->geometry();
    const bool wasVisible = w->isVisible();
    Qt::WindowFlags f = w->windowFlags() & Qt::WindowStaysOnTopHint;
    f |= (taskbarButton ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint;
    if (w->windowFlags() != f) w->setWindowFlags(f);  // this hides the window
    w->setGeometry(client);

    EdgeResizer* resizer = ResizerOf(w);
    if (sizingFrame && !resizer) {
        w->setMouseTracking(true);
        w->setAttribute(Qt::WA_Hover, true);
        w->installEventFilter(new EdgeResizer(w));
    } else if (!sizingFrame && resizer) {
        w->removeEventFilter(resizer);
        delete resizer;
    }
    ApplyOpacity(w, layered ? alpha : 255);
    SetSkipTaskbar(w, !taskbarButton);
    // With `show` false, a visible window that has a taskbar button is shown again after the flag
    // change hid it.
    if (show || (wasVisible && taskbarButton)) w->show();
}

// Pass-through counts only together with one of the other two bits. With kCalendarBits, 0x20004
// has bits 2 and 17 set, so `alpha` applies and clicks pass through; 0x20000 has bit 17 alone, so
// the window stays opaque and takes the mouse. See-through alone keeps full opacity.
void ApplyWindowTranslucency(QWidget* w, std::uint32_t layer, TranslucencyBits bits, int alpha, QColor bg) {
    if (!w) return;
    const bool translucent = layer >> bits.translucent & 1;
    const bool seeThrough = layer >> bits.seeThrough & 1;
    const bool enabled = translucent || seeThrough;
    ApplyOpacity(w, enabled && translucent ? alpha : 255);
    // An invalid QVariant removes the dynamic property, so the next paint fills with the plain
    // colour again.
    w->setProperty(kKeyColorProperty, enabled && seeThrough ? QVariant(bg) : QVariant());
    // Asking for winId() creates the native window if there is none yet, so the input region also
    // takes effect before the first show.
    if (w->winId()) {
        if (enabled && (layer >> bits.passThrough & 1)) SetInputRegion(w, QRegion());
        else ClearInputRegion(w);
    }
    w->update();
}

void PaintKeyedBackground(QPainter& p, const QWidget* w, const QRect& rect, QColor bg) {
    const QVariant key = w->property(kKeyColorProperty);
    // rgb() leaves alpha out, so two colours that differ only in alpha count as the same.
    if (key.isValid() && key.value<QColor>().rgb() == bg.rgb()) {
        const auto mode = p.compositionMode();
        // Source mode replaces the pixels; under the usual blending a transparent fill would
        // change nothing. The painter's own mode is put back for the caller.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect, Qt::transparent);
        p.setCompositionMode(mode);
        return;
    }
    p.fillRect(rect, bg);
}

namespace {

// The strip visible at progress `t`, from 0 hidden to 1 complete. For 200 by 100 at 0.25,
// SlideDown gives the top 25 rows, SlideUp the bottom 25, SlideRight the left 50 columns and
// SlideLeft the right 50.
QRegion RevealRegion(QSize s, Animation a, double t) {
    const int w = s.width(), h = s.height();
    const int dx = int(w * t), dy = int(h * t);
    switch (a) {
    case Animation::SlideDown: return QRegion(0, 0, w, dy);
    case Animation::SlideUp: return QRegion(0, h - dy, w, dy);
    case Animation::SlideRight: return QRegion(0, 0, dx, h);
    case Animation::SlideLeft: return QRegion(w - dx, 0, dx, h);
    case Animation::Fade: break;
    }
    return QRegion(0, 0, w, h);
}

void Run(QWidget* w, Animation a, int ms, bool showing) {
    if (ms <= 0) {
        w->setVisible(showing);
        return;
    }
    // The window's own mask and opacity are the full state of the animation: slides stay inside
    // the old mask, and a fade of a window at 0.8 passes 0.4 halfway. Hiding runs the same values
    // from 1 down to 0.
    const bool hadMask = !w->mask().isEmpty();
    const QRegion oldMask = w->mask();
    const double opacity = w->windowOpacity();
    auto* anim = new QVariantAnimation(w);
    anim->setDuration(ms);
    anim->setStartValue(showing ? 0.0 : 1.0);
    anim->setEndValue(showing ? 1.0 : 0.0);
    QPointer<QWidget> guard(w);
    QObject::connect(anim, &QVariantAnimation::valueChanged, w, [guard, a, opacity, hadMask, oldMask](const QVariant& v) {
        if (!guard) return;
        const double t = v.toDouble();
        if (a == Animation::Fade) {
            guard->setWindowOpacity(opacity * t);
        } else {
            QRegion r = RevealRegion(guard->size(), a, t);
            if (hadMask) r &= oldMask;
            // Qt takes an empty mask as no mask, which would show the whole window, so one pixel
            // stands in for nothing.
            guard->setMask(r.isEmpty() ? QRegion(0, 0, 1, 1) : r);
        }
        FlushWindowSystem();  // each frame of the animation shows when it is made
    });
    QObject::connect(anim, &QVariantAnimation::finished, w, [guard, a, opacity, hadMask, oldMask, showing] {
        if (!guard) return;
        // Hiding comes before the mask or opacity is restored; otherwise the whole window would
        // flash up at the end.
        if (!showing) guard->hide();
        if (a == Animation::Fade) guard->setWindowOpacity(opacity);
        else if (hadMask) guard->setMask(oldMask);
        else guard->clearMask();
    });
    // The hidden starting state is set before show(), so the complete window is not seen ahead of
    // the first step.
    if (showing) {
        if (a == Animation::Fade) w->setWindowOpacity(0.0);
        else w->setMask(QRegion(0, 0, 1, 1));
        w->show();
    }
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

void AnimateShow(QWidget* w, Animation a, int ms) { Run(w, a, ms, true); }
void AnimateHide(QWidget* w, Animation a, int ms) { Run(w, a, ms, false); }

}  // namespace WindowEffects
