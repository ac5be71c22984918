// Day calendar page painting.
#include "calendar/ui/day_calendar_paint.h"

#include "app/ui/dialog_helpers.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

namespace {

// Type above this pixel size is drawn from outlines rather than from the
// glyph cache, and so misses the emboldening a face without bold gets there.
constexpr int kLargestCachedGlyph = 64;

QRect R(const DayCalendarRect& r) { return {r.x, r.y, r.w, r.h}; }

// One line of text with its baseline at `base`; a bold text of a face that
// has no bold is filled and outlined with `outline` (0: drawn plainly).
void DrawAt(QPainter& p, QPoint base, const QString& text, const QFont& font, double outline) {
    if (outline <= 0) {
        p.drawText(base, text);
        return;
    }
    QPainterPath path;
    path.addText(base, font, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor c = p.pen().color();
    p.setPen(QPen(c, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(path);
    p.restore();
}

// A line centred in `box` both ways.
void DrawCentred(QPainter& p, const QRect& box, const QString& text, const QFont& font, double outline) {
    if (outline <= 0) {
        p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
        return;
    }
    const QFontMetrics m(font);
    const int x = box.left() + (box.width() - m.horizontalAdvance(text)) / 2;
    const int y = box.top() + (box.height() - m.ascent() - m.descent()) / 2 + m.ascent();
    DrawAt(p, QPoint(x, y), text, font, outline);
}

// Lines of `text` one under the other, each centred, starting at the top of
// `box`, `lineHeight` apart.
void DrawLines(QPainter& p, const QRect& box, const QString& text, int lineHeight, const QFont& font, double outline) {
    const QStringList lines = text.split(u'\n');
    int y = box.top();
    for (const QString& line : lines) {
        if (y >= box.bottom() + 1) break;
        if (!line.isEmpty()) DrawCentred(p, QRect(box.left(), y, box.width(), lineHeight), line, font, outline);
        y += lineHeight;
    }
}

bool HasBoldStyle(const QFont& f) {
    const QString family = QFontInfo(f).family();
    for (const QString& style : QFontDatabase::styles(family))
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold) return true;
    return false;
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
    const bool hasBold = HasBoldStyle(f.bigDay);
    auto outline = [hasBold](const QFont& font) {
        return hasBold || font.pixelSize() <= kLargestCachedGlyph ? 0.0 : font.pixelSize() / 24.0;
    };
    f.headerOutline = outline(f.header);
    f.bigDayOutline = outline(f.bigDay);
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
    DrawLines(p, R(l.header), c.texts.header, l.unit, fonts.header, fonts.headerOutline);

    // The big day stands on the bottom edge of its box, centred across it.
    p.setFont(fonts.bigDay);
    p.setPen(dayColor);
    const QRect day = R(l.bigDay);
    const QFontMetrics dm(fonts.bigDay);
    const QPoint base(day.left() + (day.width() - dm.horizontalAdvance(c.texts.day)) / 2, day.bottom() + 1 - dm.descent());
    p.save();
    p.setClipRect(day);
    DrawAt(p, base, c.texts.day, fonts.bigDay, fonts.bigDayOutline);
    p.restore();

    p.setFont(fonts.info);
    p.setPen(c.colors.text);
    const QRect dist = R(l.distance);
    const int lines = static_cast<int>(c.texts.distance.count(u'\n')) + 1;
    const int lineHeight = std::min(l.unit, dist.height() / lines);
    DrawLines(p, dist.adjusted(0, (dist.height() - lineHeight * lines) / 2, 0, 0), c.texts.distance, lineHeight,
              fonts.info, 0);

    p.setFont(fonts.header);
    p.setPen(dayColor);
    DrawCentred(p, R(l.weekday), c.texts.weekday, fonts.header, fonts.headerOutline);

    p.setFont(fonts.info);
    p.setPen(c.colors.text);
    const QFontMetrics im(fonts.info);
    DrawLines(p, R(l.info).adjusted(0, 2, 0, 0), c.texts.info, std::max(im.height(), l.infoFontHeight), fonts.info, 0);
}
