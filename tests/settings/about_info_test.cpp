// The information page's texts and the kernel's figures read from fixture files.
#include "settings/about_info.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutInfo, DurationText) {
    EXPECT_EQ(DurationText(86400 + 3600 + 60 + 1), "1日と、1時間01分01秒、");
    EXPECT_EQ(DurationText(0), "0日と、0時間00分00秒、");
    EXPECT_EQ(DurationText(86399), "0日と、23時間59分59秒、");
    EXPECT_EQ(DurationText(400LL * 86400 + 10 * 3600), "400日と、10時間00分00秒、");
}

TEST(AboutInfo, DateTimeAndKernelTexts) {
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), "2026年1月2日金曜日 3:04:05");
    EXPECT_EQ(KernelText({"Linux", "6.1.0", "x86_64"}, 64), "Linux 6.1.0, x86_64, 64bit,");
    EXPECT_EQ(KernelText({"Linux", "6.1.0", "armv7l"}, 32), "Linux 6.1.0, armv7l, 32bit,");
}

TEST(AboutInfo, UpAndBusySecondsFromTheKernelFiles) {
    TempProfile dir;
    EXPECT_EQ(UpSeconds(dir.Write("uptime", "90061.87 12345.00\n")), 90061);
    EXPECT_EQ(UpSeconds(dir.Write("bad", "garbage")), std::nullopt);
    EXPECT_EQ(UpSeconds(dir.File("missing")), std::nullopt);
    // user nice system idle iowait irq softirq steal: 400 busy ticks at 100 a second on 2 processors.
    const QString stat = dir.Write("stat", "cpu  200 10 150 9999 77 20 15 5 0 0\ncpu0 1 2 3 4 5 6 7 8\n");
    EXPECT_EQ(CpuSeconds(stat, 2, 100), 2);
    EXPECT_EQ(CpuSeconds(dir.Write("stat2", "intr 1 2 3\n"), 2, 100), std::nullopt);
    EXPECT_EQ(CpuSeconds(stat, 0, 100), std::nullopt);
}

}  // namespace
