// The timer window: the elapsed or remaining time of the countdown in large
// digits with a progress bar, in a normal, a last-ten-seconds and an ended
// look; a tooltip with the length and the start and end times; the menu
// "TimerTimeMenu"; fading away when the mouse comes near; and the window's
// place and size kept in the settings.
#pragma once

#include "app/ui/command_target.h"
#include "store/app_settings.h"
#include "timer/timer_layout.h"
#include "timer/timer_state.h"
#include "timer/timer_text.h"

#include <QBasicTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QProgressBar;

struct TimerWindowEnv {
    AppSettings* settings = nullptr;
    TimerState* state = nullptr;
    std::function<void(int command)> postToMain;  // 7: the timer dialog
};

class TimerWindow : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    explicit TimerWindow(const TimerWindowEnv& env, QWidget* owner = nullptr);
    ~TimerWindow() override;

    void Command(int id, qint64 param) override;

    QString TimeText() const;
    TimerLook Look() const { return look_; }
    int BarValue() const;
    int BarMaximum() const;
    QString TipTitle() const { return tipTitle_; }
    QString TipText() const { return tipText_; }
    // The menu as it would open now (the caller owns it).
    QMenu* BuildMenu();
    const TimerFade& Fade() const { return fade_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Refresh();
    // Shows the current countdown with `left` seconds to go.
    void ShowCount(std::uint32_t left, bool fresh);
    void LeaveCheck();
    void ApplyStyle();
    void ApplyColors();
    void MakeFont();
    void ApplyOpacity();
    void SetClickThrough(bool on);
    void StoreGeometry();

    TimerWindowEnv env_;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    TimerLook look_ = TimerLook::Normal;
    bool lookSet_ = false;
    std::int64_t lastShown_ = -1;
    QString tipTitle_, tipText_;
    TimerFade fade_;
    QBasicTimer fadeIn_;   // 21
    QBasicTimer fadeOut_;  // 22
    bool stored_ = false;
    bool shown_ = false;
};
