// The display page's edits of the scale marks, numerals and one-minute dots
// (ScaleDisp and HardNumber bits), and the rule that keeps each hand long
// enough to be seen.
#pragma once

#include "store/app_settings.h"

#include <cstdint>

namespace settings {

// What an hour position shows.
enum class PositionChoice { None = 0, Mark = 1, Numeral = 2 };

PositionChoice ChoiceAt(std::int32_t scaleDisp, std::int32_t hardNumber, int position);
// Clears both bits of the position, then sets the chosen one.
void SetChoice(std::int32_t& scaleDisp, std::int32_t& hardNumber, int position, PositionChoice choice);
// Bit 12 + sector of ScaleDisp.
void SetMinuteDots(std::int32_t& scaleDisp, int sector, bool on);
bool MinuteDotsAt(std::int32_t scaleDisp, int sector);

// "●/▮": no marks -> twelve discs -> twelve bars -> none; numerals cleared.
void CycleMarks(std::int32_t& scaleDisp, std::int32_t& hardNumber);
// "・": all one-minute dots on, or only the twelve marks kept.
void ToggleMinuteDots(std::int32_t& scaleDisp);
// "1-12": the numerals through upright, turned and outward orientations, then off.
void CycleNumerals(std::int32_t& scaleDisp, std::int32_t& hardNumber);

// The hands' spinner bounds. Stored values keep to +-61; a negative back
// length, which puts the hand's back end in front of the centre, is kept.
inline constexpr int kHandFrontMin = 0;
inline constexpr int kHandBackMin = -61;
inline constexpr int kHandLengthMax = 61;
inline constexpr int kHandWidthMin = 2;
inline constexpr int kHandWidthMax = 61;
inline constexpr int kHandMinimumReach = 6;   // front + back length at least
inline constexpr int kNumeralSizeMin = 10;
inline constexpr int kNumeralSizeMax = 300;

// A new front (or back) length for a hand whose other length is `other`:
// within the bounds, and raised so that the two together reach kHandMinimumReach.
int RaisedHandLength(int value, int other, int minimum);

enum class HandPart { Front, Back, Width };
// The nine hand values by hand (0 hour, 1 minute, 2 second) and part.
std::int16_t& HandValue(AppSettings& s, int hand, HandPart part);
std::int16_t& HandStyle(AppSettings& s, int hand);
// Writes one hand value with the bounds and the raise rule; returns the value stored.
int SetHandValue(AppSettings& s, int hand, HandPart part, int value);

}  // namespace settings
