// Translucency, see-through parts, click-through and the appear and disappear
// animations of the program's windows, on Qt and, where Qt has no call for
// it, on the X server directly.
//
// - Opacity is the window's opacity (shown where a compositing manager runs).
// - The clock is see-through outside its dial: with a compositor its
//   transparent pixels show the desktop; without one the window's shape is
//   cut to the dial, so the desktop shows around it all the same.
// - Click-through: the window takes the mouse only inside an input region
//   (the X11 input shape); an empty region lets every click pass to what
//   lies below. Off X11 it falls back to Qt's all-or-nothing input flag.
#pragma once

#include <QColor>
#include <QRegion>
#include <cstdint>

class QPainter;
class QWidget;

namespace WindowEffects {

// True when a compositing manager runs on the window's screen.
bool CompositorRunning();

// Prepares a window before it is first shown for transparent pixels.
void PrepareTranslucentWindow(QWidget* w);
// The visible shape of a see-through window: cut to `shape` when no
// compositor runs, uncut otherwise.
void ApplySeeThroughShape(QWidget* w, const QRegion& shape);

// Where the window takes the mouse: `region` in window coordinates; an
// empty region lets every click through.
void SetInputRegion(QWidget* w, const QRegion& region);
// The whole window takes the mouse again.
void ClearInputRegion(QWidget* w);

// Keeps the window off the desktop's panel and pager (or puts it back).
// Qt's tool windows are only hinted as utility windows; this says it to the
// window manager outright. Works before and after the window is shown.
void SetSkipTaskbar(QWidget* w, bool skip);

// Opacity 0..255, sent to the window system at once: the steps of a fade
// must not wait for the next paint to go out together.
void ApplyOpacity(QWidget* w, int alpha);
// Sends what the program asked of the window system so far (a move, a
// property) now rather than with the next paint.
void FlushWindowSystem();

// The frame, taskbar button and opacity of a tool window (timer, calendar,
// day calendar, world clock). The client area keeps its place and size. A
// sizing frame lets the user drag the window's edges; without a taskbar
// button the window is a tool window of its owner. With `show` the window is
// shown after the change, else it keeps its visibility (a window without a
// taskbar button is left hidden, as the change hides it).
void ApplyToolWindowStyle(QWidget* w, bool sizingFrame, bool taskbarButton, bool layered, int alpha, bool show);

// Bits of `LayerWindow` that one tool window uses.
struct TranslucencyBits {
    int translucent;  // opacity applies
    int seeThrough;   // the background colour is see-through
    int passThrough;  // clicks pass through (only with one of the above)
};
inline constexpr TranslucencyBits kCalendarBits{2, 16, 17};
inline constexpr TranslucencyBits kDayCalendarBits{8, 18, 19};
inline constexpr TranslucencyBits kWorldClockBits{7, 20, 21};

// Applies a tool window's translucency: opacity when its translucent bit is
// set, its background colour see-through when its see-through bit is set
// (the window paints its background with PaintKeyedBackground), clicks
// passing through when one of them and the pass-through bit are set. A null
// window is left alone. The see-through colour needs transparent pixels,
// which a window gets from PrepareTranslucentWindow before its first show.
void ApplyWindowTranslucency(QWidget* w, std::uint32_t layerWindow, TranslucencyBits bits, int alpha,
                             QColor background);
// Fills `rect` with the background colour, or with transparency when that
// colour is the window's see-through colour.
void PaintKeyedBackground(QPainter& p, const QWidget* w, const QRect& rect, QColor background);

// Appearing and disappearing: the window is revealed (or hidden) from one
// side over `ms` milliseconds, or fades.
enum class Animation { SlideDown, SlideUp, SlideRight, SlideLeft, Fade };
void AnimateShow(QWidget* w, Animation a, int ms);
void AnimateHide(QWidget* w, Animation a, int ms);

}  // namespace WindowEffects
