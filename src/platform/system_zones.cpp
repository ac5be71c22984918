// The zone database on the system's tz data through QTimeZone: one record per
// Windows zone id, built from that id's default tz zone, with the rule record
// derived from the zone's real transitions in the rule year.
#include "platform/system_zones.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <mutex>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

namespace {

constexpr int kKeyNameMax = 63;
constexpr int kDisplayNameMax = 63;
constexpr int kStandardNameMax = 31;

// The zone and link names of the tz database's text form. The zone list Qt
// offers holds the current geographic names only, while the Windows mapping
// may know a zone under another name only ("America/Godthab" for
// "America/Nuuk", "Asia/Calcutta" for "Asia/Kolkata"); the links join them.
struct TzNames {
    QList<QByteArray> names;                  // zones and links
    QHash<QByteArray, QByteArray> targetOf;   // link -> zone
    QMultiHash<QByteArray, QByteArray> linksOf;  // zone -> its links
};

TzNames ReadTzNames() {
    TzNames tz;
    QString dir = qEnvironmentVariable("TZDIR");
    if (dir.isEmpty()) dir = QStringLiteral("/usr/share/zoneinfo");
    QFile file(dir + QStringLiteral("/tzdata.zi"));
    if (!file.open(QIODevice::ReadOnly)) return tz;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Most lines are rules and zone continuations: only "Z" and "L" name anything.
        if (line.size() < 2 || (line[0] != 'Z' && line[0] != 'L') || line[1] != ' ') continue;
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() >= 2 && parts[0] == "Z") {
            tz.names << parts[1];
        } else if (parts.size() >= 3 && parts[0] == "L") {
            tz.names << parts[2];
            tz.targetOf.insert(parts[2], parts[1]);
            tz.linksOf.insert(parts[1], parts[2]);
        }
    }
    return tz;
}

const TzNames& TzDatabase() {
    static const TzNames names = ReadTzNames();
    return names;
}

QList<QByteArray> TzDatabaseNames() { return TzDatabase().names; }

// The Windows id of a tz id, also when the mapping knows the zone under
// another of its names only.
QByteArray WindowsIdOf(const QByteArray& ianaId) {
    QByteArray win = QTimeZone::ianaIdToWindowsId(ianaId);
    if (!win.isEmpty()) return win;
    const TzNames& tz = TzDatabase();
    const QByteArray zone = tz.targetOf.value(ianaId, ianaId);
    QList<QByteArray> names{zone};
    names << tz.linksOf.values(zone);
    for (const QByteArray& name : names) {
        win = QTimeZone::ianaIdToWindowsId(name);
        if (!win.isEmpty()) return win;
    }
    // Plain "UTC" has no entry of its own in the mapping.
    if (zone == "UTC" || zone == "Etc/UTC") return "UTC";
    return {};
}

// Every tz id that may stand behind a Windows id. Besides the geographic
// zones, the fixed-offset Windows zones ("UTC-02", "Dateline Standard
// Time"...) come from the Etc zones, which are added by hand.
QList<QByteArray> FixedOffsetIds() {
    QList<QByteArray> ids{"Etc/UTC", "Etc/GMT"};
    for (int h = 1; h <= 14; ++h) {
        ids << "Etc/GMT-" + QByteArray::number(h);
        if (h <= 12) ids << "Etc/GMT+" + QByteArray::number(h);
    }
    return ids;
}

QList<QByteArray> CandidateIanaIds() {
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    ids << TzDatabaseNames();
    ids << FixedOffsetIds();
    return ids;
}

// The Windows ids the system can serve, in byte order (stable between runs).
QList<QByteArray> WindowsIds() {
    QSet<QByteArray> seen;
    // The tz ids of a Windows id found are not asked about again: each tz id
    // belongs to one Windows id, and the look-up goes through the whole
    // mapping for every id it does not know.
    QSet<QByteArray> mapped;
    const QList<QByteArray> candidates = CandidateIanaIds();
    for (const QByteArray& iana : QSet<QByteArray>(candidates.begin(), candidates.end())) {
        if (mapped.contains(iana)) continue;
        const QByteArray win = QTimeZone::ianaIdToWindowsId(iana);
        if (win.isEmpty() || seen.contains(win)) continue;
        seen.insert(win);
        for (const QByteArray& id : QTimeZone::windowsIdToIanaIds(win)) mapped.insert(id);
    }
    QList<QByteArray> list(seen.begin(), seen.end());
    std::sort(list.begin(), list.end());
    return list;
}

// The tz zone a Windows id is built from: its default zone, else the first
// zone of its list that the system has.
QTimeZone ZoneFor(const QByteArray& windowsId) {
    const QByteArray def = QTimeZone::windowsIdToDefaultIanaId(windowsId);
    if (!def.isEmpty()) {
        QTimeZone zone(def);
        if (zone.isValid()) return zone;
    }
    for (const QByteArray& id : QTimeZone::windowsIdToIanaIds(windowsId)) {
        QTimeZone zone(id);
        if (zone.isValid()) return zone;
    }
    return {};
}

civil::SystemTime WallFields(std::int64_t seconds) { return civil::FromSeconds(seconds); }

std::int64_t UtcSeconds(int year, int month, int day) { return civil::ToSeconds(year, month, day); }

// A transition as seen on the wall clock that was in effect before it.
struct Transition {
    std::int64_t atUtc = 0;      // seconds since 1970, UTC
    int offsetBefore = 0;        // seconds east of UTC
    int offsetAfter = 0;
    civil::SystemTime wallBefore;  // local time of the switch on the old clock
};

std::vector<Transition> TransitionsInYear(const QTimeZone& zone, int year) {
    std::vector<Transition> out;
    const QDateTime from = QDateTime::fromSecsSinceEpoch(UtcSeconds(year, 1, 1), QTimeZone::utc());
    const QDateTime to = QDateTime::fromSecsSinceEpoch(UtcSeconds(year + 1, 1, 1) - 1, QTimeZone::utc());
    int previous = zone.offsetFromUtc(from);
    for (const QTimeZone::OffsetData& d : zone.transitions(from, to)) {
        const std::int64_t at = d.atUtc.toSecsSinceEpoch();
        if (at < UtcSeconds(year, 1, 1) || at >= UtcSeconds(year + 1, 1, 1)) continue;
        // Transitions that only rename the zone's time are no switch of the clock.
        if (d.offsetFromUtc == previous) continue;
        Transition t;
        t.atUtc = at;
        t.offsetBefore = previous;
        t.offsetAfter = d.offsetFromUtc;
        t.wallBefore = WallFields(at + previous);
        out.push_back(t);
        previous = d.offsetFromUtc;
    }
    return out;
}

bool IsLastSundayOfMonth(const civil::SystemTime& d) {
    return d.wDay + 7 > civil::DaysInMonth(d.wYear, d.wMonth);
}

// Writes a wall-clock moment as a Sunday-occurrence rule. A moment that is
// not on a Sunday moves to the nearest Sunday of the same month (the record
// cannot say anything else), keeping its time of day; `exact` turns false.
// A fourth Sunday that is also the month's last becomes "last" when the same
// switch in `neighbour` (the next year's) falls on a last Sunday too, so the
// rule also holds for the years around the rule year.
civil::SystemTime SundayRule(civil::SystemTime wall, const civil::SystemTime* neighbour, bool& exact) {
    if (wall.wDayOfWeek != 0) {
        exact = false;
        const int back = wall.wDayOfWeek;        // days to the Sunday before
        const int forward = 7 - wall.wDayOfWeek; // days to the Sunday after
        const int days = civil::DaysInMonth(wall.wYear, wall.wMonth);
        const bool canBack = wall.wDay - back >= 1;
        const bool canForward = wall.wDay + forward <= days;
        if (canBack && (!canForward || back <= forward))
            wall.wDay -= back;
        else
            wall.wDay += forward;
        wall.wDayOfWeek = 0;
    }
    civil::SystemTime rule = kZeroRuleDate;
    rule.wMonth = wall.wMonth;
    rule.wDayOfWeek = 0;
    rule.wDay = (wall.wDay - 1) / 7 + 1;
    if (rule.wDay == 4 && IsLastSundayOfMonth(wall) && neighbour && neighbour->wMonth == wall.wMonth &&
        neighbour->wDayOfWeek == 0 && IsLastSundayOfMonth(*neighbour))
        rule.wDay = 5;
    rule.wHour = wall.wHour;
    rule.wMinute = wall.wMinute;
    rule.wSecond = wall.wSecond;
    return rule;
}

// Derives the rule record of `zone` for `year` from its transitions.
//
// The exact case is a year with two switches between two offsets, both on
// Sundays, ending on the offset it began with. Any other year gets the
// closest record:
//  - the standard offset is the one the tz data calls standard time (the
//    smaller of the two where it calls neither or both so);
//  - with one switch only (a zone that changed its offset for good) the
//    offset held for the longer part of the year is the standard offset and
//    there is no daylight saving;
//  - with more switches, daylight saving runs from the first switch away from
//    standard time to the last switch back (the other way round where the
//    year begins in daylight saving), at the offset held longest in between;
//  - a switch on another weekday moves to the nearest Sunday of its month.
void DeriveRules(const QTimeZone& zone, int year, ZoneRules& rules, bool& exact) {
    exact = true;
    rules.StandardDate = kZeroRuleDate;
    rules.DaylightDate = kZeroRuleDate;
    rules.StandardBias = 0;
    rules.DaylightBias = 0;

    const std::int64_t yearStart = UtcSeconds(year, 1, 1);
    const std::int64_t yearEnd = UtcSeconds(year + 1, 1, 1);
    const QDateTime startDt = QDateTime::fromSecsSinceEpoch(yearStart, QTimeZone::utc());
    const int firstOffset = zone.offsetFromUtc(startDt);
    const std::vector<Transition> ts = TransitionsInYear(zone, year);

    // Seconds of the year spent at each offset, and whether the tz data calls
    // that time daylight saving.
    struct Span { int offset; std::int64_t seconds; bool daylight; };
    std::vector<Span> spans;
    auto addSpan = [&](int offset, std::int64_t from, std::int64_t to) {
        const QDateTime mid = QDateTime::fromSecsSinceEpoch(from + (to - from) / 2, QTimeZone::utc());
        const bool dst = zone.isDaylightTime(mid);
        for (Span& s : spans)
            if (s.offset == offset) { s.seconds += to - from; s.daylight = s.daylight || dst; return; }
        spans.push_back({offset, to - from, dst});
    };
    {
        std::int64_t from = yearStart;
        int offset = firstOffset;
        for (const Transition& t : ts) { addSpan(offset, from, t.atUtc); from = t.atUtc; offset = t.offsetAfter; }
        addSpan(offset, from, yearEnd);
    }

    if (ts.empty()) {
        rules.Bias = -firstOffset / 60;
        return;
    }
    exact = ts.size() == 2 && spans.size() == 2 && ts.back().offsetAfter == firstOffset;

    if (ts.size() == 1 || spans.size() < 2) {
        const Span& longest = *std::max_element(spans.begin(), spans.end(),
                                                [](const Span& a, const Span& b) { return a.seconds < b.seconds; });
        rules.Bias = -longest.offset / 60;
        exact = false;
        return;
    }

    // The standard offset.
    int standard = 0;
    const int standardCount = static_cast<int>(std::count_if(spans.begin(), spans.end(), [](const Span& s) { return !s.daylight; }));
    if (standardCount == 1) {
        standard = std::find_if(spans.begin(), spans.end(), [](const Span& s) { return !s.daylight; })->offset;
    } else {
        standard = std::min_element(spans.begin(), spans.end(),
                                    [](const Span& a, const Span& b) { return a.offset < b.offset; })->offset;
    }
    int daylight = 0;
    std::int64_t daylightSeconds = -1;
    for (const Span& s : spans)
        if (s.offset != standard && s.seconds > daylightSeconds) { daylight = s.offset; daylightSeconds = s.seconds; }

    // The switches away from and back to standard time that bound the period.
    const Transition* toDaylight = nullptr;
    const Transition* toStandard = nullptr;
    const bool beginsInDaylight = firstOffset != standard;
    for (const Transition& t : ts) {
        const bool leaves = t.offsetBefore == standard;
        const bool enters = t.offsetAfter == standard;
        if (!beginsInDaylight) {
            if (leaves && !toDaylight) toDaylight = &t;
            if (enters) toStandard = &t;
        } else {
            if (enters && !toStandard) toStandard = &t;
            if (leaves) toDaylight = &t;
        }
    }
    rules.Bias = -standard / 60;
    if (!toDaylight || !toStandard) {
        // The year never returns to where it began: no period to write.
        exact = false;
        return;
    }

    // The same switches a year later, for the choice between "fourth" and "last".
    civil::SystemTime nextDaylight{}, nextStandard{};
    const civil::SystemTime* nd = nullptr;
    const civil::SystemTime* ns = nullptr;
    for (const Transition& t : TransitionsInYear(zone, year + 1)) {
        if (!nd && t.offsetBefore == standard && t.wallBefore.wMonth == toDaylight->wallBefore.wMonth) { nextDaylight = t.wallBefore; nd = &nextDaylight; }
        if (!ns && t.offsetAfter == standard && t.wallBefore.wMonth == toStandard->wallBefore.wMonth) { nextStandard = t.wallBefore; ns = &nextStandard; }
    }
    rules.DaylightDate = SundayRule(toDaylight->wallBefore, nd, exact);
    rules.StandardDate = SundayRule(toStandard->wallBefore, ns, exact);
    rules.DaylightBias = -(daylight - standard) / 60;
}

QString OffsetText(int offsetSeconds) {
    const int minutes = offsetSeconds / 60;
    const int a = minutes < 0 ? -minutes : minutes;
    return QStringLiteral("(UTC%1%2:%3) ")
        .arg(QChar(minutes < 0 ? u'-' : u'+'))
        .arg(a / 60, 2, 10, QLatin1Char('0'))
        .arg(a % 60, 2, 10, QLatin1Char('0'));
}

// The Japanese names of the locale data.
const icu::TimeZoneNames* JapaneseNames() {
    static const std::unique_ptr<icu::TimeZoneNames> names = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::TimeZoneNames> n(icu::TimeZoneNames::createInstance(icu::Locale::getJapanese(), status));
        if (U_FAILURE(status)) n.reset();
        return n;
    }();
    return names.get();
}

QString FromIcu(const icu::UnicodeString& s) {
    if (s.isBogus()) return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.getBuffer()), s.length());
}

// The zone's Japanese name from the system's locale data: the name of its
// standard time with its city ("アメリカ中部標準時 (シカゴ)"), since one name
// often covers several zones. Where the locale data has a city but no name
// of its own, the city alone; where it has neither (the fixed-offset zones),
// the name the locale data composes ("GMT-12:00"). The names are asked of the locale data
// directly: that is many times faster than a QTimeZone display name, which
// searches the locale data's whole zone list for every zone.
QString JapaneseName(const QTimeZone& zone, std::int64_t at) {
    QString name, city;
    if (const icu::TimeZoneNames* names = JapaneseNames()) {
        const icu::UnicodeString id = icu::UnicodeString::fromUTF8(zone.id().constData());
        icu::UnicodeString text;
        names->getDisplayName(id, UTZNM_LONG_STANDARD, static_cast<UDate>(at) * 1000.0, text);
        name = FromIcu(text);
        text.setToBogus();
        names->getExemplarLocationName(id, text);
        city = FromIcu(text);
    }
    if (name.isEmpty() && city.isEmpty()) {
        const std::unique_ptr<icu::TimeZone> tz(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.id().constData())));
        icu::UnicodeString text;
        if (tz) tz->getDisplayName(false, icu::TimeZone::LONG, icu::Locale::getJapanese(), text);
        return FromIcu(text);
    }
    if (name.isEmpty()) return city;
    if (city.isEmpty() || name.contains(city)) return name;
    return name + QStringLiteral(" (") + city + u')';
}

QString MakeDisplayName(const QTimeZone& zone, const ZoneRules& rules, int year) {
    return (OffsetText(-rules.Bias * 60) + JapaneseName(zone, UtcSeconds(year, 1, 15))).left(kDisplayNameMax);
}

SystemZone MakeZone(const QByteArray& windowsId, const QTimeZone& zone, int year, ZoneNames names) {
    SystemZone z;
    z.KeyName = QString::fromLatin1(windowsId).left(kKeyNameMax);
    z.IanaId = QString::fromLatin1(zone.id());
    if (!zone.isValid()) return z;
    DeriveRules(zone, year, z.Rules, z.rulesExact);
    // The key name serves as the name of standard time too: it identifies the
    // zone uniquely, which finding the computer's zone relies on.
    z.Rules.StandardName = z.KeyName.left(kStandardNameMax);
    if (names == ZoneNames::Now) z.DisplayName = MakeDisplayName(zone, z.Rules, year);
    return z;
}

class QtSystemZones : public SystemZones {
public:
    explicit QtSystemZones(ZoneNames names) : names_(names) {}

    std::vector<SystemZone> Zones(int ruleYear) const override {
        std::vector<SystemZone> out;
        for (const QByteArray& win : WindowsIds()) {
            if (static_cast<int>(out.size()) >= kMaxSystemZones) break;
            const QTimeZone zone = ZoneFor(win);
            if (!zone.isValid()) continue;
            out.push_back(MakeZone(win, zone, ruleYear, names_));
        }
        return out;
    }

    // Zones() holds a Windows id when one of the tz ids the mapping gives for
    // it is a candidate that maps back to it (each tz id belongs to one
    // Windows id), and the system has its zone. Only the id's own few tz ids
    // are asked about: the mapping's look-up of every candidate is most of
    // the cost of the whole table. The mapping knows fewer Windows ids than
    // the table's kMaxSystemZones, so none is cut off.
    std::optional<::ZoneRules> RulesOfZone(const QString& keyName, int ruleYear) const override {
        // A name at the length limit may stand for several cut ids.
        if (keyName.isEmpty() || keyName.size() >= kKeyNameMax) return SystemZones::RulesOfZone(keyName, ruleYear);
        const QByteArray win = keyName.toLatin1();
        if (QString::fromLatin1(win) != keyName) return std::nullopt;
        const QList<QByteArray> own = QTimeZone::windowsIdToIanaIds(win);
        if (own.isEmpty()) return std::nullopt;
        // The candidates of CandidateIanaIds(), the tz database's text form
        // (slow to read, and kept once read) only where the others have none.
        const auto listedIn = [&](const QList<QByteArray>& candidates) {
            const QSet<QByteArray> known(candidates.begin(), candidates.end());
            return std::any_of(own.begin(), own.end(), [&](const QByteArray& iana) {
                return known.contains(iana) && QTimeZone::ianaIdToWindowsId(iana) == win;
            });
        };
        if (!listedIn(AvailableIds()) && !listedIn(TzDatabaseNames())) return std::nullopt;
        const QTimeZone zone = ZoneFor(win);
        if (!zone.isValid()) return std::nullopt;
        return MakeZone(win, zone, ruleYear, ZoneNames::WhenShown).Rules;
    }

    bool ComputerRules(int ruleYear, ::ZoneRules& out) const override {
        const QTimeZone system = QTimeZone::systemTimeZone();
        if (!system.isValid()) return false;
        const QByteArray win = WindowsIdOf(system.id());
        SystemZone z = MakeZone(win, system, ruleYear, ZoneNames::WhenShown);
        out = z.Rules;
        if (win.isEmpty()) out.StandardName = QString::fromLatin1(system.id()).left(kStandardNameMax);
        return true;
    }

private:
    // The system's zone list and the fixed-offset zones, read once for the
    // few zones a start asks for one by one.
    const QList<QByteArray>& AvailableIds() const {
        std::call_once(availableRead_, [this] { available_ = QTimeZone::availableTimeZoneIds() << FixedOffsetIds(); });
        return available_;
    }

    ZoneNames names_;
    mutable std::once_flag availableRead_;
    mutable QList<QByteArray> available_;
};

}  // namespace

std::optional<ZoneRules> SystemZones::RulesOfZone(const QString& keyName, int ruleYear) const {
    std::optional<ZoneRules> found;
    for (SystemZone& z : Zones(ruleYear)) {
        if (z.KeyName != keyName) continue;
        // Of two zones with one name, which one an entry follows depends on
        // the table's order: that is no answer for one zone.
        if (found) return std::nullopt;
        found = std::move(z.Rules);
    }
    return found;
}

std::unique_ptr<SystemZones> MakeSystemZones(ZoneNames names) { return std::make_unique<QtSystemZones>(names); }

QString ZoneDisplayName(const SystemZone& zone, int ruleYear) {
    if (!zone.DisplayName.isEmpty() || zone.IanaId.isEmpty()) return zone.DisplayName;
    const QTimeZone tz(zone.IanaId.toLatin1());
    return tz.isValid() ? MakeDisplayName(tz, zone.Rules, ruleYear) : QString();
}
