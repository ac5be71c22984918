// The settings page "効果": the translucency of each window with its
// opacity, the blend of the clock's hands and text into the dial, and the
// appear and disappear animations with their times and the page-switch mode.
// Each change is applied at once to the windows that are open.
#pragma once

#include "settings/effect_options.h"
#include "settings/ui/settings_page.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace settings {

class EffectsPage : public SettingsPage {
public:
    EffectsPage(SettingsSession& session, QWidget* parent);

    QCheckBox* TranslucentBox(TranslucentWindow w) const { return translucent_[static_cast<int>(w)]; }
    QSlider* OpacitySlider(TranslucentWindow w) const { return opacity_[static_cast<int>(w)]; }
    QSlider* BlendSlider() const { return blend_; }
    QCheckBox* AnimationBox(int i) const { return animation_[i]; }
    QSpinBox* TimeSpin() const { return time_; }
    QSpinBox* MessageTimeSpin() const { return messageTime_; }
    QComboBox* SwitchMode() const { return switchMode_; }
    QPushButton* TestButton() const { return test_; }

private:
    void ApplyTranslucency(int row);
    void UpdateEnabling();

    std::array<QCheckBox*, 6> translucent_{};
    std::array<QSlider*, 6> opacity_{};
    std::array<QLabel*, 6> opacityText_{};
    QSlider* blend_ = nullptr;
    QLabel* blendText_ = nullptr;
    std::array<QCheckBox*, 7> animation_{};
    QSpinBox* time_ = nullptr;
    QSpinBox* messageTime_ = nullptr;
    QComboBox* switchMode_ = nullptr;
    QPushButton* test_ = nullptr;
};

SettingsPage* MakeEffectsPage(SettingsSession& session, QWidget* parent);

}  // namespace settings
