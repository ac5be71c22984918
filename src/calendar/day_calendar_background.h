// Which background the day calendar's page has: the solid colour or one of
// nine paper patterns, chosen by the stored DayInfoBackBitmap and forced to
// the solid colour while the background is made see-through.
#pragma once

#include <QString>
#include <cstdint>

inline constexpr int kDayCalendarPatternCount = 10;     // 0 solid, 1..9 patterns
inline constexpr std::int32_t kLayerDayTranslucent = 0x100;
inline constexpr std::int32_t kLayerDaySeeThrough = 1 << 18;
inline constexpr std::int32_t kLayerDayPassThrough = 1 << 19;

// 0 for the solid colour, else the pattern 1..9.
int DayCalendarBackground(int backBitmap, std::int32_t layerWindow);
// The pattern's resource name ("patbmp8", "BackBitmap1" ...); empty for 0
// and values that are no pattern.
QString DayCalendarPatternName(int pattern);
// The label of an item of the settings page's pattern list.
QString DayCalendarPatternLabel(int pattern);
