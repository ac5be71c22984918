// The zone database built from the system's tz data: its records against an
// independent reading of the same data by the C library.
#include "platform/prefetched_zones.h"
#include "platform/system_zones.h"
#include "zone/system_zone_table.h"
#include "zone/zone_time.h"
#include "zone_fakes.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

constexpr int kYear = 2026;

// Minutes east of UTC of a tz zone at a UTC moment, from the C library.
int LibcOffset(const QString& ianaId, std::int64_t utc) {
    const QByteArray old = qgetenv("TZ");
    setenv("TZ", ianaId.toLatin1().constData(), 1);
    tzset();
    const time_t t = static_cast<time_t>(utc);
    struct tm tm {};
    localtime_r(&t, &tm);
    if (old.isNull()) unsetenv("TZ"); else setenv("TZ", old.constData(), 1);
    tzset();
    return static_cast<int>(tm.tm_gmtoff / 60);
}

const std::vector<SystemZone>& RealZones() {
    static const std::vector<SystemZone> zones = MakeSystemZones()->Zones(kYear);
    return zones;
}

const SystemZone* Find(const char* key) {
    for (const SystemZone& z : RealZones())
        if (z.KeyName == QLatin1String(key)) return &z;
    return nullptr;
}

TEST(SystemZones, RecordsAreStableUniqueAndNamed) {
    const auto& zones = RealZones();
    ASSERT_GE(zones.size(), 100u);
    ASSERT_LE(zones.size(), 180u);
    const auto again = MakeSystemZones()->Zones(kYear);
    ASSERT_EQ(again.size(), zones.size());
    QSet<QString> keys;
    const QRegularExpression display(QStringLiteral("^\\(UTC[+-]\\d\\d:\\d\\d\\) \\S"));
    for (std::size_t i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(again[i].KeyName, zones[i].KeyName);
        EXPECT_FALSE(keys.contains(zones[i].KeyName)) << zones[i].KeyName.toStdString();
        keys.insert(zones[i].KeyName);
        EXPECT_LE(zones[i].KeyName.size(), 63);
        EXPECT_LE(zones[i].DisplayName.size(), 63);
        EXPECT_LE(zones[i].Rules.StandardName.size(), 31);
        EXPECT_TRUE(display.match(zones[i].DisplayName).hasMatch()) << zones[i].DisplayName.toStdString();
    }
    // The default world-clock entries and the usual computer zones are there.
    for (const char* key : {"Tokyo Standard Time", "GMT Standard Time", "China Standard Time", "Eastern Standard Time",
                            "UTC", "India Standard Time", "Greenland Standard Time"})
        EXPECT_TRUE(Find(key)) << key;
}

// A source that leaves the names for later gives the same records without
// them, and each name made later is the one made at once.
TEST(SystemZones, NamesLeftForLaterAreTheSame) {
    const auto& named = RealZones();
    const auto later = MakeSystemZones(ZoneNames::WhenShown)->Zones(kYear);
    ASSERT_EQ(later.size(), named.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        EXPECT_TRUE(later[i].DisplayName.isEmpty());
        EXPECT_EQ(later[i].KeyName, named[i].KeyName);
        EXPECT_EQ(later[i].Rules, named[i].Rules);
        EXPECT_EQ(ZoneDisplayName(later[i], kYear), named[i].DisplayName) << named[i].KeyName.toStdString();
        EXPECT_EQ(ZoneDisplayName(named[i], kYear), named[i].DisplayName);
    }
}

TEST(SystemZones, KnownRuleRecords) {
    const SystemZone* tokyo = Find("Tokyo Standard Time");
    ASSERT_TRUE(tokyo);
    EXPECT_EQ(tokyo->Rules.Bias, -540);
    EXPECT_EQ(tokyo->Rules.DaylightDate, kZeroRuleDate);
    EXPECT_TRUE(tokyo->DisplayName.startsWith(QStringLiteral("(UTC+09:00) 日本標準時")));

    const SystemZone* london = Find("GMT Standard Time");
    ASSERT_TRUE(london);
    EXPECT_EQ(london->Rules.Bias, 0);
    EXPECT_EQ(london->Rules.DaylightBias, -60);
    EXPECT_EQ(london->Rules.DaylightDate, Rule(3, 5, 1));
    EXPECT_EQ(london->Rules.StandardDate, Rule(10, 5, 2));
    EXPECT_TRUE(london->rulesExact);

    const SystemZone* ny = Find("Eastern Standard Time");
    ASSERT_TRUE(ny);
    EXPECT_EQ(ny->Rules.Bias, 300);
    EXPECT_EQ(ny->Rules.DaylightDate, Rule(3, 2, 2));
    EXPECT_EQ(ny->Rules.StandardDate, Rule(11, 1, 2));
    EXPECT_TRUE(ny->DisplayName.startsWith(QStringLiteral("(UTC-05:00) ")));

    // Time taken back during Ramadan: the daylight period runs at a smaller offset.
    const SystemZone* morocco = Find("Morocco Standard Time");
    ASSERT_TRUE(morocco);
    EXPECT_EQ(morocco->Rules.Bias, -60);
    EXPECT_EQ(morocco->Rules.DaylightBias, 60);
    EXPECT_EQ(morocco->Rules.DaylightDate, Rule(2, 3, 3));
    EXPECT_EQ(morocco->Rules.StandardDate, Rule(3, 4, 2));

    // Daylight saving from a Friday: the closest record moves it to the
    // nearest Sunday of the month, and says so.
    const SystemZone* israel = Find("Israel Standard Time");
    ASSERT_TRUE(israel);
    EXPECT_FALSE(israel->rulesExact);
    EXPECT_EQ(israel->Rules.DaylightDate, Rule(3, 5, 2));   // Friday 27 March -> Sunday 29 March
    EXPECT_EQ(israel->Rules.StandardDate, Rule(10, 5, 2));  // Sunday 25 October

    const SystemZone* sydney = Find("AUS Eastern Standard Time");
    ASSERT_TRUE(sydney);
    EXPECT_EQ(sydney->Rules.DaylightDate, Rule(10, 1, 2));
    EXPECT_EQ(sydney->Rules.StandardDate, Rule(4, 1, 3));
}

TEST(SystemZones, TheComputersZoneIsFoundInTheTable) {
    const auto source = MakeSystemZones();
    SystemZoneTable t;
    LoadSystemZones(*source, *MakeRealClock(), 0, 0, t);
    ASSERT_FALSE(t.ComputerRules.StandardName.isEmpty());
    EXPECT_EQ(t.entries[static_cast<std::size_t>(t.ComputerZone)].KeyName, t.ComputerRules.StandardName);
}

// For every zone and each month of a rule year (2026 and the current one),
// the offset the world clock gives at noon UTC of the 15th is the tz
// database's. Zones whose year cannot be written as Sunday rules carry the
// closest record and may differ; they are listed in the test's output.
TEST(SystemZones, OffsetsMatchTheTzDatabase) {
    const int now = QDate::currentDate().year();
    for (const int year : now == kYear ? std::vector<int>{kYear} : std::vector<int>{kYear, now}) {
        SystemZoneTable table;
        table.entries = MakeSystemZones()->Zones(year);
        table.count = static_cast<int>(table.entries.size());
        for (int i = 0; i < kMaxSystemZones; ++i) table.SortedOrder[static_cast<std::size_t>(i)] = i;
        table.RuleYear = static_cast<std::int16_t>(year);
        table.ComputerBias = -540;  // the computer's own zone plays no part in the result

        QStringList closest;
        for (int e = 0; e < table.count; ++e) {
            const SystemZone& z = table.entries[static_cast<std::size_t>(e)];
            if (!z.rulesExact) closest << z.KeyName + QStringLiteral(" (") + z.IanaId + u')';
            ZoneEntry entry;
            entry.ZoneManual = 1;
            entry.ZoneListIndex = static_cast<std::int16_t>(e);
            for (int month = 1; month <= 12; ++month) {
                const std::int64_t utc = civil::ToSeconds(year, month, 15, 12);
                const std::int64_t base = utc - std::int64_t{table.ComputerBias} * 60;
                const int ours = static_cast<int>((ZoneLocalSeconds(table, entry, base) - utc) / 60);
                const int tz = LibcOffset(z.IanaId, utc);
                if (z.rulesExact)
                    EXPECT_EQ(ours, tz) << z.KeyName.toStdString() << " " << z.IanaId.toStdString() << " " << year
                                        << "-" << month;
                else if (ours != tz)
                    std::printf("closest record differs: %s %d-%02d: %d, tz %d\n", qPrintable(z.KeyName), year, month,
                                ours, tz);
            }
        }
        std::printf("zones with closest records in %d: %s\n", year, qPrintable(closest.join(QStringLiteral(", "))));
    }
}

}  // namespace

// The table built ahead on a thread is the one built directly, for its year;
// another year is answered directly. A source started only on request gives
// the same, asked before its start or after it.
TEST(SystemZones, PrefetchedTableIsTheDirectOne) {
    PrefetchedSystemZones prefetched(MakeSystemZones(), kYear);
    PrefetchedSystemZones onRequest(MakeSystemZones(), kYear, PrefetchedSystemZones::Prefetch::OnStart);
    PrefetchedSystemZones started(MakeSystemZones(), kYear, PrefetchedSystemZones::Prefetch::OnStart);
    started.Start();
    for (int year : {kYear, kYear - 7}) {
        const auto direct = MakeSystemZones()->Zones(year);
        for (PrefetchedSystemZones* source : {&prefetched, &onRequest, &started}) {
            const auto early = source->Zones(year);
            ASSERT_EQ(early.size(), direct.size()) << year;
            for (std::size_t i = 0; i < direct.size(); ++i) {
                EXPECT_EQ(early[i].KeyName, direct[i].KeyName);
                EXPECT_EQ(early[i].Rules.Bias, direct[i].Rules.Bias);
                EXPECT_EQ(early[i].Rules.DaylightDate.wMonth, direct[i].Rules.DaylightDate.wMonth);
            }
        }
    }
    onRequest.Start();  // after its table was made: nothing to start
    EXPECT_EQ(prefetched.Zones(kYear).size(), RealZones().size()) << "asked twice";
    EXPECT_EQ(onRequest.Zones(kYear).size(), RealZones().size()) << "asked after a late start";
}

// A zone's record found alone is the table's record of that zone; a name the
// table lacks has none.
TEST(SystemZones, AZoneFoundAloneIsTheTablesRecord) {
    const auto source = MakeSystemZones(ZoneNames::WhenShown);
    ASSERT_LT(RealZones().size(), static_cast<std::size_t>(kMaxSystemZones)) << "a zone alone cannot tell the cut-off";
    for (const SystemZone& z : RealZones()) {
        const std::optional<ZoneRules> rules = source->RulesOfZone(z.KeyName, kYear);
        ASSERT_TRUE(rules) << z.KeyName.toStdString();
        EXPECT_EQ(*rules, z.Rules) << z.KeyName.toStdString();
    }
    EXPECT_FALSE(source->RulesOfZone(QStringLiteral("Mars Standard Time"), kYear));
    EXPECT_FALSE(source->RulesOfZone(QString(), kYear));
    EXPECT_FALSE(source->RulesOfZone(QStringLiteral("Asia/Tokyo"), kYear)) << "a tz id is no key name";
}
