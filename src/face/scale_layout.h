// Which scale items the dial shows and where: the one-minute dots, the
// five-minute marks (discs or bars), the numerals of the eleven numeral sets
// with their orientations, and the numeral font sizes.
#pragma once

#include <QString>
#include <cstdint>

namespace face {

// The numeral of hour position p (0 = 12 o'clock .. 11) in numeral set `set`;
// sets 11 and above read as set 0. Two-line numerals hold a "\n".
QString NumeralText(int set, int position);
// The numeral set and orientation chosen by HardNumber.
int NumeralSet(std::int32_t hardNumber);
int NumeralOrientation(std::int32_t hardNumber);
// A numeral of three or more characters (the line break included) is drawn
// in the small numeral font.
bool NumeralUsesSmallFont(const QString& text);

// Rotation in degrees of a bar and of an orientation-1 numeral at position p.
int PositionRotation(int position);

bool NumeralShown(std::int32_t hardNumber, int position);
bool MarkShown(std::int32_t scaleDisp, int position);
// Marks are bars instead of discs when any of ScaleDisp bits 28-31 is set.
bool MarksAreBars(std::int32_t scaleDisp);
// Whether minute j (0..59) gets a one-minute dot.
bool MinuteDotShown(std::int32_t scaleDisp, std::int32_t hardNumber, int minute);

// Numeral font heights from the digital font height.
int NumeralFontHeight(int hard5HourFontSize, int digitalFontHeight);
int SmallNumeralFontHeight(int numeralFontHeight);

}  // namespace face
