// The daylight-saving text of a zone.
#include "zone/daylight_info.h"

#include "zone/zone_rules.h"
#include "zone/zone_time.h"

namespace {

// Appends with the buffer's cut.
void Append(QString& text, const QString& piece) {
    text += piece;
    if (text.size() > kDaylightInfoCapacity - 1) text.truncate(kDaylightInfoCapacity - 1);
}

QString ShiftText(std::int32_t DaylightBias) {
    const std::int32_t x = -DaylightBias;
    const char sign = x > 0 ? '+' : x == 0 ? ' ' : '-';
    const std::int32_t a = x < 0 ? -x : x;
    return QStringLiteral("(%1%2:%3)").arg(QLatin1Char(sign)).arg(a / 60).arg(a % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString FormatDaylightInfo(const SystemZoneTable& table, const DaylightInfoInput& in, const LocaleFormat& format) {
    if (!in.systemZone) return QStringLiteral(" ");
    table.Ensure();
    ZoneRules rules;  // a zone outside the table has zero rules
    if (in.enumIndex >= 0 && in.enumIndex < table.count) rules = table.entries[static_cast<std::size_t>(in.enumIndex)].Rules;

    std::int64_t reference = in.utcNow;
    if (!(in.ZoneDisp & kZoneDispIgnoreAdjust)) reference += in.adjustOffset;
    const auto period = DaylightPeriod(rules, table.RuleYear, civil::FromSeconds(reference).wMonth);
    if (!period) return QStringLiteral("夏時間なし");

    QString text;
    Append(text, QStringLiteral("夏時間開始 : "));
    Append(text, format.ShortDate(period->start) + u' ' + format.Time(period->start, false) + u' ');
    Append(text, ShiftText(rules.DaylightBias));
    Append(text, QStringLiteral("\n夏時間終了 : "));
    Append(text, format.ShortDate(period->end) + u' ' + format.Time(period->end, false));

    // In effect strictly between the two switches. They are compared as
    // moments rather than as wall times: after the switch back the zone's
    // clock repeats an hour that lies before the end's wall time, and that
    // hour is standard time again.
    const std::int64_t utc = in.baseTime + std::int64_t{table.ComputerBias} * 60;
    const std::int64_t startUtc = civil::ToSeconds(period->start) + std::int64_t{rules.Bias + rules.StandardBias} * 60;
    const std::int64_t endUtc = civil::ToSeconds(period->end) + std::int64_t{rules.Bias + rules.DaylightBias} * 60;
    if (startUtc < utc && utc < endUtc) Append(text, QStringLiteral("\n[夏時間施行中]"));
    return text;
}
