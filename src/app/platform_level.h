// The two start-up values that gate newer desktop features and larger
// pictures, mapped from what a Linux desktop offers:
//
// WindowsLevel  The feature level that other code compares with thresholds
//               (600 see-through glass when a compositor runs, 610 panel
//               progress, 630 the suspend and resume notice). Every Qt 6
//               desktop has the first two; the notice comes from logind on
//               the system bus. So: 1000 when logind answers, else 620.
//               Whether a compositor runs is asked separately each time.
// DpiClass      0 below 120 dots per inch, 2 from 120, 3 from 144, 4 from
//               192 (there is no class 1), from the screen's logical DPI.
#pragma once

int MapWindowsLevel(bool logindAvailable);
int MapDpiClass(double dotsPerInch);
