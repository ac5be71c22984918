// Row texts, day/night pictures and layout of the world clock window.
#include "zone/world_clock_rows.h"

#include <algorithm>
#include <cstdlib>

// Turns local times, option bits and window sizes into the texts, colours and rectangles of the
// world clock's rows. The functions keep no state and draw nothing, so each result depends on its
// arguments alone. DividerX and DividerFromX convert the column divider between its stored 1/10000
// share and pixels, in opposite directions.
QString WorldRowText(const civil::SystemTime& local, std::int32_t ZoneDisp, const LocaleFormat& format,
                     const QString& weekday) {
    QString text = (ZoneDisp & zonedisp::ShortDate)
                       ? QStringLiteral("%1 ").arg(local.wDay)
                       : QStringLiteral("%1/%2/%3 ").arg(local.wYear).arg(local.wMonth).arg(local.wDay);
    // One blank between the parts: "5 23:59", "5 (日) 23:59".
    if (ZoneDisp & zonedisp::Weekday) text += u'(' + weekday + QStringLiteral(") ");
    text += format.Time(local, false);
    return text.left(kWorldRowTextLimit);
}

QString EmptyRowText(std::int32_t ZoneDisp) {
    return (ZoneDisp & zonedisp::ShortDate) ? QStringLiteral("-- --:--") : QStringLiteral("----/--/-- --:--");
}

QString UtcOffsetText(std::int32_t offsetMinutes, const QString& prefix, const QString& suffix) {
    // The sign is chosen before the division, because -30 / 60 is 0 and would lose it: -30 gives
    // "UTC -0:30".
    const QChar sign = offsetMinutes > 0 ? u'+' : offsetMinutes < 0 ? u'-' : u' ';
    const int a = std::abs(offsetMinutes);
    return QStringLiteral("%1UTC %2%3:%4%5")
        .arg(prefix, sign)
        .arg(a / 60)
        .arg(a % 60, 2, 10, QLatin1Char('0'))
        .arg(suffix);
}

DayNightPicture DayNightFor(int minutes, int labelWidth, int labelHeight) {
    DayNightPicture p;
    // The afternoon mirrors the morning around noon: 17:30 is 1050, so d = 390, the same as 6:30.
    const int d = minutes <= 720 ? minutes : 1440 - minutes;
    // x climbs from 0 at 5:00 to 120 at 7:00. At 6:30 it is 90, giving red 180, green and blue
    // 180, and the sun a quarter of the label height below its final place.
    p.x = d > 420 ? 120 : std::max(d - 300, 0);
    p.red = std::min(3 * p.x, 180);
    p.green = p.blue = 2 * p.x;
    p.sun = p.x > 60;
    p.left = labelWidth / 2 - 8;
    p.top = labelHeight / 2 - 10;
    // The sun rises from below between 6:00 and 7:00 and sets between 17:00 and 18:00.
    if (p.sun) p.top += labelHeight * (60 - p.x / 2) / 60;
    return p;
}

WorldClockLayout LayoutWorldClock(int W, int H, std::int32_t D, int F) {
    WorldClockLayout l;
    // Adding 5000 rounds to the nearest pixel, and 64 bits keep the product from overflowing. W =
    // 320 and D = 4000 give 128.
    l.divider = static_cast<int>((static_cast<std::int64_t>(W) * D + 5000) / 10000);
    // F = 13 gives text 21, bar 5 and row 26, so eight rows take 208 pixels; with H = 220 the
    // blank area is 12 high.
    l.textHeight = 5 * F / 3;
    l.barHeight = l.textHeight / 4;
    l.rowHeight = l.textHeight + l.barHeight;
    const int L = l.divider, t = l.textHeight, b = l.barHeight, h = l.rowHeight;
    for (int r = 0; r < kWorldClockRows; ++r) {
        const int y = r * h + 2;
        WorldRowRects& row = l.rows[static_cast<std::size_t>(r)];
        row.name = QRect(2, y, L - 3, h - 1);
        row.picture = QRect(L, y, 17, h - 1);
        row.text = QRect(L + 18, y, W - L - 20, t);
        row.bar = QRect(L + 18, y + t, W - L - 20, b - 1);
    }
    if (8 * h < H - 1) l.blank = QRect(0, 8 * h, W, H - 8 * h);
    return l;
}

int DividerX(std::int32_t D, int W) { return static_cast<int>(static_cast<std::int64_t>(D) * W / 10000); }

bool NearDivider(int x, std::int32_t D, int W) {
    const int d = DividerX(D, W);
    return x > d - 3 && x < d + 3;
}

std::int32_t DividerFromX(int x, int W) {
    if (W <= 0) return 0;
    // W / 2 rounds to the nearest share: x = 128 in W = 320 gives 4000.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(x) * 10000 + W / 2) / W);
}
