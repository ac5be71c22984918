// The settings page "時計の表示": which hour positions show a five-minute
// mark or a numeral, the one-minute dots, the three bulk buttons, the hands
// (shown or not, shape, width, front and back length), the dial shape and the
// sizes of the marks and numerals. The clock repaints at every change.
#pragma once

#include "settings/scale_choices.h"
#include "settings/ui/settings_page.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace settings {

class HandShapeList;

class ShowPage : public SettingsPage {
public:
    ShowPage(SettingsSession& session, QWidget* parent);

    QComboBox* PositionList(int position) const { return positions_[position]; }
    QCheckBox* DotBox(int sector) const { return dots_[sector]; }
    QPushButton* MarksButton() const { return marks_; }
    QPushButton* DotsButton() const { return allDots_; }
    QPushButton* NumeralsButton() const { return numerals_; }
    QCheckBox* HandBox(int hand) const { return handShown_[hand]; }
    QComboBox* ShapeList(int hand) const;
    QSpinBox* HandSpin(int hand, HandPart part) const { return handSpins_[hand][static_cast<int>(part)]; }
    QPushButton* DialButton(int style) const { return dial_[style - 1]; }

private:
    void Refresh();
    void Changed();

    std::array<QComboBox*, 12> positions_{};
    std::array<QCheckBox*, 12> dots_{};
    QPushButton* marks_ = nullptr;
    QPushButton* allDots_ = nullptr;
    QPushButton* numerals_ = nullptr;
    std::array<QCheckBox*, 3> handShown_{};
    std::array<HandShapeList*, 3> shapes_{};
    std::array<std::array<QSpinBox*, 3>, 3> handSpins_{};
    std::array<QPushButton*, 3> dial_{};
    QSpinBox* markSize_ = nullptr;
    QSpinBox* numeralSize_ = nullptr;
};

SettingsPage* MakeShowPage(SettingsSession& session, QWidget* parent);

}  // namespace settings
