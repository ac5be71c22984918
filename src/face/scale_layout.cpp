/*
 * Unpacks the dial's two packed settings into what stands at each hour position and minute, and
 * supplies numeral texts, rotations and font heights. Everything is computed from the arguments
 * and constant tables, so calls need no order. Positions count clockwise from 12 o'clock.
 */
#include "face/scale_layout.h"

#include <array>

namespace face {

namespace {

using Set = std::array<const char*, 12>;
const std::array<Set, 11> kNumeralSets = {{
    {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
    {"Ⅻ", "Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ", "Ⅺ"},
    {"ⅻ", "ⅰ", "ⅱ", "ⅲ", "ⅳ", "ⅴ", "ⅵ", "ⅶ", "ⅷ", "ⅸ", "ⅹ", "ⅺ"},
    {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"},
    {"十\n二", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十\n一"},
    {"拾\n弐", "壱", "弐", "参", "肆", "伍", "陸", "漆", "捌", "玖", "拾", "拾\n壱"},
    {"羊", "牛", "双", "蟹", "獅", "乙", "天", "蠍", "射", "山", "水", "魚"},
    {"♈", "♉", "♊", "♋", "♌", "♍", "♎", "♏", "♐", "♑", "♒", "♓"},
    {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B"},
    {"い", "ろ", "は", "に", "ほ", "へ", "と", "ち", "り", "ぬ", "る", "を"},
    {"イ", "ロ", "ハ", "ニ", "ホ", "ヘ", "ト", "チ", "リ", "ヌ", "ル", "ヲ"},
}};

// Positions 4 to 8 are turned a further 180 degrees, which keeps numerals from standing on their
// heads: position 4 gets -60, not 120.
const std::array<int, 12> kRotation = {0, 30, 60, 90, -60, -30, 0, 30, 60, -90, -60, -30};

}  // namespace

QString NumeralText(int set, int position) {
    if (set < 0 || set >= static_cast<int>(kNumeralSets.size())) set = 0;
    return QString::fromUtf8(kNumeralSets[set][((position % 12) + 12) % 12]);
}

// For example, 0x13000001 selects set 3 and orientation 1, and shows only the numeral at position
// 0.
int NumeralSet(std::int32_t hardNumber) { return (static_cast<std::uint32_t>(hardNumber) >> 24) & 15; }
int NumeralOrientation(std::int32_t hardNumber) { return (static_cast<std::uint32_t>(hardNumber) >> 28) & 3; }
bool NumeralUsesSmallFont(const QString& text) { return text.size() >= 3; }

int PositionRotation(int position) { return kRotation[((position % 12) + 12) % 12]; }

bool NumeralShown(std::int32_t hardNumber, int p) { return (hardNumber >> p) & 1; }
bool MarkShown(std::int32_t scaleDisp, int p) { return (scaleDisp >> p) & 1; }
bool MarksAreBars(std::int32_t scaleDisp) { return (static_cast<std::uint32_t>(scaleDisp) & 0xF0000000u) != 0; }

bool MinuteDotShown(std::int32_t scaleDisp, std::int32_t hardNumber, int j) {
    auto sector = [&](int s) { return ((scaleDisp >> (12 + s)) & 1) != 0; };
    // Bits 12-23 each switch the four dots between two hour positions: minute 7 reads bit 13.
    if (j % 5 != 0) return sector(j / 5);
    const int p = j / 5;
    if (MarkShown(scaleDisp, p) || NumeralShown(hardNumber, p)) return false;
    // A free hour position gets a dot if the sector on either side has dots; position 0 borders
    // sectors 11 and 0.
    return sector(p) || sector(p == 0 ? 11 : p - 1);
}

int NumeralFontHeight(int hard5HourFontSize, int digitalFontHeight) {
    return hard5HourFontSize * (digitalFontHeight * 3 / 5) / 100;
}
int SmallNumeralFontHeight(int numeralFontHeight) { return numeralFontHeight * 2 / 3; }

}  // namespace face
