/*
 * Edits the packed ScaleDisp and HardNumber words in place, and the hand lengths and widths held
 * in AppSettings. Both words keep the twelve positions in bits 0-11, so setting marks clears the
 * matching numerals and the other way round. Hand edits go through SetHandValue, which bounds the
 * value, weighs it against the hand's other length and returns what was stored.
 */
#include "settings/scale_choices.h"

#include <algorithm>

namespace settings {

namespace {
constexpr std::int32_t kTwelve = 0xFFF;
constexpr std::int32_t kDots = 0xFFF000;
constexpr std::int32_t kBars = static_cast<std::int32_t>(0xF0000000u);
constexpr std::int32_t kNumeralSet = 0x0F000000;
}  // namespace

PositionChoice ChoiceAt(std::int32_t scaleDisp, std::int32_t hardNumber, int position) {
    // A numeral takes the place of the mark on the face.
    if (hardNumber & (1 << position)) return PositionChoice::Numeral;
    if (scaleDisp & (1 << position)) return PositionChoice::Mark;
    return PositionChoice::None;
}

void SetChoice(std::int32_t& scaleDisp, std::int32_t& hardNumber, int position, PositionChoice choice) {
    if (position < 0 || position > 11) return;
    const std::int32_t bit = 1 << position;
    scaleDisp &= ~bit;
    hardNumber &= ~bit;
    if (choice == PositionChoice::Mark) scaleDisp |= bit;
    if (choice == PositionChoice::Numeral) hardNumber |= bit;
}

void SetMinuteDots(std::int32_t& scaleDisp, int sector, bool on) {
    if (sector < 0 || sector > 11) return;
    const std::int32_t bit = 1 << (12 + sector);
    scaleDisp = on ? (scaleDisp | bit) : (scaleDisp & ~bit);
}

bool MinuteDotsAt(std::int32_t scaleDisp, int sector) { return (scaleDisp >> (12 + sector)) & 1; }

void CycleMarks(std::int32_t& scaleDisp, std::int32_t& hardNumber) {
    // Any of bits 28-31 counts as bars, though only bit 28 is set here. From 0 the word goes to
    // 0xFFF, then 0x10000FFF, then back to 0; the dot bits stay as they are.
    if ((scaleDisp & kBars) == 0) {
        if ((scaleDisp & kTwelve) == 0) scaleDisp |= kTwelve;
        else scaleDisp |= kTwelve | (1 << 28);
    } else {
        scaleDisp &= ~(kTwelve | kBars);
    }
    hardNumber &= ~kTwelve;
}

void ToggleMinuteDots(std::int32_t& scaleDisp) {
    // One lit sector is enough for the next call to clear. Clearing keeps bits 0-11 alone, so the
    // bar bits go with the dots.
    if ((scaleDisp & kDots) == 0) scaleDisp |= kDots;
    else scaleDisp &= kTwelve;
}

void CycleNumerals(std::int32_t& scaleDisp, std::int32_t& hardNumber) {
    // With bits 24-27 zero the word runs 0, 0xFFF, 0x10000FFF, 0x20000FFF and back to 0. Bits
    // 24-27 are carried through each step.
    const int orientation = (hardNumber >> 28) & 3;
    const std::int32_t set = hardNumber & kNumeralSet;
    if (orientation == 2) hardNumber = set;
    else if (orientation == 1) hardNumber = set | kTwelve | (2 << 28);
    else if (hardNumber & kTwelve) hardNumber = set | kTwelve | (1 << 28);
    else hardNumber = set | kTwelve;
    scaleDisp &= ~(kTwelve | kNumeralSet);
}

int RaisedHandLength(int value, int other, int minimum) {
    value = std::clamp(value, minimum, kHandLengthMax);
    // The raise comes after the clamp: a front of 2 beside a back of 1 becomes 5, and beside a
    // back of -10 it becomes 16.
    return std::max(value, kHandMinimumReach - other);
}

std::int16_t& HandValue(AppSettings& s, int hand, HandPart part) {
    switch (hand) {
    case 0: return part == HandPart::Front ? s.HardHourLongF : part == HandPart::Back ? s.HardHourLongB : s.HardHourBold;
    case 1: return part == HandPart::Front ? s.HardMinLongF : part == HandPart::Back ? s.HardMinLongB : s.HardMinBold;
    default: return part == HandPart::Front ? s.HardSecLongF : part == HandPart::Back ? s.HardSecLongB : s.HardSecBold;
    }
}

std::int16_t& HandStyle(AppSettings& s, int hand) {
    return hand == 0 ? s.HardHourStyle : hand == 1 ? s.HardMinStyle : s.HardSecStyle;
}

int SetHandValue(AppSettings& s, int hand, HandPart part, int value) {
    int stored;
    if (part == HandPart::Width) {
        stored = std::clamp(value, kHandWidthMin, kHandWidthMax);
    } else {
        // Only the edited length moves; the other one is read to find how far it must be raised.
        const int other = HandValue(s, hand, part == HandPart::Front ? HandPart::Back : HandPart::Front);
        stored = RaisedHandLength(value, other, part == HandPart::Front ? kHandFrontMin : kHandBackMin);
    }
    HandValue(s, hand, part) = static_cast<std::int16_t>(stored);
    return stored;
}

}  // namespace settings
