// The settings page "ゆらぎ": whether the clock now and then shifts a little
// (how often and how far) or dips its opacity, and whether the settings
// dialog and the message windows open at slightly varying places. The page
// edits the live Flicker value.
#pragma once

#include "settings/ui/settings_page.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QSlider;

namespace settings {

class FlickerPage : public SettingsPage {
public:
    FlickerPage(SettingsSession& session, QWidget* parent);

    QCheckBox* MoveBox() const { return move_; }
    QCheckBox* FadeBox() const { return fade_; }
    QCheckBox* DialogPlaceBox() const { return dialogPlace_; }
    QCheckBox* MessagePlaceBox() const { return messagePlace_; }
    QSlider* FrequencySlider() const { return frequency_; }
    QSlider* RangeSlider() const { return range_; }
    QLabel* FrequencyName() const { return frequencyName_; }
    QLabel* RangeName() const { return rangeName_; }

private:
    void UpdateEnabling();

    QCheckBox* move_ = nullptr;
    QCheckBox* size_ = nullptr;   // kept for its bit, never shown
    QCheckBox* fade_ = nullptr;
    QCheckBox* dialogPlace_ = nullptr;
    QCheckBox* messagePlace_ = nullptr;
    QSlider* frequency_ = nullptr;
    QSlider* range_ = nullptr;
    QLabel* frequencyName_ = nullptr;
    QLabel* rangeName_ = nullptr;
    QLabel* frequencyLabel_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
};

SettingsPage* MakeFlickerPage(SettingsSession& session, QWidget* parent);

}  // namespace settings
