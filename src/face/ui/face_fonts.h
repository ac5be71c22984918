// The fonts of the clock face: the digital text font, its small form for the
// date line, and the numeral fonts derived from it. Heights are cell heights
// (ascent plus descent) in pixels, as the face's layout counts them.
#pragma once

#include "store/app_settings.h"

#include <QFont>

namespace face {

struct FaceFonts {
    QFont digital;        // the time line and the one-line text
    QFont small;          // the date line of the two-line layout
    QFont numeral;
    QFont smallNumeral;   // numerals of three or more characters
    int digitalHeight = 0;
    int numeralHeight = 0;
};

// A font of `family` (with the settings' weight and style) whose cell height
// is `cellHeight` pixels.
QFont CellHeightFont(const QFont& base, int cellHeight);

FaceFonts BuildFaceFonts(const AppSettings& s, int digitalFontHeight);

// `font`, made smaller when `text` would be wider than `room` pixels, so that
// a long time text (seconds, the adjusted-clock mark) stays on the face. The
// width is measured with every digit as "0", so that the size stays the same
// while the digits change.
QFont FitFontToWidth(const QFont& font, const QString& text, int room);

}  // namespace face
