/*
 * Turns desktop facts into start-up values, testing the DPI thresholds highest first.
 */
#include "app/platform_level.h"

int MapWindowsLevel(bool logindAvailable) { return logindAvailable ? 1000 : 620; }

int MapDpiClass(double dpi) {
    if (dpi >= 192) return 4;
    if (dpi >= 144) return 3;
    if (dpi >= 120) return 2;
    return 0;
}
