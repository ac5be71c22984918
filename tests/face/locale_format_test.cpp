// The user's own date and time formats (the clock's "system" styles).
#include "platform/locale_format.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

TEST(LocaleFormat, SystemFormatsWithAndWithoutSeconds) {
    const auto locale = MakeSystemLocaleFormat();
    const civil::SystemTime t = civil::FromSeconds(civil::ToSeconds(2026, 1, 5, 14, 7, 9));
    const QString withSeconds = locale->Time(t, true);
    const QString without = locale->Time(t, false);
    EXPECT_TRUE(withSeconds.contains(QStringLiteral("07")));
    EXPECT_TRUE(withSeconds.contains(QStringLiteral("09"))) << withSeconds.toStdString();
    EXPECT_FALSE(without.contains(QStringLiteral("09"))) << without.toStdString();
    // The clock's wall time has no zone: no zone name or offset is shown.
    EXPECT_FALSE(withSeconds.contains(QStringLiteral("UTC")));
    EXPECT_EQ(locale->ShortDate(t), QLocale::system().toString(QDate(2026, 1, 5), QLocale::ShortFormat));
}
