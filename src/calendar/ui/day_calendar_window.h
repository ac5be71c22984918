// The tear-off day calendar on the desktop (window "日めくり"): one day's page
// in large type, moved by its spin arrows or the mouse wheel (with Ctrl by
// months), back to today on request, some minutes after a change and at every
// change of day; its own menu, the mouse-approach fade, the translucent,
// see-through and click-through modes, and its place and size kept in the
// settings when it closes. It repaints only when its day or its settings
// change.
#pragma once

#include "app/fade_steps.h"
#include "app/ui/command_target.h"
#include "calendar/day_calendar_countdown.h"
#include "calendar/day_calendar_layout.h"
#include "calendar/ui/day_calendar_paint.h"
#include "calendar/ui/day_calendar_tip.h"

#include <QBasicTimer>
#include <QWidget>

struct AppContext;
class DayCalendarTip;
class QMenu;
class QToolButton;

// Commands the day calendar window takes besides the menu's.
namespace daycmd {
inline constexpr int Close = 1;
inline constexpr int MouseHide = 102;
inline constexpr int SizingFrame = 123;
inline constexpr int Today = 133;
inline constexpr int Fonts = 5101;        // lay out again, new fonts
inline constexpr int Background = 5102;   // new background
inline constexpr int Style = 5103;        // apply the window style again
inline constexpr int DayChanged = 5104;   // the clock's day changed: show today
inline constexpr int Reload = 5105;       // settings file loaded: stored place, plain window again
inline constexpr int Texts = 5106;        // rebuild the texts and the tooltip
}  // namespace daycmd

class DayCalendarWindow : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    DayCalendarWindow(AppContext& ctx, QWidget* owner = nullptr);
    ~DayCalendarWindow() override;

    void Command(int id, qint64 param) override;

    const civil::SystemTime& ShownDate() const { return shown_; }
    const DayCalendarPageContent& Content() const { return content_; }
    const DayCalendarLayout& Layout() const { return layout_; }
    const DayCalendarFonts& Fonts() const { return fonts_; }
    const DayCalendarTip& Tip() const { return *tip_; }
    bool SpinVisible() const;
    // The spin arrows: -1 for the upper, +1 for the lower.
    void Spin(int delta);
    // One wheel notification.
    void Wheel(int delta, bool ctrl);
    // The menu as it would open now (the caller owns it).
    QMenu* BuildMenu();
    // Paints the page into `p` as the window shows it.
    void Render(QPainter& p);
    // How many times the page was painted (for the repaint checks).
    int PaintCount() const { return paints_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    civil::SystemTime Today() const;
    void ShowDay(const civil::SystemTime& day, bool byUser);
    void BuildTexts();
    void MakeBackground();
    void ApplyLayout();
    void ApplyStyle(bool show);
    void ApplyLayering();
    void ApplyFadeOpacity();
    int NormalOpacity() const;
    void LeaveCheck();
    void PlaceFromSettings();
    void KeepOnScreen();
    void UpdateShape();
    void StoreGeometry();

    AppContext& ctx_;
    civil::SystemTime shown_;
    DayCalendarLayout layout_;
    DayCalendarFonts fonts_;
    DayCalendarPageContent content_;
    DayCalendarCountdowns countdowns_;
    FadeState fade_;
    QWidget* spin_ = nullptr;
    DayCalendarTip* tip_ = nullptr;
    QBasicTimer tipTimer_;   // hides the tip after a while
    QBasicTimer fadeIn_;
    QBasicTimer fadeOut_;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool shaped_ = false;     // cut to the page's drawing (see-through without a compositor)
    int paints_ = 0;
};
