// The month table of the old lunisolar calendar (旧暦): for each Gregorian
// year 1900..2050 the first days of its lunar months, generated at development
// time by tools/lunar_table_gen.py.
//
// A value is the day count from 1900-01-01 to the first day of a lunar month
// plus 2 (1900-01-01 itself would be 2); 0 marks a slot without a month.
// Slot 0: month 12 of the previous lunar year when it begins in this Gregorian
// year. Slot 2m-1 (m = 1..11): month m. Slot 2m: the leap month after month m,
// or the same value as slot 2m-1 when there is none. Slot 23: month 12 when it
// begins in December of this year.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kLunarFirstYear = 1900;
inline constexpr int kLunarLastYear = 2050;
inline constexpr int kLunarTableRows = kLunarLastYear - kLunarFirstYear + 1;

extern const std::array<std::array<std::uint16_t, 24>, kLunarTableRows> kLunarTable;
