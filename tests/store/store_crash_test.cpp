// A save cut short at any moment (the process killed outright) leaves the
// store with the old or the new values, never a mixture and never a damaged
// file: a child process saves in a loop and is killed at random moments, and
// the store is reopened after every kill.
#include "platform/sqlite_registry.h"
#include "store/settings_store.h"
#include "support/temp_profile.h"

#include <QDir>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FixedClock : public SystemClock {
public:
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(1700000000); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(1700000000); }
    int CurrentBiasMinutes() const override { return 0; }
};

// Every value that carries the generation number of one save.
void Stamp(AppSettings& s, int g) {
    s.xPosi = g;
    s.yPosi = g;
    s.DefTime = g;
    s.ZoneDisp = g;
    s.ClockOption = g;
    s.FontName = QStringLiteral("面%1").arg(g);
    s.CalendarHolidayFile = QStringLiteral("holidays-%1.ini").arg(g);
    s.DayInfo.DayInfoSetting = g;
    s.DayInfo.FontDayInfoName = QStringLiteral("日%1").arg(g);
}

[[noreturn]] void SaveForever(const QString& path, int firstGeneration) {
    auto registry = OpenSqliteRegistry(path);
    AppSettings s;
    for (int g = firstGeneration;; ++g) {
        Stamp(s, g);
        SaveSettings(*registry, s, false, true);
    }
}

}  // namespace

TEST(StoreCrash, KilledSavesLeaveOldOrNewValues) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(1000, 40000);
    int lastSeen = 0;
    int generation = 1;
    const int kills = 40;
    for (int round = 0; round < kills; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(path, generation);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto registry = OpenSqliteRegistry(path);
        ASSERT_TRUE(dynamic_cast<SqliteRegistry*>(registry.get())) << "round " << round;
        AppSettings s;
        LoadSettings(*registry, FixedClock(), s);
        LoadDayCalendarSettings(*registry, s.DayInfo);
        if (!registry->KeyExists(kProgramKey)) continue;  // killed before the first save ended
        const int g = s.xPosi;
        ASSERT_GE(g, lastSeen) << "round " << round;
        EXPECT_EQ(s.yPosi, g);
        EXPECT_EQ(s.DefTime, g);
        EXPECT_EQ(s.ZoneDisp, g);
        EXPECT_EQ(s.ClockOption, g);
        EXPECT_EQ(s.FontName, QStringLiteral("面%1").arg(g));
        EXPECT_EQ(s.CalendarHolidayFile, QStringLiteral("holidays-%1.ini").arg(g));
        EXPECT_EQ(s.DayInfo.DayInfoSetting, g);
        EXPECT_EQ(s.DayInfo.FontDayInfoName, QStringLiteral("日%1").arg(g));
        lastSeen = g;
        generation = g + 1000;  // the next child's values differ from every stored one
    }
    EXPECT_GT(lastSeen, 0);
    EXPECT_TRUE(QDir(profile.Path()).entryList({"*damaged*"}).isEmpty());
}
