// The days of the equinoxes and solstices by year, from a fixed table of
// year ranges and the year's place in the leap cycle. The holiday file names
// only the month; the table gives the day.
#pragma once

// Day of the month for code 81 (vernal equinox, March), 82 (autumnal
// equinox, September), 83 (summer solstice, June) or 84 (winter solstice,
// December); 0 for any other code.
int EquinoxSolsticeDay(int code, int year);
