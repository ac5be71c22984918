// The real clock's local time and offset, which it works out from the zone's
// rules kept in memory, against the C library's local time, also after the
// zone changed under the running program; the stopped clock of the tools.
#include "platform/system_clock.h"
#include "platform/zone_offset_cache.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

class ZoneGuard {
public:
    ZoneGuard() : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {}
    ~ZoneGuard() {
        if (had_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }
    static void Set(const char* zone) {
        qputenv("TZ", zone);
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};

// The clock's fields at the same instant as the C library's, up to the
// second that may pass between the two readings.
void ExpectMatchesLibrary(const SystemClock& clock) {
    const QDateTime before = QDateTime::currentDateTime();
    const std::int64_t local = clock.LocalSeconds();
    const int bias = clock.CurrentBiasMinutes();
    const std::int64_t utc = clock.UtcSeconds();
    const QDateTime after = QDateTime::currentDateTime();
    const auto fields = [](const QDateTime& d) {
        return civil::ToSeconds(d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                                d.time().minute(), d.time().second());
    };
    EXPECT_GE(local, fields(before));
    EXPECT_LE(local, fields(after));
    EXPECT_EQ(bias, -after.offsetFromUtc() / 60);
    EXPECT_NEAR(double(utc), double(local + bias * 60), 1.0);
}

}  // namespace

TEST(RealClock, FollowsTheZoneAndItsChanges) {
    ZoneGuard guard;
    for (const char* zone : {"Asia/Tokyo", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        SCOPED_TRACE(zone);
        ZoneGuard::Set(zone);
        const auto clock = MakeRealClock();
        ExpectMatchesLibrary(*clock);
    }
    // A zone change under a running clock shows once the watch tells it.
    ZoneGuard::Set("Asia/Tokyo");
    const auto clock = MakeRealClock();
    EXPECT_EQ(clock->CurrentBiasMinutes(), -540);
    ZoneGuard::Set("Asia/Kolkata");
    clock->ZoneChanged();
    EXPECT_EQ(clock->CurrentBiasMinutes(), -330);
    ExpectMatchesLibrary(*clock);
}

// A stopped clock (the tools' --at) stays at its moment while real time
// passes, with the zone's offset of that moment, daylight saving or not.
TEST(StoppedClock, StaysAtItsMomentWithThatMomentsOffset) {
    ZoneGuard guard;
    ZoneGuard::Set("America/New_York");
    const std::int64_t winter = civil::ToSeconds(2026, 1, 15, 12, 0, 0);
    const std::int64_t summer = civil::ToSeconds(2026, 7, 15, 12, 0, 0);
    const auto clock = MakeStoppedClock(summer);
    const std::int64_t start = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == start) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(clock->LocalSeconds(), summer);
    EXPECT_EQ(clock->LocalTime().wMilliseconds, 0);
    EXPECT_EQ(clock->LocalTime().wDayOfWeek, 3);  // a Wednesday
    EXPECT_EQ(clock->CurrentBiasMinutes(), 240);
    EXPECT_EQ(clock->UtcSeconds(), summer + 240 * 60);
    EXPECT_EQ(MakeStoppedClock(winter)->CurrentBiasMinutes(), 300);
    EXPECT_EQ(MakeStoppedClock(winter)->UtcSeconds(), winter + 300 * 60);
}

// The remembered offset is the zone's own at every instant, on either side of
// a transition, when time runs on and when the computer's clock is set back.
TEST(ZoneOffsetCache, AgreesWithTheZoneAcrossTransitions) {
    const auto utc = [](int y, int mo, int d, int h, int mi, int s, int ms = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc()).toMSecsSinceEpoch();
    };
    for (const char* id : {"Europe/Berlin", "Australia/Lord_Howe", "Asia/Tokyo", "UTC"}) {
        SCOPED_TRACE(id);
        const QTimeZone zone(id);
        ASSERT_TRUE(zone.isValid());
        ZoneOffsetCache cache;
        cache.Reset(zone);
        const std::int64_t instants[] = {
            // Berlin's spring and autumn changes, each a millisecond either side.
            utc(2026, 3, 29, 0, 59, 59, 999), utc(2026, 3, 29, 1, 0, 0), utc(2026, 6, 1, 12, 0, 0),
            utc(2026, 10, 25, 0, 59, 59, 999), utc(2026, 10, 25, 1, 0, 0),
            // Lord Howe's half-hour change, then the clock set back a year.
            utc(2026, 4, 4, 14, 59, 59, 999), utc(2026, 4, 4, 15, 0, 0), utc(2025, 1, 1, 0, 0, 0),
            utc(2026, 3, 29, 1, 0, 0), utc(2026, 3, 29, 0, 59, 59, 999)};
        for (const std::int64_t ms : instants)
            EXPECT_EQ(cache.OffsetAt(ms), zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())))
                << QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODateWithMs).toStdString();
    }
}

// A clock started at a chosen time moves forward to a later time and runs on
// from there; it never moves back, and the real and stopped clocks stay put.
TEST(ShiftedClock, SkipsForwardOnly) {
    const std::int64_t start = civil::ToSeconds(2026, 1, 5, 10, 0, 0);
    const auto clock = MakeShiftedClock(start);
    EXPECT_TRUE(clock->SkipForwardTo(start + 80));
    EXPECT_GE(clock->LocalSeconds(), start + 80);
    EXPECT_LE(clock->LocalSeconds(), start + 81);
    EXPECT_FALSE(clock->SkipForwardTo(start + 10));
    EXPECT_GE(clock->LocalSeconds(), start + 80);
    EXPECT_EQ(clock->UtcSeconds(), clock->LocalSeconds() + clock->CurrentBiasMinutes() * 60);

    const auto stopped = MakeStoppedClock(start);
    EXPECT_FALSE(stopped->SkipForwardTo(start + 80));
    EXPECT_EQ(stopped->LocalSeconds(), start);
    const auto real = MakeRealClock();
    const std::int64_t now = real->LocalSeconds();
    EXPECT_FALSE(real->SkipForwardTo(now + 3600));
    EXPECT_LT(real->LocalSeconds(), now + 60);
}
