// The settings page "色と文字": the colours of the clock and of the other
// windows, chosen in a tree of six groups and edited as red, green and blue or
// as hue, saturation and brightness (or picked from the screen), and the font
// of the selected group's window. Every change goes into the live settings
// and to the window it belongs to at once.
#pragma once

#include "settings/color_conversion.h"
#include "settings/color_groups.h"
#include "settings/ui/settings_page.h"

#include <QColor>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace settings {

class ColorSample;

class ColorPage : public SettingsPage {
public:
    ColorPage(SettingsSession& session, QWidget* parent);
    ~ColorPage() override;

    enum class Mode { Rgb, Hsb };

    // The entry being edited and its colour in both forms.
    int Entry() const { return entry_; }
    RgbValue Rgb() const { return rgb_; }
    HsbValue Hsb() const { return hsb_; }
    Mode EditMode() const { return mode_; }
    QString ValueText() const;

    void SelectEntry(int index);
    void SetMode(Mode mode);
    // One of the three bars moved to `value` (bar 0..2 of the current mode).
    void SetBar(int bar, int value);

    // Picking a colour from the screen: while it runs, moves show the pixel
    // under the pointer, a left press takes it, a right or middle release
    // puts the colour back. The source of the pixels can be replaced (tests).
    void StartPick();
    bool Picking() const { return picking_; }
    void SetPixelSource(std::function<QColor(QPoint global)> source) { pixelAt_ = std::move(source); }

    // The font controls.
    QComboBox* FaceList() const { return faces_; }
    QCheckBox* BoldBox() const { return bold_; }
    QCheckBox* ItalicBox() const { return italic_; }
    QCheckBox* UnderlineBox() const { return underline_; }
    QSpinBox* SizeBox() const { return size_; }
    QScrollBar* Bar(int i) const { return bars_[i]; }
    QPushButton* PickButton() const { return pick_; }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildTree();
    void LoadFont();
    void ShowSample();
    void FontChanged();
    void ShowEditor();
    void ApplyColour(bool fromPick);
    void ShowLive(RgbValue c);
    void EndPick(bool restore);
    void UpdateSwatch(int index);

    QTreeWidget* tree_ = nullptr;
    ColorSample* sample_ = nullptr;
    QRadioButton* rgbMode_ = nullptr;
    QRadioButton* hsbMode_ = nullptr;
    std::array<QScrollBar*, 3> bars_{};
    std::array<QLabel*, 3> barNames_{};
    QLabel* values_ = nullptr;
    QLabel* artNote_ = nullptr;
    QCheckBox* artOff_ = nullptr;
    QPushButton* pick_ = nullptr;
    QComboBox* faces_ = nullptr;
    QCheckBox* vertical_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QSpinBox* size_ = nullptr;
    QStringList faceNames_;

    int entry_ = 0;
    RgbValue rgb_;
    HsbValue hsb_;
    Mode mode_ = Mode::Rgb;
    GroupFont font_;
    bool picking_ = false;
    RgbValue remembered_;
    std::function<QColor(QPoint)> pixelAt_;
};

SettingsPage* MakeColorPage(SettingsSession& session, QWidget* parent);

}  // namespace settings
