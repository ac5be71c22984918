// Day calendar background choice.
#include "calendar/day_calendar_background.h"

// Turns the stored background setting into a pattern number and its names. The see-through bit
// wins over the setting, and a value outside 1..9 falls back to 0.
int DayCalendarBackground(int backBitmap, std::int32_t layerWindow) {
    if (layerWindow & kLayerDaySeeThrough) return 0;
    return backBitmap >= 1 && backBitmap <= 9 ? backBitmap : 0;
}

QString DayCalendarPatternName(int pattern) {
    if (pattern == 1) return QStringLiteral("patbmp8");
    if (pattern >= 2 && pattern <= 6) return QStringLiteral("BackBitmap%1").arg(pattern - 1);
    // Pattern 7 gives BackBitmap_011, pattern 9 BackBitmap_031.
    if (pattern >= 7 && pattern <= 9) return QStringLiteral("BackBitmap_0") + QString::number(pattern - 6) + u'1';
    return {};
}

QString DayCalendarPatternLabel(int pattern) {
    return pattern == 0 ? QStringLiteral("単色") : QStringLiteral("パターン - %1").arg(pattern);
}
