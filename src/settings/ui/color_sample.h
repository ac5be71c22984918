// The sample under the colour page's tree: the background that belongs to
// the selected entry (for the clock's two backgrounds the dial's own fill and
// gradient) with the clock's hand, mark or text in the selected colour, and,
// for the other windows' groups, a sample text in the group's font and text
// colour.
#pragma once

#include "settings/color_conversion.h"
#include "store/app_settings.h"

#include <QFont>
#include <QWidget>
#include <optional>

namespace settings {

class ColorSample : public QWidget {
public:
    ColorSample(const AppSettings& settings, QWidget* parent);
    // The entry shown, its text and font; `live` stands in for the entry's
    // colour while a colour is picked from the screen.
    void Show(int entry, const QString& text, const QFont& font, std::optional<RgbValue> live = {});
    QColor ColourOf(int entry) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void DrawClockItem(QPainter& p, const QRect& r) const;

    const AppSettings& s_;
    int entry_ = 0;
    QString text_;
    QFont font_;
    std::optional<RgbValue> live_;
};

}  // namespace settings
