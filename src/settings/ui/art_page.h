// The settings page "アート": the colour art of the clock's rim (on or off,
// the type of its hole, whether the scales stay visible) with a live sample in
// the colour the clock's colour-art generator stands at and bars of its red,
// green, blue, hue, saturation and brightness. The page edits the session's
// working copies of ColorArt and ColorArtStyle; the clock takes them with "OK".
#pragma once

#include "face/color_art.h"
#include "face/face_random.h"
#include "settings/color_conversion.h"
#include "settings/ui/settings_page.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;

namespace settings {

class ArtBar;
class ArtSample;

class ArtPage : public SettingsPage {
public:
    ArtPage(SettingsSession& session, QWidget* parent);
    ~ArtPage() override;

    // 15: a clock second passed; the sample and bars follow the generator.
    void Command(int id, qint64 param) override;

    QCheckBox* ArtBox() const { return art_; }
    QCheckBox* KeepScalesBox() const { return keepScales_; }
    QComboBox* StyleList() const { return style_; }
    QWidget* Sample() const;
    // The colour the sample shows, and the six bars' values (r, g, b, h, s, v).
    face::ArtColour SampleColour() const { return colour_; }
    std::array<int, 6> BarValues() const;

private:
    void FollowGenerator();
    void ApplyEnabling();
    const face::ColorArtGenerator& Generator() const;

    QCheckBox* art_ = nullptr;
    QCheckBox* keepScales_ = nullptr;
    QComboBox* style_ = nullptr;
    QLabel* styleLabel_ = nullptr;
    ArtSample* sample_ = nullptr;
    std::array<ArtBar*, 6> bars_{};
    std::array<int, 3> lastPhases_{-1, -1, -1};
    std::array<int, 3> lastShown_{-1, -1, -1};
    face::ArtColour colour_;
    // Stands in for the clock's generator when no clock window is open.
    std::unique_ptr<face::StdFaceRandom> ownRandom_;
    std::unique_ptr<face::ColorArtGenerator> ownGenerator_;
};

SettingsPage* MakeArtPage(SettingsSession& session, QWidget* parent);

}  // namespace settings
