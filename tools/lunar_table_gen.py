#!/usr/bin/env python3
"""Generates src/calendar/lunar_table.cpp, the month table of the old Japanese
lunisolar calendar (旧暦) for the Gregorian years 1900 to 2050.

Method
------
* The Sun's apparent geocentric longitude: the VSOP87 theory of the Earth as
  truncated by J. Meeus, "Astronomical Algorithms" (2nd ed.), chapter 32 and
  appendix III (heliocentric L and R), turned geocentric, moved to the FK5
  frame (-0.09033"), plus nutation in longitude (chapter 22, the four main
  terms, about 0.5") and aberration (-20.4898" / R). Error well below 1",
  i.e. below half a minute in the time of a solar term.
* True new moons: Meeus chapter 49 (mean phase plus the periodic and the 14
  planetary terms), in Dynamical Time. Meeus gives its error as under 20 s
  of time against the full lunar theory for the years covered here.
* Dynamical to Universal Time: the polynomial expressions for Delta T of
  Espenak and Meeus (NASA, 2006), which follow the measured values to within
  a second or two up to the present; for the future they are extrapolations
  (a few seconds of uncertainty by 2050, far below the other margins).
* Japan Standard Time = UT + 9 h for every year (the old calendar of this
  table is reckoned on the meridian of 135 degrees east throughout).

Calendar rules
--------------
* A month begins on the JST date of a new moon and lasts to the day before the
  next one.
* A principal solar term (中気) is a moment when the Sun's longitude is a
  multiple of 30 degrees; it belongs to the month whose JST dates hold its
  JST date.
* The month holding the winter solstice (longitude 270) is month 11.
* When the months from one month 11 to the next number 13, the first month
  after month 11 that holds no principal term is the leap month and repeats
  the number of the month before it; otherwise the months run 12, 1, ..., 10.

The six rows 1900, 1902, 1903, 2023, 2024 and 2033 are given and stand as
given; the generator checks that its own computation agrees with them and
with the leap months of 2023 (2), 2025 (6) and 2033 (11), and fails if not.
The row of 1900 as first published started month 12 and month 1 one day
before the JST dates of their new moons (1900-01-01 22:52 and 1900-01-31
10:22 JST); it is given here with those two months mended, so that
1900-01-01 is the first day of month 12 and 1900-01-31 the first of month 1.
New moons within MARGIN_MINUTES of a JST midnight, and principal terms as
close to a midnight that begins or ends a month, are listed on standard error
so that a reviewer can check them against a published table.

Usage: tools/lunar_table_gen.py > src/calendar/lunar_table.cpp
"""

import math
import sys

FIRST_YEAR, LAST_YEAR = 1900, 2050
MARGIN_MINUTES = 3.0

# ---------------------------------------------------------------- time scales

def jd_from_civil(y, m, d):
    """Julian day of 0h of a Gregorian date."""
    if m <= 2:
        y -= 1
        m += 12
    a = y // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (y + 4716)) + math.floor(30.6001 * (m + 1)) + d + b - 1524.5


def civil_from_jd(jd):
    """Gregorian (year, month, day) of the civil day that holds the Julian day jd."""
    z = math.floor(jd + 0.5)
    alpha = math.floor((z - 1867216.25) / 36524.25)
    a = z + 1 + alpha - alpha // 4
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e)
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return int(year), int(month), int(day)


def delta_t_seconds(year):
    """Delta T = TT - UT after Espenak and Meeus, for a decimal year."""
    if year < 1900:
        t = year - 1860
        return (7.62 + 0.5737 * t - 0.251754 * t**2 + 0.01680668 * t**3
                - 0.0004473624 * t**4 + t**5 / 233174)
    if year < 1920:
        t = year - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3 - 0.000197 * t**4
    if year < 1941:
        t = year - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    if year < 1961:
        t = year - 1950
        return 29.07 + 0.407 * t - t**2 / 233 + t**3 / 2547
    if year < 1986:
        t = year - 1975
        return 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    if year < 2005:
        t = year - 2000
        return (63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3
                + 0.000651814 * t**4 + 0.00002373599 * t**5)
    if year < 2050:
        t = year - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t**2
    return -20 + 32 * ((year - 1820) / 100) ** 2 - 0.5628 * (2150 - year)


def jst_from_tt(jde):
    """Julian day in Japan Standard Time of a moment given in Dynamical Time."""
    year = 2000 + (jde - 2451545.0) / 365.25
    return jde - delta_t_seconds(year) / 86400.0 + 9.0 / 24.0


JD_1900 = jd_from_civil(1900, 1, 1)


def day_number(jd_local):
    """Whole days from 1900-01-01 of the civil day holding a local Julian day."""
    return math.floor(jd_local - JD_1900)


# ---------------------------------------------------------------- the Sun

# VSOP87 (Meeus' truncation): terms A, B, C of A cos(B + C tau), units 1e-8.
EARTH_L = [
    [(175347046, 0, 0), (3341656, 4.6692568, 6283.0758500), (34894, 4.62610, 12566.15170),
     (3497, 2.7441, 5753.3849), (3418, 2.8289, 3.5231), (3136, 3.6277, 77713.7715),
     (2676, 4.4181, 7860.4194), (2343, 6.1352, 3930.2097), (1324, 0.7425, 11506.7698),
     (1273, 2.0371, 529.6910), (1199, 1.1096, 1577.3435), (990, 5.233, 5884.927),
     (902, 2.045, 26.298), (857, 3.508, 398.149), (780, 1.179, 5223.694),
     (753, 2.533, 5507.553), (505, 4.583, 18849.228), (492, 4.205, 775.523),
     (357, 2.920, 0.067), (317, 5.849, 11790.629), (284, 1.899, 796.298),
     (271, 0.315, 10977.079), (243, 0.345, 5486.778), (206, 4.806, 2544.314),
     (205, 1.869, 5573.143), (202, 2.458, 6069.777), (156, 0.833, 213.299),
     (132, 3.411, 2942.463), (126, 1.083, 20.775), (115, 0.645, 0.980),
     (103, 0.636, 4694.003), (102, 0.976, 15720.839), (102, 4.267, 7.114),
     (99, 6.21, 2146.17), (98, 0.68, 155.42), (86, 5.98, 161000.69),
     (85, 1.30, 6275.96), (85, 3.67, 71430.70), (80, 1.81, 17260.15),
     (79, 3.04, 12036.46), (75, 1.76, 5088.63), (74, 3.50, 3154.69),
     (74, 4.68, 801.82), (70, 0.83, 9437.76), (62, 3.98, 8827.39),
     (61, 1.82, 7084.90), (57, 2.78, 6286.60), (56, 4.39, 14143.50),
     (56, 3.47, 6279.55), (52, 0.19, 12139.55), (52, 1.33, 1748.02),
     (51, 0.28, 5856.48), (49, 0.49, 1194.45), (41, 5.37, 8429.24),
     (41, 2.40, 19651.05), (39, 6.17, 10447.39), (37, 6.04, 10213.29),
     (37, 2.57, 1059.38), (36, 1.71, 2352.87), (36, 1.78, 6812.77),
     (33, 0.59, 17789.85), (30, 0.44, 83996.85), (30, 2.74, 1349.87),
     (25, 3.16, 4690.48)],
    [(628331966747, 0, 0), (206059, 2.678235, 6283.075850), (4303, 2.6351, 12566.1517),
     (425, 1.590, 3.523), (119, 5.796, 26.298), (109, 2.966, 1577.344),
     (93, 2.59, 18849.23), (72, 1.14, 529.69), (68, 1.87, 398.15),
     (67, 4.41, 5507.55), (59, 2.89, 5223.69), (56, 2.17, 155.42),
     (45, 0.40, 796.30), (36, 0.47, 775.52), (29, 2.65, 7.11),
     (21, 5.34, 0.98), (19, 1.85, 5486.78), (19, 4.97, 213.30),
     (17, 2.99, 6275.96), (16, 0.03, 2544.31), (16, 1.43, 2146.17),
     (15, 1.21, 10977.08), (12, 2.83, 1748.02), (12, 3.26, 5088.63),
     (12, 5.27, 1194.45), (12, 2.08, 4694.00), (11, 0.77, 553.57),
     (10, 1.30, 6286.60), (10, 4.24, 1349.87), (9, 2.70, 242.73),
     (9, 5.64, 951.72), (8, 5.30, 2352.87), (6, 2.65, 9437.76),
     (6, 4.67, 4690.48)],
    [(52919, 0, 0), (8720, 1.0721, 6283.0758), (309, 0.867, 12566.152),
     (27, 0.05, 3.52), (16, 5.19, 26.30), (16, 3.68, 155.42),
     (10, 0.76, 18849.23), (9, 2.06, 77713.77), (7, 0.83, 775.52),
     (5, 4.66, 1577.34), (4, 1.03, 7.11), (4, 3.44, 5573.14),
     (3, 5.14, 796.30), (3, 6.05, 5507.55), (3, 1.19, 242.73),
     (3, 6.12, 529.69), (3, 0.31, 398.15), (3, 2.28, 553.57),
     (2, 4.38, 5223.69), (2, 3.75, 0.98)],
    [(289, 5.844, 6283.076), (35, 0, 0), (17, 5.49, 12566.15),
     (3, 5.20, 155.42), (1, 4.72, 3.52), (1, 5.30, 18849.23),
     (1, 5.97, 242.73)],
    [(114, 3.142, 0), (8, 4.13, 6283.08), (1, 3.84, 12566.15)],
    [(1, 3.14, 0)],
]

EARTH_R = [
    [(100013989, 0, 0), (1670700, 3.0984635, 6283.0758500), (13956, 3.05525, 12566.15170),
     (3084, 5.1985, 77713.7715), (1628, 1.1739, 5753.3849), (1576, 2.8469, 7860.4194),
     (925, 5.453, 11506.770), (542, 4.564, 3930.210), (472, 3.661, 5884.927),
     (346, 0.964, 5507.553), (329, 5.900, 5223.694), (307, 0.299, 5573.143),
     (243, 4.273, 11790.629), (212, 5.847, 1577.344), (186, 5.022, 10977.079),
     (175, 3.012, 18849.228), (110, 5.055, 5486.778), (98, 0.89, 6069.78),
     (86, 5.69, 15720.84), (86, 1.27, 161000.69), (65, 0.27, 17260.15),
     (63, 0.92, 529.69), (57, 2.01, 83996.85), (56, 5.24, 71430.70),
     (49, 3.25, 2544.31), (47, 2.58, 775.52), (45, 5.54, 9437.76),
     (43, 6.01, 6275.96), (39, 5.36, 4694.00), (38, 2.39, 8827.39),
     (37, 0.83, 19651.05), (37, 4.90, 12139.55), (36, 1.67, 12036.46),
     (35, 1.84, 2942.46), (33, 0.24, 7084.90), (32, 0.18, 5088.63),
     (32, 1.78, 398.15), (28, 1.21, 6286.60), (28, 1.90, 6279.55),
     (26, 4.59, 10447.39)],
    [(103019, 1.107490, 6283.075850), (1721, 1.0644, 12566.1517), (702, 3.142, 0),
     (32, 1.02, 18849.23), (31, 2.84, 5507.55), (25, 1.32, 5223.69),
     (18, 1.42, 1577.34), (10, 5.91, 10977.08), (9, 1.42, 6275.96),
     (9, 0.27, 5486.78)],
    [(4359, 5.7846, 6283.0758), (124, 5.579, 12566.152), (12, 3.14, 0),
     (9, 3.63, 77713.77), (6, 1.87, 5573.14), (3, 5.47, 18849.23)],
    [(145, 4.273, 6283.076), (7, 3.92, 12566.15)],
    [(4, 2.56, 6283.08)],
]


def vsop(series, tau):
    total = 0.0
    for power, terms in enumerate(series):
        total += sum(a * math.cos(b + c * tau) for a, b, c in terms) * tau**power
    return total / 1e8


def sun_apparent_longitude(jde):
    """Apparent geocentric longitude of the Sun in degrees, 0..360."""
    tau = (jde - 2451545.0) / 365250.0
    t = tau * 10.0
    lon = math.degrees(vsop(EARTH_L, tau)) + 180.0
    r = vsop(EARTH_R, tau)
    lon -= 0.09033 / 3600.0                                 # to the FK5 frame
    omega = math.radians(125.04452 - 1934.136261 * t)
    l_sun = math.radians(280.4665 + 36000.7698 * t)
    l_moon = math.radians(218.3165 + 481267.8813 * t)
    dpsi = (-17.20 * math.sin(omega) - 1.32 * math.sin(2 * l_sun)
            - 0.23 * math.sin(2 * l_moon) + 0.21 * math.sin(2 * omega))
    lon += dpsi / 3600.0                                    # nutation
    lon -= 20.4898 / 3600.0 / r                             # aberration
    return lon % 360.0


def solar_term_tt(year, target):
    """Dynamical Time (JDE) when the Sun's apparent longitude reaches `target`
    in the given Gregorian year (target 0 = vernal equinox, about 20 March)."""
    jde = jd_from_civil(year, 3, 20) + (target % 360.0) / 360.0 * 365.2422
    for _ in range(50):
        diff = (target - sun_apparent_longitude(jde) + 180.0) % 360.0 - 180.0
        jde += diff * 365.2422 / 360.0
        if abs(diff) < 1e-9:
            break
    return jde


# ---------------------------------------------------------------- the Moon

def new_moon_tt(k):
    """Dynamical Time (JDE) of the true new moon of lunation k (k = 0 near
    2000-01-06), after Meeus chapter 49."""
    t = k / 1236.85
    jde = (2451550.09766 + 29.530588861 * k + 0.00015437 * t**2
           - 0.000000150 * t**3 + 0.00000000073 * t**4)
    e = 1 - 0.002516 * t - 0.0000074 * t**2
    rad = math.radians
    m = rad(2.5534 + 29.10535670 * k - 0.0000014 * t**2 - 0.00000011 * t**3)
    mp = rad(201.5643 + 385.81693528 * k + 0.0107582 * t**2 + 0.00001238 * t**3
             - 0.000000058 * t**4)
    f = rad(160.7108 + 390.67050284 * k - 0.0016118 * t**2 - 0.00000227 * t**3
            + 0.000000011 * t**4)
    om = rad(124.7746 - 1.56375588 * k + 0.0020672 * t**2 + 0.00000215 * t**3)
    s = math.sin
    corr = (-0.40720 * s(mp) + 0.17241 * e * s(m) + 0.01608 * s(2 * mp)
            + 0.01039 * s(2 * f) + 0.00739 * e * s(mp - m) - 0.00514 * e * s(mp + m)
            + 0.00208 * e * e * s(2 * m) - 0.00111 * s(mp - 2 * f) - 0.00057 * s(mp + 2 * f)
            + 0.00056 * e * s(2 * mp + m) - 0.00042 * s(3 * mp) + 0.00042 * e * s(m + 2 * f)
            + 0.00038 * e * s(m - 2 * f) - 0.00024 * e * s(2 * mp - m) - 0.00017 * s(om)
            - 0.00007 * s(mp + 2 * m) + 0.00004 * s(2 * mp - 2 * f) + 0.00004 * s(3 * m)
            + 0.00003 * s(mp + m - 2 * f) + 0.00003 * s(2 * mp + 2 * f)
            - 0.00003 * s(mp + m + 2 * f) + 0.00003 * s(mp - m + 2 * f)
            - 0.00002 * s(mp - m - 2 * f) - 0.00002 * s(3 * mp + m) + 0.00002 * s(4 * mp))
    planetary = [
        (0.000325, 299.77, 0.107408, -0.009173), (0.000165, 251.88, 0.016321, 0),
        (0.000164, 251.83, 26.651886, 0), (0.000126, 349.42, 36.412478, 0),
        (0.000110, 84.66, 18.206239, 0), (0.000062, 141.74, 53.303771, 0),
        (0.000060, 207.14, 2.453732, 0), (0.000056, 154.84, 7.306860, 0),
        (0.000047, 34.52, 27.261239, 0), (0.000042, 207.19, 0.121824, 0),
        (0.000040, 291.34, 1.844379, 0), (0.000037, 161.72, 24.198154, 0),
        (0.000035, 239.56, 25.513099, 0), (0.000023, 331.55, 3.592518, 0),
    ]
    corr += sum(c * math.sin(rad(a + b * k + t2 * t * t)) for c, a, b, t2 in planetary)
    return jde + corr


# ---------------------------------------------------------------- the calendar

GIVEN_ROWS = {
    1900: [2, 32, 32, 61, 61, 91, 91, 120, 120, 149, 149, 179, 179, 208, 208, 238, 268, 297,
           297, 327, 327, 357, 357, 0],
    1902: [741, 770, 770, 800, 800, 829, 829, 859, 859, 888, 888, 917, 917, 947, 947, 976, 976,
           1006, 1006, 1035, 1035, 1065, 1065, 1095],
    1903: [0, 1125, 1125, 1154, 1154, 1184, 1184, 1213, 1213, 1243, 1272, 1301, 1301, 1331, 1331,
           1360, 1360, 1390, 1390, 1419, 1419, 1449, 1449, 0],
    2023: [0, 44948, 44948, 44977, 45007, 45036, 45036, 45066, 45066, 45095, 45095, 45125, 45125,
           45154, 45154, 45184, 45184, 45214, 45214, 45243, 45243, 45273, 45273, 0],
    2024: [45302, 45332, 45332, 45361, 45361, 45391, 45391, 45420, 45420, 45449, 45449, 45479,
           45479, 45508, 45508, 45538, 45538, 45568, 45568, 45597, 45597, 45627, 45627, 45657],
    2033: [48580, 48610, 48610, 48639, 48639, 48669, 48669, 48698, 48698, 48727, 48727, 48757,
           48757, 48786, 48786, 48816, 48816, 48845, 48845, 48875, 48875, 48905, 48935, 0],
}
EXPECTED_LEAP = {2023: 2, 2025: 6, 2033: 11}
# Slots where a given row may differ from the computation (kept as given):
# none since the row of 1900 was mended.
KNOWN_DIFFERENCES = set()

marginal = []


def note_if_marginal(what, jd_local):
    minutes = (jd_local + 0.5 - math.floor(jd_local + 0.5)) * 1440.0
    if minutes < MARGIN_MINUTES or minutes > 1440.0 - MARGIN_MINUTES:
        y, m, d = civil_from_jd(jd_local)
        marginal.append(f"{what} {y:04d}-{m:02d}-{d:02d} at {minutes:7.2f} min after JST midnight")


def compute_months():
    """(first day number from 1900-01-01, lunar month, leap) for every month
    from the one holding the winter solstice of 1898 to early 2052."""
    k0 = math.floor((1898.7 - 2000) * 12.3685)
    k1 = math.ceil((2052.2 - 2000) * 12.3685)
    starts = []
    for k in range(k0, k1 + 1):
        local = jst_from_tt(new_moon_tt(k))
        note_if_marginal("new moon", local)
        starts.append(day_number(local))

    terms = []  # (day number, longitude)
    for year in range(1898, 2053):
        for lon in range(0, 360, 30):
            local = jst_from_tt(solar_term_tt(year, lon))
            terms.append((day_number(local), lon))
            # A term near midnight matters only when the day it would move
            # to or from begins a month.
            if day_number(local) in starts or day_number(local) + 1 in starts:
                note_if_marginal(f"term {lon:3d}", local)
    terms.sort()

    def month_index(day):
        for i in range(len(starts) - 1):
            if starts[i] <= day < starts[i + 1]:
                return i
        raise ValueError(day)

    has_term = [False] * len(starts)
    for day, _ in terms:
        if starts[0] <= day < starts[-1]:
            has_term[month_index(day)] = True

    elevens = [month_index(day) for day, lon in terms if lon == 270 and starts[0] <= day < starts[-1]]
    numbered = {}
    for a, b in zip(elevens, elevens[1:]):
        count = b - a
        if count not in (12, 13):
            raise RuntimeError(f"{count} months between two winter solstices")
        leap_at = None
        if count == 13:
            leap_at = next(i for i in range(a + 1, b + 1) if not has_term[i])
        number, numbered[a] = 11, (11, False)
        for i in range(a + 1, b):
            if i == leap_at:
                numbered[i] = (number, True)
            else:
                number = number % 12 + 1
                numbered[i] = (number, False)
    numbered[elevens[-1]] = (11, False)
    return [(starts[i], numbered[i][0], numbered[i][1]) for i in sorted(numbered)]


def build_rows(months):
    rows = {y: [None] * 24 for y in range(FIRST_YEAR, LAST_YEAR + 1)}
    leap_months = {}
    for day, month, leap in months:
        y, m, _ = civil_from_jd(JD_1900 + day)
        value = day + 2
        if month == 12:
            if leap:
                raise RuntimeError(f"a leap 12th month in {y} cannot be stored")
            if m == 12:
                if y + 1 == FIRST_YEAR:
                    y, slot = FIRST_YEAR, 0
                else:
                    slot = 23
            else:
                slot = 0
        else:
            slot = 2 * month if leap else 2 * month - 1
            if leap:
                leap_months[y] = month
        if y in rows:
            if rows[y][slot] is not None:
                raise RuntimeError(f"slot {slot} of {y} filled twice")
            rows[y][slot] = value
    for y, row in rows.items():
        for slot in (0, 23):
            if row[slot] is None:
                row[slot] = 0
        for m in range(1, 12):
            if row[2 * m - 1] is None:
                raise RuntimeError(f"month {m} of {y} missing")
            if row[2 * m] is None:
                row[2 * m] = row[2 * m - 1]
        nonzero = [v for v in row if v]
        if nonzero != sorted(nonzero):
            raise RuntimeError(f"row {y} decreases: {row}")
    return rows, leap_months


def main():
    rows, leaps = build_rows(compute_months())
    failures = []
    for y, given in GIVEN_ROWS.items():
        for slot, (mine, theirs) in enumerate(zip(rows[y], given)):
            if mine != theirs:
                line = f"row {y} slot {slot}: computed {mine}, given {theirs}"
                if (y, slot) in KNOWN_DIFFERENCES:
                    sys.stderr.write("given value kept: " + line + "\n")
                else:
                    failures.append(line)
        rows[y] = given
    for y, m in EXPECTED_LEAP.items():
        if leaps.get(y) != m:
            failures.append(f"leap month of {y}: computed {leaps.get(y)}, expected {m}")
    if failures:
        sys.stderr.write("\n".join(failures) + "\n")
        sys.exit(1)
    for line in marginal:
        sys.stderr.write("close to midnight: " + line + "\n")

    out = sys.stdout
    out.write("// First days of the months of the old lunisolar calendar, 1900-2050.\n")
    out.write("// Generated by tools/lunar_table_gen.py (astronomical new moons and\n")
    out.write("// principal solar terms for Japan Standard Time); do not edit by hand.\n")
    out.write("// Each value is the day count from 1900-01-01 to the month's first day plus 2;\n")
    out.write("// slots: 0 month 12 begun this year, 2m-1 month m, 2m its leap month or\n")
    out.write("// month m again, 23 month 12 begun in December, 0 for none.\n")
    out.write("// Leap months: " + ", ".join(f"{y}:{m}" for y, m in sorted(leaps.items())) + "\n")
    out.write('#include "calendar/lunar_table.h"\n\n')
    out.write("const std::array<std::array<std::uint16_t, 24>, kLunarTableRows> kLunarTable = {{\n")
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        out.write(f"    {{{', '.join(str(v) for v in rows[y])}}},  // {y}\n")
    out.write("}};\n")


if __name__ == "__main__":
    main()
