// The "/wMesTimer" switch: number, unit words, "/stop" and the 90,000,000 s bound.
#include "app/command_line.h"
#include "app/command_options.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One command line and its expected reading. The value is in seconds whatever the unit, and the
// fields after found are compared only if the switch was found.
struct SwitchCase {
    const char* line;
    bool found;
    std::int64_t value;
    int unitFlag;
    bool valid;
};

// The number is multiplied by the factor of each unit word, and minutes apply when there is none:
// "5" gives 300, while "1 min hour" gives 1 * 60 * 3600 = 216000. /stop sets the value to 0 but
// counts only together with the switch. The upper bound is inclusive: 1500000 minutes are exactly
// 90000000 s and still valid.
TEST(TimerSwitch, NumbersUnitsAndStop) {
    const SwitchCase cases[] = {
        {"/wMesTimer 5", true, 300, 32, true},
        {"/wMesTimer 5 sec", true, 5, 16, true},
        {"/wMesTimer 2 hour", true, 7200, 64, true},
        {"/wMesTimer 1 day", true, 86400, 128, true},
        {"/wMesTimer 3 分", true, 180, 32, true},
        {"/wMesTimer 4秒", true, 4, 16, true},
        {"/wMesTimer 10 /stop", true, 0, 32, true},
        {"/wMesTimer 0", true, 0, 32, true},
        {"/wMesTimer", true, -60, 32, false},         // no blank: -1 minute, not a request
        {"/wMesTimer /stop", true, 0, 32, true},
        {"/stop", false, 0, 0, false},
        {"", false, 0, 0, false},
        {"/wmestimer 5", false, 0, 0, false},          // the switch is case-sensitive
        {"/wMesTimer 1500000", true, 90000000, 32, true},
        {"/wMesTimer 90000000 sec", true, 90000000, 16, true},
        {"/wMesTimer 90000001 sec", true, 90000001, 16, false},
        {"/wMesTimer -5", true, -300, 32, false},
        {"/wMesTimer abc", true, 0, 32, true},         // no digits read as 0
        {"/wMesTimer 1 min hour", true, 216000, 64, true},  // last word's flag, all factors
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const TimerRequest r = ParseTimerSwitch(QString::fromUtf8(c.line));
        EXPECT_EQ(r.found, c.found);
        if (!c.found) continue;
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.unitFlag, c.unitFlag);
        EXPECT_EQ(r.Valid(), c.valid);
    }
}

TEST(TimerSwitch, TheHelpsExamplesMeanWhatItSays) {
    // Every example of --help, in both languages, is one the switch reads as described there.
    for (const bool japanese : {false, true}) {
    SCOPED_TRACE(japanese ? "Japanese" : "English");
    const QString help = CommandUsageText(japanese);
    const struct {
        const char* example;
        std::int64_t seconds;
    } cases[] = {{"/wMesTimer 3", 180}, {"/wMesTimer 90 sec", 90}, {"/wMesTimer 2 hour", 7200}, {"/wMesTimer 1 日", 86400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        EXPECT_TRUE(help.contains(QString::fromUtf8(c.example)));
        EXPECT_EQ(ParseTimerSwitch(QString::fromUtf8(c.example)).value, c.seconds);
    }
    // Each help text must list the unit words of both languages, as the parser accepts either
    // whatever the locale.
    for (const char* word : {"sec", "min", "hour", "day", "秒", "分", "時間", "日", "Shift"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    // Both name every option the English one names.
    static const QRegularExpression option(QStringLiteral("^  (--[a-z-]+)"), QRegularExpression::MultilineOption);
    // Collects the options that start a line after two blanks in the English text. The blank
    // required after the name keeps a longer option with the same beginning from counting as a
    // match.
    for (auto it = option.globalMatch(CommandUsageText(false)); it.hasNext();) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(help.contains(QStringLiteral("  ") + name + u' ')) << name.toStdString();
    }
    }
    EXPECT_EQ(ParseTimerSwitch(QStringLiteral("/wMesTimer 2 時間")).value, 7200);
}

// The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG: "C" in
// LC_ALL beats a Japanese LANG. The language code must be exactly "ja", so "jam_JM" does not
// count.
TEST(TimerSwitch, HelpFollowsTheLocale) {
    struct Case {
        const char *all, *messages, *lang;
        bool japanese;
    } cases[] = {
        {"", "", "ja_JP.UTF-8", true}, {"", "", "C.UTF-8", false},   {"C", "", "ja_JP.UTF-8", false},
        {"", "ja_JP.UTF-8", "C", true}, {"ja", "", "", true},        {"", "", "jam_JM", false},
        {"", "", "", false},
    };
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all) + "/" + c.messages + "/" + c.lang);
        qputenv("LC_ALL", c.all);
        qputenv("LC_MESSAGES", c.messages);
        qputenv("LANG", c.lang);
        EXPECT_EQ(JapaneseMessages(), c.japanese);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the values
    // of the last row.
    qputenv("LC_ALL", saved[0]);
    qputenv("LC_MESSAGES", saved[1]);
    qputenv("LANG", saved[2]);
}

// 71582789 * 60 is 4294967340, which in 32 bits would leave 44 s, a plausible countdown. Likewise
// 4294967296 cut to 32 bits would be 0 and read as a stop. The twenty-digit number does not even
// fit 64 bits, so reading the digits must be bounded as well as the product.
TEST(TimerSwitch, HugeNumbersNeverWrapIntoASmallCountdown) {
    // 2^32 / 60 minutes would wrap a 32-bit product to a few seconds.
    for (const char* line : {"/wMesTimer 71582789", "/wMesTimer 4294967296 day", "/wMesTimer 99999999999999999999",
                             "/wMesTimer 49710 day hour min", "/wMesTimer -99999999999 day"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseTimerSwitch(QString::fromLatin1(line)).Valid());
    }
}

TEST(TimerSwitch, StartRequestSetsTheTimerOfTheNewClock) {
    AppSettings s;
    s.TimerFlag = 0x15;
    // A leftover end, to show that a start request clears it.
    s.TimerEnd = 77;
    ApplyStartRequest(s, ParseTimerSwitch(QStringLiteral("/wMesTimer 3")));
    EXPECT_EQ(s.spTimer, 180);
    EXPECT_EQ(s.iTimer, 180u);
    EXPECT_EQ(s.TimerEndSeconds(), 0);  // the first paint sets the end
    EXPECT_EQ(s.TimerFlag, 0x15);       // unit bits untouched on this path

    ApplyStartRequest(s, ParseTimerSwitch(QStringLiteral("/wMesTimer /stop")));
    EXPECT_EQ(s.iTimer, kTimerStopRequest);

    // Fresh settings show that a request over the bound changes nothing: the timer stays idle.
    AppSettings untouched;
    ApplyStartRequest(untouched, ParseTimerSwitch(QStringLiteral("/wMesTimer 90000001 sec")));
    EXPECT_EQ(untouched.iTimer, kTimerIdle);
    EXPECT_EQ(untouched.spTimer, 0);
}

TEST(TimerSwitch, HandedOverRequestSetsUnitAndEnd) {
    AppSettings s;
    s.TimerFlag = 0x12345;  // keeps only the low 16 bits, unit bits replaced
    // Here the current time is passed in, so the end is set at once: 1000 + 300 = 1300.
    ApplyMessageTimer(s, 1000, 32, 300);
    EXPECT_EQ(s.spTimer, 300);
    EXPECT_EQ(s.iTimer, 300u);
    EXPECT_EQ(s.TimerEndSeconds(), 1300);
    // 0x12345 cut to 16 bits is 0x2345; clearing the unit bits 0xF0 leaves 0x2305, and the minute
    // flag 32 (0x20) makes 0x2325.
    EXPECT_EQ(s.TimerFlag, 0x2325);
    EXPECT_TRUE(TimerRunning(s));

    // Zero seconds is a request to stop, not a countdown that ends immediately.
    ApplyMessageTimer(s, 2000, 16, 0);
    EXPECT_EQ(s.iTimer, kTimerStopRequest);
    EXPECT_FALSE(TimerRunning(s));
}

}  // namespace
