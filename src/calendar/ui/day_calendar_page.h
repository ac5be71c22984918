// The settings page "日めくり": whether the day calendar shows, its frame,
// topmost, translucent, see-through and click-through modes, the fade when
// the mouse comes near with its opacity, the paper background, the
// old-calendar line, fiscal years and the return to today. Every change is
// made to the live settings and shown at once by an open day calendar.
#pragma once

#include "settings/ui/settings_page.h"

class QCheckBox;
class QListWidget;
class QSlider;

class DayCalendarPage : public SettingsPage {
    Q_OBJECT
public:
    DayCalendarPage(SettingsSession& session, QWidget* parent);

    QCheckBox* Check(int id) const;   // 1312, 1313 ... by control id
    QSlider* HideLevel() const { return hideLevel_; }
    QListWidget* Patterns() const { return patterns_; }

private:
    void Flip(int id);
    void UpdateEnabled();
    QWidget* Window() const;

    std::map<int, QCheckBox*> checks_;
    QSlider* hideLevel_ = nullptr;
    QListWidget* patterns_ = nullptr;
};

SettingsPage* MakeDayCalendarPage(SettingsSession& session, QWidget* parent);
