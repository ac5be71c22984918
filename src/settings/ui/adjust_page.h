// The settings page "時差": sets the clock's own time ahead or behind the
// computer's with six up-down arrows (year to second) and the mouse wheel,
// pauses it, or returns it to the computer's time. While the page is open
// the adjusting state holds the time signal silent and the alarm check back.
#pragma once

#include "app/time_adjustment.h"
#include "settings/ui/settings_page.h"

#include <array>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

class AdjustPage : public SettingsPage {
public:
    AdjustPage(SettingsSession& session, QWidget* parent);
    ~AdjustPage() override;
    void Command(int id, qint64 param) override;

    // One arrow of a field: d = +1 up, -1 down.
    void Step(AdjustField field, int d);
    QToolButton* Arrow(AdjustField field, bool up) const { return arrows_[std::size_t(field)][up ? 0 : 1]; }
    QPushButton* ComputerTimeButton() const { return computer_; }
    QPushButton* PauseButton() const { return pause_; }
    QCheckBox* WorldClockBox() const { return world_; }
    QLabel* TimeLine() const { return line_; }

protected:
    void wheelEvent(QWheelEvent*) override;

private:
    void AfterChange();
    void ShowTime();
    void PlaySound();

    std::array<std::array<QToolButton*, 2>, 6> arrows_{};
    QPushButton* computer_;
    QPushButton* pause_;
    QCheckBox* world_;
    QLabel* line_;
    QProgressBar* marquee_;
};

SettingsPage* MakeAdjustPage(SettingsSession& session, QWidget* parent);
