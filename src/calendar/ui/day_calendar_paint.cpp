// Day calendar page painting.
#include "calendar/ui/day_calendar_paint.h"

#include "app/ui/dialog_helpers.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

namespace {

QRect R(const DayCalendarRect& r) { return {r.x, r.y, r.w, r.h}; }

// Lines of `text` one under the other, each centred, starting at the top of
// `box`, `lineHeight` apart.
void DrawLines(QPainter& p, const QRect& box, const QString& text, int lineHeight) {
    const QStringList lines = text.split(u'\n');
    int y = box.top();
    for (const QString& line : lines) {
        if (y >= box.bottom() + 1) break;
        if (!line.isEmpty()) p.drawText(QRect(box.left(), y, box.width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, line);
        y += lineHeight;
    }
}

}  // namespace

QColor DayCalendarDayColor(const DayCalendarColors& c, int dayOfWeek, bool holiday) {
    if (holiday || dayOfWeek == 0) return c.sunday;
    if (dayOfWeek == 6) return c.saturday;
    return c.weekday;
}

DayCalendarFonts MakeDayCalendarFonts(const DayCalendarLayout& l, const QString& face, bool italic) {
    const QFont base;
    // The heights are cell heights (ascent and descent together), as a line
    // of the page is tall; the face's em size is worked out from its metrics.
    // Smaller pages still get a readable minimum.
    auto cell = [&](int height, int weight) {
        height = std::max(height, 6);
        QFont f = DeriveFont(base, height, weight, italic, false, face);
        const int metric = QFontMetrics(f).height();
        if (metric > height) f.setPixelSize(std::max(6, height * height / metric));
        return f;
    };
    DayCalendarFonts f;
    f.header = cell(l.headerFontHeight, 700);
    f.bigDay = cell(l.bigDayFontHeight, 700);
    f.bigDay.setStyleStrategy(QFont::PreferAntialias);
    f.info = cell(l.infoFontHeight, 400);
    // A face without a bold style is emboldened by the glyph cache, which
    // large type bypasses: the big day then gets an outline of its own.
    const QString family = QFontInfo(f.bigDay).family();
    bool hasBold = false;
    for (const QString& style : QFontDatabase::styles(family))
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold) hasBold = true;
    f.bigDayOutline = hasBold ? 0.0 : f.bigDay.pixelSize() / 24.0;
    return f;
}

void PaintDayCalendarPage(QPainter& p, QSize size, const DayCalendarLayout& l, const DayCalendarFonts& fonts,
                          const DayCalendarPageContent& c) {
    const QRect all(QPoint(0, 0), size);
    if (c.clearBackground) {
        const auto mode = p.compositionMode();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(all, Qt::transparent);
        p.setCompositionMode(mode);
    } else {
        p.fillRect(all, c.background);
    }
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor dayColor = DayCalendarDayColor(c.colors, c.dayOfWeek, HolidayRuleIndex(c.texts.holidayMark) >= 0);

    p.setFont(fonts.header);
    p.setPen(c.colors.text);
    DrawLines(p, R(l.header), c.texts.header, l.unit);

    // The big day stands on the bottom edge of its box, centred across it.
    p.setFont(fonts.bigDay);
    p.setPen(dayColor);
    const QRect day = R(l.bigDay);
    const QFontMetrics dm(fonts.bigDay);
    const int width = dm.horizontalAdvance(c.texts.day);
    const QPoint base(day.left() + (day.width() - width) / 2, day.bottom() + 1 - dm.descent());
    p.save();
    p.setClipRect(day);
    if (fonts.bigDayOutline > 0) {
        QPainterPath path;
        path.addText(base, fonts.bigDay, c.texts.day);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(dayColor, fonts.bigDayOutline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(dayColor);
        p.drawPath(path);
    } else {
        p.drawText(base, c.texts.day);
    }
    p.restore();

    p.setFont(fonts.info);
    p.setPen(c.colors.text);
    const QRect dist = R(l.distance);
    const int lines = static_cast<int>(c.texts.distance.count(u'\n')) + 1;
    const int lineHeight = lines > 0 ? std::min(l.unit, dist.height() / lines) : l.unit;
    DrawLines(p, dist.adjusted(0, (dist.height() - lineHeight * lines) / 2, 0, 0), c.texts.distance, lineHeight);

    p.setFont(fonts.header);
    p.setPen(dayColor);
    p.drawText(R(l.weekday), Qt::AlignCenter, c.texts.weekday);

    p.setFont(fonts.info);
    p.setPen(c.colors.text);
    const QFontMetrics im(fonts.info);
    DrawLines(p, R(l.info).adjusted(0, 2, 0, 0), c.texts.info, std::max(im.height(), l.infoFontHeight));
}
