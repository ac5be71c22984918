// What the world clock window shows in its eight rows: the option bits of
// ZoneDisp, the row texts, the day bar's value, the day/night picture of a
// row, the rows' layout and the column divider's arithmetic.
#pragma once

#include "platform/civil_time.h"
#include "platform/locale_format.h"

#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

// Bits of the world clock's option word ZoneDisp.
namespace zonedisp {
inline constexpr std::int32_t Open = 0x1;
inline constexpr std::int32_t Topmost = 0x2;
inline constexpr std::int32_t NoSizingFrame = 0x8;
inline constexpr std::int32_t TaskbarButton = 0x10;
inline constexpr std::int32_t Italic = 0x40;
inline constexpr std::int32_t Underline = 0x80;
inline constexpr std::int32_t IgnoreAdjust = 0x200;
inline constexpr std::int32_t Bold = 0x400;
inline constexpr std::int32_t ShortDate = 0x800;
inline constexpr std::int32_t MouseHide = 0x1000;
inline constexpr std::int32_t AnimatedBars = 0x2000;
inline constexpr std::int32_t Weekday = 0x4000;
}  // namespace zonedisp

inline constexpr int kWorldClockRows = 8;
inline constexpr int kWorldRowTextLimit = 84;
inline const QString kEmptyRowName = QStringLiteral("---");

// Minutes of the local day that have passed (0..1439): the day bar's value.
inline int DayMinutes(const civil::SystemTime& local) { return local.wHour * 60 + local.wMinute; }

// "5 " (ShortDate) or "2026/7/1 ", then "(水) " with Weekday, then the time
// without seconds in the user's format; at most 84 characters. `weekday` is
// the abbreviated weekday name of the user's locale.
QString WorldRowText(const civil::SystemTime& local, std::int32_t ZoneDisp, const LocaleFormat& format,
                     const QString& weekday);
// The date-time text of a row without an entry.
QString EmptyRowText(std::int32_t ZoneDisp);

// "%s%s%c%d:%02d%s": prefix, "UTC ", '+' / ' ' / '-', hours, minutes, suffix.
QString UtcOffsetText(std::int32_t offsetMinutes, const QString& prefix = {}, const QString& suffix = {});

// The day/night picture of a row at `minutes` of its local day, in a label
// of the given size: the sky colour, sun or moon, and the picture's top-left.
struct DayNightPicture {
    int x = 0;                // 0 (night) .. 120 (full day)
    int red = 0, green = 0, blue = 0;
    bool sun = false;
    int left = 0, top = 0;    // the 16 x 20 picture's position in the label
};
inline constexpr int kDayNightPictureWidth = 16;
inline constexpr int kDayNightPictureHeight = 20;
DayNightPicture DayNightFor(int minutes, int labelWidth, int labelHeight);

// The rows' places for client width W, height H, divider D (1/10000 of W)
// and font size F.
struct WorldRowRects {
    QRect name, picture, text, bar;
};
struct WorldClockLayout {
    int divider = 0;          // L
    int textHeight = 0;       // t
    int barHeight = 0;        // b
    int rowHeight = 0;        // h
    std::array<WorldRowRects, kWorldClockRows> rows{};
    QRect blank;              // below the rows; empty when there is no room
};
WorldClockLayout LayoutWorldClock(int W, int H, std::int32_t D, int F);

// The divider's x for the mouse, whether x is within 2 pixels of it, and the
// divider value a drag to x gives (not clamped: the store clamps it on reading).
int DividerX(std::int32_t D, int W);
bool NearDivider(int x, std::int32_t D, int W);
std::int32_t DividerFromX(int x, int W);
