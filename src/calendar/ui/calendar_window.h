// The month calendar on the desktop: a captionless window with one month, or
// two side by side or stacked; each day cell coloured by weekday, holiday and
// today, with an optional strip of alarm or rokuyō marks; a tooltip for every
// day and month header; spin buttons, the wheel and a double click to change
// the month, a return to the current month after a while; the menu
// "CalMenu"; fading away when the mouse comes near; its place and size kept
// in the settings. The texts and geometry come from calendar_month,
// calendar_tips and calendar_layout.
#pragma once

#include "app/fade_steps.h"
#include "app/ui/command_target.h"
#include "calendar/calendar_layout.h"
#include "calendar/calendar_month.h"
#include "calendar/calendar_tips.h"

#include <QBasicTimer>
#include <QFont>
#include <QWidget>
#include <array>

struct AppContext;
class CalendarSpin;
class QMenu;

class CalendarWindow : public QWidget, public CommandTarget {
public:
    // `grabbing`: laid out for a picture; no timers, animations or effects.
    CalendarWindow(AppContext& ctx, QWidget* owner, bool grabbing = false);
    ~CalendarWindow() override;

    void Command(int id, qint64 param) override;

    // What the window shows, for tests and the grab.
    int LayoutType() const { return type_; }
    int ShownYear() const { return year_; }
    int ShownMonth() const { return month_; }
    int Months() const { return MonthCount(type_); }
    const CalendarMonth& Month(int index) const { return months_[static_cast<std::size_t>(index)]; }
    const MonthTips& Tips(int index) const { return tips_[static_cast<std::size_t>(index)]; }
    // The cell's rectangle in window coordinates.
    QRect CellRect(int monthIndex, int cell) const;
    QRect HeaderRect(int monthIndex) const;
    // The tooltip (title and body) over a point of the window.
    struct Tip {
        QString title;
        QString text;
        bool warning = false;
        QRect area;
    };
    Tip TipAt(QPoint pos) const;
    bool SpinsVisible() const;
    int ReturnCountdown() const { return returnCountdown_; }
    const FadeState& Fade() const { return fade_; }
    const QFont& CellFont() const { return cellFont_; }
    const QFont& HeaderFont() const { return headerFont_; }
    // The menu as it would open now (the caller owns it).
    QMenu* BuildMenu();
    // Moves by `months` as the wheel and the spin buttons do.
    void Navigate(int months);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ShowToday();
    void Rebuild();
    void RebuildTips();
    void Navigated();
    void MakeFonts();
    void ApplyStyle(bool show);
    void ApplyTranslucency();
    void PlaceSpins();
    void ShowSpins();
    void SyncSecondTimer();
    void LeaveCheck();
    void KeepOnScreen();
    void StoreGeometry();
    int NormalOpacity() const;
    void PaintMonth(QPainter& p, int index) const;

    AppContext& ctx_;
    const bool grabbing_;
    const int type_;          // CalendarType at opening
    int year_ = 2026, month_ = 1, day_ = 1;   // the displayed date
    std::array<CalendarMonth, 2> months_;
    std::array<MonthTips, 2> tips_;
    QFont cellFont_, headerFont_;
    CalendarSpin* yearSpin_ = nullptr;
    CalendarSpin* monthSpin_ = nullptr;
    int spinCountdown_ = 0;
    int returnCountdown_ = -1;   // seconds; -1 off
    FadeState fade_;
    QBasicTimer secondTimer_;    // the return countdown and the leave check, each second while needed
    QBasicTimer fadeIn_;
    QBasicTimer fadeOut_;
    QPoint dragFrom_;
    bool dragArmed_ = false;
    bool shown_ = false;
    bool closed_ = false;
    bool hiding_ = false;   // sliding away before the close
};
