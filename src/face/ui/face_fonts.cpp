/*
 * Derives the clock face's fonts from the settings and one height in pixels. BuildFaceFonts sets
 * up a base font and has CellHeightFont size a copy of it for each use; FitFontToWidth separately
 * shrinks a finished font to a given width.
 */
#include "face/ui/face_fonts.h"

#include "face/scale_layout.h"

#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace face {

// The em size is the cell height times the ratio found at 200 pixels: a face measuring 230 there
// has the ratio 200/230, so a cell height of 46 gives size 40.
QFont CellHeightFont(const QFont& base, int cellHeight) {
    // The ratio of em size to cell height depends on the face; measure it once
    // per face and style.
    static QHash<QString, double> ratios;
    const QString key = base.family() + QLatin1Char('|') + QString::number(base.weight()) +
                        QLatin1Char('|') + QString::number(base.italic());
    auto it = ratios.find(key);
    if (it == ratios.end()) {
        QFont probe = base;
        probe.setPixelSize(200);
        const double height = QFontMetricsF(probe).height();
        it = ratios.insert(key, height > 0 ? 200.0 / height : 1.0);
    }
    QFont font = base;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::max(cellHeight, 1) * it.value()))));
    return font;
}

FaceFonts BuildFaceFonts(const AppSettings& s, int digitalFontHeight) {
    // A stored face that is empty gets the face the settings start with.
    QString face = s.FontName.left(31).trimmed();
    if (face.isEmpty()) face = (s.JisFont & 1) ? kDefaultJapaneseFace : QStringLiteral("Arial");
    QFont base(face);
    base.setWeight(s.Bold ? QFont::Bold : QFont::Normal);
    base.setItalic(s.Italic != 0);
    base.setUnderline(s.Underline != 0);
    base.setStyleStrategy(QFont::PreferAntialias);
    FaceFonts f;
    f.digitalHeight = digitalFontHeight;
    f.digital = CellHeightFont(base, digitalFontHeight);
    // Whole-number division drops the fraction: 56 * 4 / 10 gives 22.
    f.small = CellHeightFont(base, digitalFontHeight * 4 / 10);
    f.numeralHeight = NumeralFontHeight(s.Hard5HourFontSize, digitalFontHeight);
    f.numeral = CellHeightFont(base, f.numeralHeight);
    f.smallNumeral = CellHeightFont(base, SmallNumeralFontHeight(f.numeralHeight));
    return f;
}

QFont FitFontToWidth(const QFont& font, const QString& text, int room) {
    if (text.isEmpty() || room <= 0) return font;
    QString measured = text;
    for (QChar& c : measured)
        if (c.isDigit()) c = QLatin1Char('0');
    const double width = QFontMetricsF(font).horizontalAdvance(measured);
    if (width <= room) return font;
    QFont fitted = font;
    // pixelSize() is -1 for a font sized in points; its measured height stands in then.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(std::lround(QFontMetricsF(font).height()));
    // Rounded down so that rounding adds no width: size 40, 125 wide in a room of 100, becomes 32.
    fitted.setPixelSize(std::max(1, static_cast<int>(std::floor(size * room / width))));
    return fitted;
}

}  // namespace face
