// Loading and saving the settings record: the load rules, the two save
// groups with their order, the exit save's closing of tool windows, and the
// day calendar's subkey and file section.
#include "platform/memory_registry.h"
#include "store/settings_store.h"

#include <gtest/gtest.h>

namespace {

// A clock held at one local time, so that a default derived from "now" can be compared exactly.
// The UTC time is worked out from the same number, so the two can't drift apart.
class FixedClock : public SystemClock {
public:
    explicit FixedClock(std::int64_t local) : local_(local) {}
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local_); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local_ - 9 * 3600); }  // Japan: UTC = local + bias
    // Bias is the minutes to add to local time to get UTC, so -540 has to agree with the 9 * 3600
    // seconds taken off in UtcTime. With kNow, 07:08:09 on 6 May local is 22:08:09 on 5 May UTC.
    int CurrentBiasMinutes() const override { return -540; }

private:
    std::int64_t local_;
};

// Local seconds, the same scale EndTimeSeconds() is compared in, so the empty-store test can
// expect this very number back.
const std::int64_t kNow = civil::ToSeconds(2024, 5, 6, 7, 8, 9);

// Loads over a freshly constructed record, so nothing from an earlier load shows through. Tests
// that check DayInfo call LoadDayCalendarSettings themselves afterwards, because the day calendar
// has its own subkey.
AppSettings LoadFrom(const Registry& r) {
    AppSettings s;
    LoadSettings(r, FixedClock(kNow), s);
    return s;
}

// Builds a store holding just the listed values under the program key. Numbers go in as raw 32-bit
// words, so a negative one is given in two's complement: 0xFFFFFFF6 is -10.
std::unique_ptr<Registry> StoreWith(std::initializer_list<std::pair<const char*, std::uint32_t>> numbers,
                                    std::initializer_list<std::pair<const char*, QString>> texts = {}) {
    auto r = MakeMemoryRegistry();
    r->CreateKey(kProgramKey);
    for (const auto& [name, v] : numbers) r->WriteDword(kProgramKey, name, v);
    for (const auto& [name, v] : texts) r->WriteString(kProgramKey, name, v);
    return r;
}

}  // namespace

// Not even the program key exists here, so the load has to cope with a missing key as well as with
// missing values.
TEST(LoadSettings, EmptyStoreGivesTheDefaults) {
    const auto r = MakeMemoryRegistry();
    const AppSettings s = LoadFrom(*r);
    EXPECT_EQ(s.xPosi, 180);
    EXPECT_EQ(s.yPosi, 70);
    EXPECT_EQ(s.xSize, 290);
    EXPECT_EQ(s.ySize, 260);
    EXPECT_EQ(s.Style, 1);
    EXPECT_EQ(s.Date, 4);
    EXPECT_EQ(s.Digital, 2);
    EXPECT_EQ(s.FontName, kDefaultJapaneseFace);
    EXPECT_EQ(s.Colors[HandMColor], (SettingsColor{0, 0, 128}));
    EXPECT_EQ(s.Colors[ZoneProgFgColor], (SettingsColor{32, 32, 192}));
    EXPECT_EQ(s.iTimer, 0x70000001u);
    EXPECT_EQ(s.EndTimeSeconds(), kNow);  // a first start freezes nothing: "now"
    EXPECT_EQ(s.LayerLevels[LayerWindowLevelMouseHide], 64);
    EXPECT_EQ(s.CalendarHolidayFile, "MarvolinJapanCalendar.ini");
}

// Shows that a number out of range is not treated alike everywhere. Some are folded into range and
// others fall back to a default, so a change to one field's rule must not be copied to its
// neighbours.
TEST(LoadSettings, NumberRules) {
    // The lambdas capture nothing and so convert to plain function pointers. Widening to 64 bits
    // keeps signed and unsigned fields apart: xSize from 0xFFFF compares as 65535, while xPosi
    // from 0xFFFFFF9C compares as -100.
    struct Case {
        const char* name;
        std::uint32_t stored;
        std::int64_t (*field)(const AppSettings&);
        std::int64_t expected;
    };
    // Folding: AlarmNo 250 becomes 50 and FontSize 150 becomes 49. Falling back: SnoozeMinutes
    // takes 1440 but turns 0, 1441 and -1 into 10. Masking: LayerWindow 0xFFFF loses the bit of
    // value 2 and becomes 0xFFFD. Sizes and positions use the low 16 bits, so 0x12345678 gives
    // 0x5678. Boundaries come in pairs where the edge matters, such as HardMinStyle 16, which is
    // kept, and 17, which becomes 0.
    const Case cases[] = {
        {"Style", 4, [](const AppSettings& s) -> std::int64_t { return s.Style; }, 1},
        {"Style", 7, [](const AppSettings& s) -> std::int64_t { return s.Style; }, 3},
        {"Style", 0x00050002, [](const AppSettings& s) -> std::int64_t { return s.Style; }, 2},  // low 16 bits
        {"Style", 0xFFFFFFFF, [](const AppSettings& s) -> std::int64_t { return s.Style; }, 1},  // -1: default
        {"Date", 8, [](const AppSettings& s) -> std::int64_t { return s.Date; }, 2},
        {"Digital", 7, [](const AppSettings& s) -> std::int64_t { return s.Digital; }, 2},
        {"DlkClick", 5, [](const AppSettings& s) -> std::int64_t { return s.DlkClick; }, 2},
        {"AlarmNo", 250, [](const AppSettings& s) -> std::int64_t { return s.AlarmNo; }, 50},
        {"AlarmNo", 0xFFFFFFF6, [](const AppSettings& s) -> std::int64_t { return s.AlarmNo; }, 0},
        {"JisFont", 6, [](const AppSettings& s) -> std::int64_t { return s.JisFont; }, 2},
        {"FontSize", 150, [](const AppSettings& s) -> std::int64_t { return s.FontSize; }, 49},
        {"MsgFontSize", 50, [](const AppSettings& s) -> std::int64_t { return s.MsgFontSize; }, 2},
        {"BackBitmap", 1, [](const AppSettings& s) -> std::int64_t { return s.BackBitmap; }, 0},
        {"BackBitmap", 5, [](const AppSettings& s) -> std::int64_t { return s.BackBitmap; }, 2},
        {"ColorArtStyle", 9, [](const AppSettings& s) -> std::int64_t { return s.ColorArtStyle; }, 1},
        {"HardMinStyle", 17, [](const AppSettings& s) -> std::int64_t { return s.HardMinStyle; }, 0},
        {"HardMinStyle", 16, [](const AppSettings& s) -> std::int64_t { return s.HardMinStyle; }, 16},
        {"HardHourLongF", 70, [](const AppSettings& s) -> std::int64_t { return s.HardHourLongF; }, 28},
        {"HardSecBold", 0, [](const AppSettings& s) -> std::int64_t { return s.HardSecBold; }, 2},
        {"ClaFontSize", 7, [](const AppSettings& s) -> std::int64_t { return s.ClaFontSize; }, 12},
        {"ClaFontSize", 100, [](const AppSettings& s) -> std::int64_t { return s.ClaFontSize; }, 100},
        {"AnimateWindowTime", 0, [](const AppSettings& s) -> std::int64_t { return s.AnimateWindowTime; }, 300},
        {"AnimateWindowTime2", 5001, [](const AppSettings& s) -> std::int64_t { return s.AnimateWindowTime2; }, 800},
        {"LayerWindow", 0xFFFF, [](const AppSettings& s) -> std::int64_t { return s.LayerWindow; }, 0xFFFD},
        {"xSize", 0x12345678, [](const AppSettings& s) -> std::int64_t { return s.xSize; }, 0x5678},
        {"xSize", 0xFFFF, [](const AppSettings& s) -> std::int64_t { return s.xSize; }, 0xFFFF},  // unsigned
        {"xPosi", 0xFFFFFF9C, [](const AppSettings& s) -> std::int64_t { return s.xPosi; }, -100},
        {"Shadow", 0x12345, [](const AppSettings& s) -> std::int64_t { return s.Shadow; }, 0x2345},
        {"SnoozeMinutes", 0, [](const AppSettings& s) -> std::int64_t { return s.SnoozeMinutes; }, 10},
        {"SnoozeMinutes", 1441, [](const AppSettings& s) -> std::int64_t { return s.SnoozeMinutes; }, 10},
        {"SnoozeMinutes", 0xFFFFFFFF, [](const AppSettings& s) -> std::int64_t { return s.SnoozeMinutes; }, 10},
        {"SnoozeMinutes", 1440, [](const AppSettings& s) -> std::int64_t { return s.SnoozeMinutes; }, 1440},
    };
    for (const Case& c : cases) {
        // A new store per case keeps one case's value from influencing the next, since some rules
        // look at several values together.
        const auto r = StoreWith({{c.name, c.stored}});
        EXPECT_EQ(c.field(LoadFrom(*r)), c.expected) << c.name << " stored as " << c.stored;
    }
}

// These rules need two stored values at once, which the one-value table above can't show.
TEST(LoadSettings, HandAndOpacityRulesWorkAcrossValues) {
    const auto r = StoreWith({{"HardHourLongF", 1}, {"HardHourLongB", 2}, {"HardMinLongF", 2}, {"HardMinLongB", 0xFFFFFFFF},
                              {"LayerWindowLevel", 10}, {"LayerWindowLevelMouseHide", 100},
                              {"LayerWindowLevelCalender", 100}, {"LayerWindowLevelMouseCalHide", 99}});
    const AppSettings s = LoadFrom(*r);
    // Front and back lengths must come to at least 6 together. Here 1 + 2 falls short, so the
    // front is raised to 6 - 2 = 4 and the back stays as stored.
    EXPECT_EQ(s.HardHourLongF, 4);
    EXPECT_EQ(s.HardHourLongB, 2);
    EXPECT_EQ(s.HardMinLongF, 7);  // front raised to 6 - (-1)
    EXPECT_EQ(s.HardMinLongB, -1);
    // The stored 10 is raised to 16, and the mouse-hide level of 100 comes down to 15, one below
    // the raised level and not one below the stored 10.
    EXPECT_EQ(s.LayerLevels[LayerWindowLevel], 16);
    EXPECT_EQ(s.LayerLevels[LayerWindowLevelMouseHide], 15);
    // Already below the 100 stored for LayerWindowLevelCalender, so it is left alone.
    EXPECT_EQ(s.LayerLevels[LayerWindowLevelMouseCalHide], 99);
}

TEST(LoadSettings, TextsAndColours) {
    // JisFont is set to 0 so that the fallback face differs from the Japanese one an empty store
    // gives; otherwise the FontName check could not tell which default was chosen.
    const auto r = StoreWith({{"JisFont", 0}},
                             {{"FontName", QString(52, u'x')},  // does not fit 52 with the terminator
                              {"MesFontName", QString(51, u'y')},
                              {"HandMColor", "10,20"},
                              {"Color", "300,-3,7"},
                              {"SecColor", " 5 , x ,9"},
                              {"ScaleColor", QString(80, u'1')},
                              {"BackBitmapFile", "/home/u/Pictures/川.png"}});
    const AppSettings s = LoadFrom(*r);
    EXPECT_EQ(s.FontName, "Arial");  // the default follows JisFont
    EXPECT_EQ(s.MesFontName, QString(51, u'y'));
    // The text has two parts, so the third keeps HandMColor's default blue, 128.
    EXPECT_EQ(s.Colors[HandMColor], (SettingsColor{10, 20, 128}));
    // 300 wraps to 300 - 256 = 44, but -3 is neither wrapped nor clamped, so a component can be
    // negative after loading.
    EXPECT_EQ(s.Colors[Color], (SettingsColor{44, -3, 7}));
    // Spaces around a number are accepted, and a part that is no number counts as 0 and not as the
    // default.
    EXPECT_EQ(s.Colors[SecColor], (SettingsColor{5, 0, 9}));
    EXPECT_EQ(s.Colors[ScaleColor], (SettingsColor{0, 0, 0}));  // unreadable: the default text
    EXPECT_EQ(s.BackBitmapFile, QStringLiteral("/home/u/Pictures/川.png"));
}

// The top bit of the stored iTimer vouches for the whole timer state. Without it, spTimer and the
// end time are ignored too, even though they are present and well formed.
TEST(LoadSettings, TimerStateNeedsItsMarker) {
    {
        const auto r = StoreWith({{"iTimer", 600}, {"spTimer", 900}, {"TimerEnd", 12345}, {"TimerEnd2", 1}});
        const AppSettings s = LoadFrom(*r);
        EXPECT_EQ(s.iTimer, 0x70000001u);
        EXPECT_EQ(s.spTimer, 0);
        EXPECT_EQ(s.TimerEndSeconds(), 0);
    }
    {
        const auto r = StoreWith({{"iTimer", 0x80000000u | 600}, {"spTimer", 900}, {"TimerEnd", 12345}, {"TimerEnd2", 1}});
        const AppSettings s = LoadFrom(*r);
        // The marker is stripped on loading, so the record holds the bare 600.
        EXPECT_EQ(s.iTimer, 600u);
        EXPECT_EQ(s.spTimer, 900);
        // TimerEnd is the low and TimerEnd2 the high half of a 64-bit count: 4294967296 + 12345 =
        // 4294979641.
        EXPECT_EQ(s.TimerEndSeconds(), (std::int64_t(1) << 32) + 12345);
    }
}

TEST(SaveSettings, GroupsAndWriteOrder) {
    auto r = MakeMemoryRegistry();
    AppSettings s;
    s.iTimer = 42;
    s.Style = -2;  // 16-bit fields are written sign-extended
    // The first flag asks for an exit save and the second for the full save, so this writes the
    // everyday group alone.
    ASSERT_TRUE(SaveSettings(*r, s, false, false));
    QStringList every;
    for (const RegValue& v : r->Values(kProgramKey)) every << v.name;
    const QStringList expectedE = {
        "xPosi", "yPosi", "xSize", "ySize", "AlarmNo", "Style", "DefTime", "DefTime2", "EndTime", "EndTime2",
        "TimeDisp", "Top", "MouseHide", "LayerWindow", "Calendar", "CalDisp", "WeekFrist", "CalendarType",
        "xCalPosi", "yCalPosi", "xCalSize", "yCalSize", "FontCalName", "ClaFontSize", "CalendarHolidayFile",
        "xTmPosi", "yTmPosi", "xTmSize", "yTmSize", "TimerFlag", "iTimer", "spTimer", "TimerEnd", "TimerEnd2",
        "TimerFontType", "TimerFontName", "MesFontType", "MesFontName", "BackBitmap", "BackBitmapFile",
        "ZoneDisp", "SettingWindowAnimate", "Notify", "SnoozeMinutes", "TrayIcon"};
    EXPECT_EQ(every, expectedE);
    std::uint32_t v = 0;
    ASSERT_TRUE(r->ReadDword(kProgramKey, "iTimer", v));
    // 42 is 0x2A, and saving adds the marker bit 0x80000000 that the load rules look for.
    EXPECT_EQ(v, 0x8000002Au);
    ASSERT_TRUE(r->ReadDword(kProgramKey, "Style", v));
    EXPECT_EQ(v, 0xFFFFFFFEu);
    // The day calendar's seven values are saved even without the full group, but under their own
    // subkey, which is why they are absent from the list above.
    EXPECT_EQ(r->Values(kDayCalendarKey).size(), 7);

    // A second, empty store, so that the order and the count come from the full save alone.
    auto full = MakeMemoryRegistry();
    ASSERT_TRUE(SaveSettings(*full, s, false, true));
    QStringList all;
    for (const RegValue& value : full->Values(kProgramKey)) all << value.name;
    EXPECT_EQ(all.size(), 45 + 101);  // the full save adds 101 values
    EXPECT_EQ(all.mid(0, 14), (QStringList{"xPosi", "yPosi", "xSize", "ySize", "AlarmNo", "Style", "DefTime", "DefTime2",
                                           "EndTime", "EndTime2", "TimeDisp", "Date", "Digital", "ScaleDisp"}));
    EXPECT_EQ(all.indexOf("LayerWindowLevel"), 20);
    EXPECT_EQ(all.indexOf("Color"), 34);
    // The full group goes in the middle of the everyday one: Date stands at index 11, right after
    // TimeDisp, and ClockOption at 111, the 101st place counted from Date.
    EXPECT_EQ(all.indexOf("ClockOption"), 11 + 100);
    QString colour;
    ASSERT_TRUE(full->ReadString(kProgramKey, "SecHandColor", 20, colour));
    EXPECT_EQ(colour, "232,32,32");
}

// The values are ones the load rules leave unchanged, such as SnoozeMinutes 25, so a difference
// after loading means that saving and loading disagree.
TEST(SaveSettings, RoundTripsEveryField) {
    AppSettings s;
    s.xPosi = -30; s.yPosi = 4000; s.xSize = 500; s.ySize = 40; s.Style = 3; s.Top = 1; s.NoTaskBarIcon = 0;
    s.DlkClick = 2; s.AlarmNo = 77; s.DefTime = -5; s.DefTime2 = -1; s.EndTime = 99; s.EndTime2 = 2;
    s.Date = 5; s.Digital = 4; s.ClockOption = 0x10000212; s.FontName = QStringLiteral("IPAゴシック");
    s.HardHourStyle = 16; s.HardSecLongB = -3; s.Colors[Color2] = {1, 2, 3}; s.LayerLevels[LayerWindowLevelZone] = 200;
    s.FuncWav[4] = QStringLiteral("/home/u/音/5.wav"); s.iTimer = 0x10; s.spTimer = 60; s.TimerEnd = 7;
    s.ZoneDisp = 0x201; s.DayInfo.DayInfoSetting = -1; s.DayInfo.FontDayInfoName = QStringLiteral("Noto Sans");
    s.DayInfo.DayInfoBackBitmap = 9; s.DayInfo.DayInfoXPosi = -20;
    s.Notify = 0; s.SnoozeMinutes = 25; s.TrayIcon = 0;
    auto r = MakeMemoryRegistry();
    // The full save is needed here: FontName, ClockOption, the colours and the hand styles are not
    // among the everyday values.
    ASSERT_TRUE(SaveSettings(*r, s, false, true));
    AppSettings back = LoadFrom(*r);
    LoadDayCalendarSettings(*r, back.DayInfo);
    EXPECT_EQ(back.xPosi, -30);
    // A negative 64-bit offset split in two: the high half -1 and the low half 0xFFFFFFFB join to
    // -5.
    EXPECT_EQ(back.AdjustOffset(), -5);
    EXPECT_EQ(back.EndTimeSeconds(), (std::int64_t(2) << 32) + 99);
    EXPECT_EQ(back.ClockOption, 0x10000212);
    EXPECT_EQ(back.FontName, s.FontName);
    EXPECT_EQ(back.HardHourStyle, 16);
    EXPECT_EQ(back.HardSecLongB, -3);
    EXPECT_EQ(back.Colors[Color2], (SettingsColor{1, 2, 3}));
    EXPECT_EQ(back.LayerLevels, s.LayerLevels);
    EXPECT_EQ(back.FuncWav, s.FuncWav);
    EXPECT_EQ(back.iTimer, 0x10u);
    EXPECT_EQ(back.spTimer, 60);
    EXPECT_EQ(back.TimerEnd, 7);
    EXPECT_EQ(back.ZoneDisp, 0x201);
    EXPECT_EQ(back.DayInfo.DayInfoSetting, -1);
    EXPECT_EQ(back.DayInfo.FontDayInfoName, "Noto Sans");
    EXPECT_EQ(back.DayInfo.DayInfoBackBitmap, 9);
    EXPECT_EQ(back.DayInfo.DayInfoXPosi, -20);
    EXPECT_EQ(back.Notify, 0);
    EXPECT_EQ(back.SnoozeMinutes, 25);
    EXPECT_EQ(back.TrayIcon, 0);
}

// The close callback changes the same record that is being saved. The test pins down the order:
// windows close first, their final geometry is written, and yet the store says they were open.
TEST(SaveSettings, ExitSaveClosesToolWindowsAndMarksThemToReopen) {
    AppSettings s;
    s.Calendar = 1;
    s.ZoneDisp = 1;
    s.DayInfo.DayInfoSetting = 0;
    std::vector<ToolWindow> closed;
    // A closing window records itself as closed and its geometry.
    const CloseToolWindow close = [&](ToolWindow w) {
        closed.push_back(w);
        if (w == ToolWindow::Calendar) { s.Calendar = 0; s.xCalPosi = 333; }
        // Bit 0 of ZoneDisp marks the world clock as open; the other bits are kept.
        if (w == ToolWindow::WorldClock) s.ZoneDisp &= ~1;
    };
    auto r = MakeMemoryRegistry();
    ASSERT_TRUE(SaveSettings(*r, s, true, false, close));
    // The day calendar is missing because its setting is 0, while the timer is closed although
    // this test sets no timer field.
    EXPECT_EQ(closed, (std::vector<ToolWindow>{ToolWindow::Calendar, ToolWindow::WorldClock, ToolWindow::Timer}));
    std::uint32_t v = 0;
    ASSERT_TRUE(r->ReadDword(kProgramKey, "Calendar", v));
    // The callback has set Calendar to 0 by now, so the 1 must come from what was open before
    // closing. Writing the field as it stands would keep the window from reopening at the next
    // start.
    EXPECT_EQ(v, 1u);
    ASSERT_TRUE(r->ReadDword(kProgramKey, "xCalPosi", v));
    // Proves that the geometry is read after the callback ran, not before.
    EXPECT_EQ(v, 333u);
    ASSERT_TRUE(r->ReadDword(kProgramKey, "ZoneDisp", v));
    EXPECT_EQ(v, 1u);

    // Empties the three entries of the exit save, so that the next check sees only what an
    // ordinary save closes, which is nothing.
    closed.clear();
    ASSERT_TRUE(SaveSettings(*r, s, false, false, close));
    EXPECT_TRUE(closed.empty());
}

TEST(DayCalendarStore, SubkeyRules) {
    auto r = MakeMemoryRegistry();
    DayCalendarSettings day;
    LoadDayCalendarSettings(*r, day);
    EXPECT_EQ(day.DayInfoXPosi, 350);
    EXPECT_EQ(day.DayInfoYSize, 295);
    EXPECT_EQ(day.FontDayInfoName, kDefaultJapaneseFace);
    EXPECT_EQ(day.DayInfoBackBitmap, 2);

    r->CreateKey(kDayCalendarKey);
    // Unlike FontName in the program key, which is refused when too long, a long face here is cut
    // to 51 characters. The limit is on the bytes read: 130 characters of two bytes make 260 and
    // fit.
    const struct { QString stored; QString expected; } faces[] = {
        {QString(60, u'a'), QString(51, u'a')},
        {QString(130, u'b'), QString(51, u'b')},
        {QString(131, u'c'), kDefaultJapaneseFace},  // 262 bytes do not fit in 261
        {QStringLiteral("游明朝"), QStringLiteral("游明朝")},
    };
    for (const auto& f : faces) {
        r->WriteString(kDayCalendarKey, "FontDayInfoName", f.stored);
        DayCalendarSettings d;
        // A value that is neither stored nor the default, to show that an unreadable face is
        // replaced by the default and not left as held.
        d.FontDayInfoName = "held";
        LoadDayCalendarSettings(*r, d);
        EXPECT_EQ(d.FontDayInfoName, f.expected) << f.stored.size();
    }
    r->WriteDword(kDayCalendarKey, "DayInfoXPosi", 0x1FFFF);
    r->WriteDword(kDayCalendarKey, "DayInfoBackBitmap", 12);
    DayCalendarSettings d;
    // Differs from the default of 2, so that keeping the held value can be told from resetting it.
    d.DayInfoBackBitmap = 5;
    LoadDayCalendarSettings(*r, d);
    // The low 16 bits of 0x1FFFF are 0xFFFF, read as a signed number.
    EXPECT_EQ(d.DayInfoXPosi, -1);
    EXPECT_EQ(d.DayInfoBackBitmap, 5);  // a pattern number past the ten patterns is not taken
}

TEST(DayCalendarStore, SettingsFileSection) {
    DayCalendarSettings day;
    day.DayInfoXPosi = -5;
    // The smallest int, written as a subtraction because 2147483648 does not fit in an int and its
    // negation would have a wider type.
    day.DayInfoSetting = -2147483647 - 1;
    day.FontDayInfoName = QStringLiteral("ＭＳ 明朝");
    day.DayInfoBackBitmap = 7;
    ProfileFile file;
    std::vector<int> steps;
    WriteDayCalendarSection(file, day, [&](int n) { steps.push_back(n); });
    // The callback receives the number of values just handled; 4 + 1 + 1 + 1 covers the seven
    // keys, and reading reports the same steps.
    EXPECT_EQ(steps, (std::vector<int>{4, 1, 1, 1}));
    EXPECT_EQ(file.Keys("DayInfomation"),
              (QStringList{"DayInfoXPosi", "DayInfoYPosi", "DayInfoXSize", "DayInfoYSize", "DayInfoSetting",
                           "FontDayInfoName", "DayInfoBackBitmap"}));
    EXPECT_EQ(file.GetString("DayInfomation", "DayInfoSetting", "", 20), "-2147483648");

    // Going through bytes tests the encoding of the full-width face name as well as the keys.
    const ProfileFile back = ProfileFile::FromBytes(file.ToBytes());
    DayCalendarSettings read;
    steps.clear();
    ReadDayCalendarSection(back, read, [&](int n) { steps.push_back(n); });
    EXPECT_EQ(steps, (std::vector<int>{4, 1, 1, 1}));
    EXPECT_EQ(read.DayInfoXPosi, -5);
    EXPECT_EQ(read.DayInfoSetting, day.DayInfoSetting);
    EXPECT_EQ(read.FontDayInfoName, day.FontDayInfoName);
    EXPECT_EQ(read.DayInfoBackBitmap, 7);

    // Missing keys keep what is held; the face is cut to 49 characters.
    const ProfileFile partial = ProfileFile::FromBytes(
        QByteArray("[DayInfomation]\nDayInfoXPosi=12\nFontDayInfoName=") + QByteArray(60, 'f') + "\n");
    // DayInfoYPosi stays at its constructed 300 and the pattern at 4, since neither key is in the
    // section. The face limit of 49 is the file's own; the subkey allows 51.
    DayCalendarSettings held;
    held.DayInfoBackBitmap = 4;
    ReadDayCalendarSection(partial, held);
    EXPECT_EQ(held.DayInfoXPosi, 12);
    EXPECT_EQ(held.DayInfoYPosi, 300);
    EXPECT_EQ(held.DayInfoBackBitmap, 4);
    EXPECT_EQ(held.FontDayInfoName, QString(49, u'f'));
}
