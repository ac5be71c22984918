// Japanese era names and the year texts built from them: era years
// (令和8年, 令和元年), fiscal years (令和7年度, 2025年度, FY2025) and plain
// western years (2026, '26), plus a list of the date's year in every era that
// had begun by then, for the year tooltips.
#pragma once

#include "platform/civil_time.h"

#include <QString>
#include <array>
#include <cstdint>

// One era: the Gregorian date of its first day, a one-letter abbreviation
// (kept from the holiday file, never shown) and a name of up to two characters.
struct EraEntry {
    std::uint16_t startYear = 0;
    std::uint16_t startMonth = 0;
    std::uint16_t startDay = 0;
    QString abbreviation;  // at most 1 character
    QString name;          // at most 2 characters
};

// Eras in ascending order of start date. The first five slots start out with
// the built-in eras 明治 .. 令和, but `count` starts at 0: only the holiday-file
// loader makes eras known, so without a holiday file every year is western.
struct EraTable {
    static constexpr int kCapacity = 50;
    std::array<EraEntry, kCapacity> entries;
    int count = 0;

    EraTable();
};

// The fiscal-year start month held in bits 24-27 of the settings' ClockOption
// word; 0 (and any value that is not a month) means April.
int FiscalStartMonth(std::int32_t clockOption);

// Fills `out` (cleared first, never longer than outSize - 1 characters) with
// the year text of `date` (only year, month and day are used).
//   fourDigit    western year with all digits, else "'" and the year mod 100
//   useEra       era year (only together with `japanese`)
//   listAllEras  the year in every begun era, newest first, each followed by "、\n"
//   fiscal       the fiscal year (starting in `fiscalStartMonth`) instead of the calendar year
//   japanese     Japanese wording (年度, era names), else "FY"
// Returns true when the text already ends in a year word (年 or 年度).
bool FormatYearText(QString& out, int outSize, bool fourDigit, bool useEra, bool listAllEras, bool fiscal,
                    bool japanese, const civil::SystemTime& date, const EraTable& eras, int fiscalStartMonth);
