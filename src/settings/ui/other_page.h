// The settings page "その他": the double-click action, hiding the clock when
// the mouse comes near (and its opacity then), starting with the desktop
// session, keeping the clock in front, locking it against the mouse, moving
// the hands every second, and which of the program's windows have a panel
// button. The double-click action, the mouse hiding, the front and the lock
// are working copies that "OK" commits; the autostart entry itself is made or
// removed by "OK" too.
#pragma once

#include "settings/ui/settings_page.h"

#include <array>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;

enum class PanelButton { Clock, Message, Timer, Calendar, DayCalendar, WorldClock };

class OtherPage : public SettingsPage {
public:
    OtherPage(SettingsSession& session, QWidget* parent);

    QRadioButton* DoubleClick(int action) const { return doubleClick_[std::size_t(action)]; }
    QCheckBox* MouseHideBox() const { return mouseHide_; }
    QSlider* HiddenLevel() const { return hiddenLevel_; }
    QCheckBox* StartupBox() const { return startup_; }
    QCheckBox* TopBox() const { return top_; }
    QCheckBox* FixBox() const { return fix_; }
    QCheckBox* EverySecondBox() const { return everySecond_; }
    QCheckBox* NotifyBox() const { return notify_; }
    QCheckBox* TrayBox() const { return tray_; }
    QCheckBox* PanelBox(PanelButton which) const { return panel_[std::size_t(which)]; }
    QLabel* ProgramLine() const { return programLine_; }

private:
    void TogglePanel(PanelButton which);

    std::array<QRadioButton*, 3> doubleClick_{};
    QCheckBox* mouseHide_;
    QSlider* hiddenLevel_;
    QCheckBox* startup_;
    QLabel* programLine_;
    QCheckBox* top_;
    QCheckBox* fix_;
    QCheckBox* everySecond_;
    QCheckBox* notify_ = nullptr;
    QCheckBox* tray_ = nullptr;
    std::array<QCheckBox*, 6> panel_{};
};

SettingsPage* MakeOtherPage(SettingsSession& session, QWidget* parent);
