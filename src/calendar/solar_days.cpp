// Equinox and solstice days.
#include "calendar/solar_days.h"

#include "platform/civil_time.h"

namespace {

// One column of the table: the day is the first entry whose upper year bound
// (inclusive) holds the year, else `later`.
struct Column {
    int bound1, day1;
    int bound2, day2;  // bound2 0 = no second range
    int later;
};

int Pick(const Column& c, int year) {
    if (year <= c.bound1) return c.day1;
    if (c.bound2 != 0 && year <= c.bound2) return c.day2;
    return c.later;
}

// Columns by year mod 4 = 0, 1, 2, 3.
constexpr Column kVernal[4] = {{1956, 21, 2088, 20, 19}, {1989, 21, 0, 0, 20}, {2022, 21, 0, 0, 20},
                               {1923, 22, 2055, 21, 20}};
constexpr Column kAutumnal[4] = {{2008, 23, 0, 0, 22}, {1917, 24, 2041, 23, 22}, {1946, 24, 2074, 23, 22},
                                 {1979, 24, 0, 0, 23}};
constexpr Column kSummer[4] = {{1932, 22, 2052, 21, 20}, {1961, 22, 2081, 21, 20}, {1990, 22, 0, 0, 21},
                               {1903, 23, 2019, 22, 21}};
constexpr Column kWinter[4] = {{1988, 22, 0, 0, 21}, {2025, 22, 0, 0, 21}, {1918, 23, 2058, 22, 21},
                               {1955, 23, 2095, 22, 21}};

}  // namespace

int EquinoxSolsticeDay(int code, int year) {
    const int col = static_cast<int>(civil::FloorMod(year, 4));
    switch (code) {
    case 81: return Pick(kVernal[col], year);
    case 82: return Pick(kAutumnal[col], year);
    case 83: return Pick(kSummer[col], year);
    case 84: return Pick(kWinter[col], year);
    default: return 0;
    }
}
