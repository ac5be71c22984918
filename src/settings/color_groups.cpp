/*
 * Ties the entries of the colour table to the windows they colour, and gives one common view of
 * fonts that the model stores differently for each window. The static group table drives the
 * lookups, and its order must follow ColorGroupId. ReadGroupFont and WriteGroupFont are a pair:
 * both must use the same fields and masks for a group. The sample functions choose the text and
 * the two colour entries that preview a selected entry.
 */
#include "settings/color_groups.h"

#include <QStringLiteral>

namespace settings {

namespace {

// `bit` is a mask such as 0x40, not a bit number. The other bits of v stay as they are.
void SetBit(std::int32_t& v, std::int32_t bit, bool on) { v = on ? (v | bit) : (v & ~bit); }
void SetFlag(std::int16_t& v, bool on) { v = on ? 1 : 0; }

}  // namespace

// Built once on first use and never changed, so references and pointers into it stay valid while
// the program runs. Entry indexes are unique across the groups.
const std::array<ColorGroup, kColorGroupCount>& ColorGroups() {
    static const std::array<ColorGroup, kColorGroupCount> groups = {{
        {ColorGroupId::Clock, "時計",
         {{0, "背景"}, {1, "背景2"}, {2, "長針"}, {3, "長針の影"}, {4, "短針"}, {5, "短針の影"}, {6, "秒針"},
          {7, "秒針の影"}, {8, "1分目盛"}, {9, "5分目盛"}, {10, "文字"}, {11, "文字の影"}},
         {true, true, true, true}, 0, 0},
        {ColorGroupId::Message, "メッセージ", {{12, "背景"}, {13, "文字"}}, {false, true, true, true}, 1002, 1003},
        {ColorGroupId::Timer, "タイマー",
         {{14, "背景"}, {15, "文字"}, {16, "背景(残10秒)"}, {17, "文字(残10秒)"}, {18, "背景(経過)"}, {19, "文字(経過)"}},
         {true, true, true, false}, 1002, 1003},
        {ColorGroupId::Calendar, "カレンダー",
         {{26, "背景"}, {27, "タイトル背景"}, {28, "タイトル文字"}, {29, "文字(平日)"}, {30, "文字(日曜)"},
          {31, "文字(土曜)"}, {32, "マーク(平日)"}, {33, "マーク(日曜)"}, {34, "マーク(土曜)"}},
         {true, true, true, true}, 2106, 2102},
        {ColorGroupId::DayCalendar, "日めくり",
         {{35, "背景単色"}, {36, "文字"}, {37, "文字(平日)"}, {38, "文字(日曜)"}, {39, "文字(土曜)"}},
         {false, true, false, false}, 5101, 5102},
        {ColorGroupId::WorldClock, "世界時計",
         {{40, "背景"}, {41, "文字"}, {42, "枠"}, {43, "進行バー背景"}, {44, "進行バー"}},
         {true, true, true, true}, 3101, 3102},
    }};
    return groups;
}

// A linear search; the first match is the only one.
const ColorGroup* GroupOfEntry(int index) {
    for (const ColorGroup& g : ColorGroups())
        for (const ColorEntryLabel& e : g.entries)
            if (e.index == index) return &g;
    return nullptr;
}

// Indexes by the enum's value without a check, so reordering either the enum or the table alone
// would return the wrong group.
const ColorGroup& Group(ColorGroupId id) { return ColorGroups()[static_cast<int>(id)]; }

GroupFont ReadGroupFont(const Model& m, ColorGroupId id) {
    const AppSettings& s = m.settings;
    GroupFont f;
    switch (id) {
    case ColorGroupId::Clock:
        f = {s.FontName, s.Bold != 0, s.Italic != 0, s.Underline != 0, s.FontSize};
        break;
    // The message window has no stored bold, so false is reported and WriteGroupFont ignores the
    // flag.
    case ColorGroupId::Message:
        f = {s.MesFontName, false, (s.MesFontType & 2) != 0, (s.MesFontType & 4) != 0, s.MsgFontSize};
        break;
    case ColorGroupId::Timer:
        // Size 0 stands for a window without a font size of its own; the day calendar does the
        // same.
        f = {s.TimerFontName, (s.TimerFontType & 1) != 0, (s.TimerFontType & 2) != 0, (s.TimerFontType & 4) != 0, 0};
        break;
    case ColorGroupId::Calendar:
        // CalDisp holds more than font styles: bit 0x800 selects the English title in
        // GroupSampleText. Hence the styles are read and written bit by bit.
        f = {s.FontCalName, (s.CalDisp & 0x400) != 0, (s.CalDisp & 0x40) != 0, (s.CalDisp & 0x80) != 0,
             static_cast<int>(s.ClaFontSize)};
        break;
    case ColorGroupId::DayCalendar:
        f = {s.DayInfo.FontDayInfoName, false, (s.DayInfo.DayInfoSetting & 0x20) != 0, false, 0};
        break;
    case ColorGroupId::WorldClock:
        // The world clock's font is split: face and size are in m.zones, the style bits in the
        // settings' ZoneDisp, with the same masks as CalDisp.
        f = {m.zones.FontZoneName, (s.ZoneDisp & 0x400) != 0, (s.ZoneDisp & 0x40) != 0, (s.ZoneDisp & 0x80) != 0,
             static_cast<int>(m.zones.FontZoneSize)};
        break;
    }
    return f;
}

void WriteGroupFont(Model& m, ColorGroupId id, const GroupFont& f) {
    AppSettings& s = m.settings;
    // Stored face names hold at most 51 characters.
    const QString face = f.face.left(51);
    // The clock and message sizes are stored in 16 bits; the calendar and world clock take f.size
    // directly.
    const auto size16 = static_cast<std::int16_t>(f.size);
    switch (id) {
    case ColorGroupId::Clock:
        s.FontName = face;
        SetFlag(s.Bold, f.bold);
        SetFlag(s.Italic, f.italic);
        SetFlag(s.Underline, f.underline);
        s.FontSize = size16;
        break;
    case ColorGroupId::Message:
        s.MesFontName = face;
        SetBit(s.MesFontType, 2, f.italic);
        SetBit(s.MesFontType, 4, f.underline);
        s.MsgFontSize = size16;
        break;
    case ColorGroupId::Timer:
        s.TimerFontName = face;
        SetBit(s.TimerFontType, 1, f.bold);
        SetBit(s.TimerFontType, 2, f.italic);
        SetBit(s.TimerFontType, 4, f.underline);
        break;
    case ColorGroupId::Calendar:
        s.FontCalName = face;
        SetBit(s.CalDisp, 0x400, f.bold);
        SetBit(s.CalDisp, 0x40, f.italic);
        SetBit(s.CalDisp, 0x80, f.underline);
        s.ClaFontSize = f.size;
        break;
    case ColorGroupId::DayCalendar:
        s.DayInfo.FontDayInfoName = face;
        SetBit(s.DayInfo.DayInfoSetting, 0x20, f.italic);
        break;
    case ColorGroupId::WorldClock:
        m.zones.FontZoneName = face;
        SetBit(s.ZoneDisp, 0x400, f.bold);
        SetBit(s.ZoneDisp, 0x40, f.italic);
        SetBit(s.ZoneDisp, 0x80, f.underline);
        m.zones.FontZoneSize = f.size;
        break;
    }
}

QString GroupSampleText(const AppSettings& s, ColorGroupId id, int year, int month, int minute, int second) {
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    switch (id) {
    case ColorGroupId::Clock: return {};
    case ColorGroupId::Message: return QStringLiteral("●メッセージ");
    case ColorGroupId::Timer:
        return QStringLiteral("●タイマー (%1:%2)").arg(minute, 2, 10, QChar(u'0')).arg(second, 2, 10, QChar(u'0'));
    case ColorGroupId::Calendar:
        // (month + 11) % 12 maps months 1..12 to 0..11 and keeps month 0 inside the array, as
        // December.
        if (s.CalDisp & 0x800)
            return QStringLiteral("●Calendar %1, %2").arg(year).arg(QLatin1String(kMonths[(month + 11) % 12]));
        return QStringLiteral("●カレンダー %1年%2月").arg(year).arg(month);
    case ColorGroupId::DayCalendar: return QStringLiteral("●日めくり");
    case ColorGroupId::WorldClock: return QStringLiteral("●世界時計");
    }
    return {};
}

// A background is its own sample background, and so are the calendar marks 32-34. The switch must
// come before the ranges: 29-34 would otherwise send the marks to 26, and 41-44 would send the
// progress bar's background 43 to 40.
int SampleBackgroundEntry(int index) {
    switch (index) {
    case 0: case 1: case 12: case 14: case 16: case 18: case 26: case 27: case 32: case 33: case 34: case 35: case 40:
    case 43: return index;
    case 13: return 12;
    case 15: return 14;
    case 17: return 16;
    case 19: return 18;
    case 28: return 27;
    case 36: case 37: case 38: case 39: return 35;
    default: break;
    }
    if (index >= 2 && index <= 11) return 0;
    if (index >= 29 && index <= 34) return 26;
    if (index >= 41 && index <= 44) return 40;
    // Entries that belong to no group, such as 20-25, fall back to the clock's background.
    return 0;
}

// Selecting a background shows the text normally drawn on it: 26 gives the weekday text 29. Clock
// entries 0-11 give -1, in line with the empty sample text of that group.
int SampleTextEntry(int index) {
    switch (index) {
    case 12: case 13: return 13;
    case 14: case 15: return 15;
    case 16: case 17: return 17;
    case 18: case 19: return 19;
    case 26: return 29;
    case 27: case 28: return 28;
    case 35: return 36;
    case 40: case 42: case 43: case 44: return 41;
    default: break;
    }
    if ((index >= 29 && index <= 31) || (index >= 36 && index <= 41)) return index;
    // Each mark is shown with the text of its own kind of day: 32 gives 29, 33 gives 30, 34 gives
    // 31.
    if (index >= 32 && index <= 34) return index - 3;
    return -1;
}

}  // namespace settings
