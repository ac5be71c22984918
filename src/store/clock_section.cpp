// The Clock section's key table and its reader and writer.
#include "store/clock_section.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Maps the Clock section's keys to their places in the settings record through one table, so that
// writing, reading, copying and listing walk the same keys in the same order. An entry carries the
// key name, its kind and either a member pointer or an array index; CategoryKeys builds the
// entries per category and kClockOrder sets the order of the categories. Writing, reading and
// copying skip categories that are not chosen. Paths and sounds become folder tokens on the way to
// the file and local paths again on the way back, after which the load rules run over the record.
struct ClockKey {
    enum Kind { Int16, Int32, Text, Path, Colour, Level, Sound };
    QString name;
    Kind kind;
    // The kind tells which way leads to the value: Int16 uses i16, Int32 uses i32, Text and Path
    // use text, while Colour, Level and Sound leave all three pointers null and use index. Look at
    // the kind before following a pointer.
    std::int16_t AppSettings::*i16 = nullptr;
    std::int32_t AppSettings::*i32 = nullptr;
    QString AppSettings::*text = nullptr;
    int index = 0;     // colour, opacity or sound number
    int capacity = 0;  // text capacity with the terminator
};

// Fills the entry by position, as the helpers below do, so the members of ClockKey must keep their
// order.
ClockKey I16(const char* n, std::int16_t AppSettings::*f) { return {QLatin1String(n), ClockKey::Int16, f}; }
ClockKey I32(const char* n, std::int32_t AppSettings::*f) { return {QLatin1String(n), ClockKey::Int32, nullptr, f}; }
ClockKey Txt(const char* n, QString AppSettings::*f, int cap) {
    return {QLatin1String(n), ClockKey::Text, nullptr, nullptr, f, 0, cap};
}
ClockKey PathKey(const char* n, QString AppSettings::*f, int cap) {
    return {QLatin1String(n), ClockKey::Path, nullptr, nullptr, f, 0, cap};
}
// Both ends are included, so the ranges depend on the order of ColorIndex: moving a colour there
// can move it to another category here. The four calls take 0 to 25, 26 to 34, 35 to 39 and 40 to
// 44, which together cover the 45 colours once each.
void Colours(std::vector<ClockKey>& keys, int from, int to) {
    for (int i = from; i <= to; ++i)
        keys.push_back({QLatin1String(kColorTable[i].name), ClockKey::Colour, nullptr, nullptr, nullptr, i, 20});
}
// The index counts from 0 and the stored name from 1: i = 4 gives FuncWav5 and reaches FuncWav[4].
ClockKey SoundKey(int i) { return {QStringLiteral("FuncWav%1").arg(i + 1), ClockKey::Sound, nullptr, nullptr, nullptr, i, 261}; }

using A = AppSettings;

// The keys of one category, in file order.
const std::vector<ClockKey>& CategoryKeys(SettingsCategory c) {
    // Built on the first call and not changed afterwards, so the references handed out stay valid
    // while the program runs.
    static const std::array<std::vector<ClockKey>, SettingsCategoryCount> table = [] {
        std::array<std::vector<ClockKey>, SettingsCategoryCount> t;
        t[SizePosition] = {I32("xPosi", &A::xPosi), I32("yPosi", &A::yPosi), I32("xSize", &A::xSize),
                           I32("ySize", &A::ySize), I16("Style", &A::Style), I16("Top", &A::Top),
                           I16("AlarmNo", &A::AlarmNo), I16("TimeDisp", &A::TimeDisp), I16("DlkClick", &A::DlkClick),
                           I16("MouseHide", &A::MouseHide), I16("Shadow", &A::Shadow),
                           I16("ClockPosiFix", &A::ClockPosiFix), I16("NoTaskBarIcon", &A::NoTaskBarIcon),
                           I32("ClockOption", &A::ClockOption), I16("xTmPosi", &A::xTmPosi),
                           I16("yTmPosi", &A::yTmPosi), I16("xTmSize", &A::xTmSize), I16("yTmSize", &A::yTmSize),
                           I32("TimerFontType", &A::TimerFontType), Txt("TimerFontName", &A::TimerFontName, 52),
                           I32("MesFontType", &A::MesFontType), Txt("MesFontName", &A::MesFontName, 52),
                           I32("Notify", &A::Notify), I32("SnoozeMinutes", &A::SnoozeMinutes),
                           I32("TrayIcon", &A::TrayIcon)};
        auto& cts = t[ColoursTextSound];
        Colours(cts, Color, PopTextColorT);
        // The first four sounds belong here; the fifth is listed under Specific, so choosing this
        // category alone does not carry FuncWav5.
        for (int i = 0; i < 4; ++i) cts.push_back(SoundKey(i));
        for (ClockKey k : {I16("Date", &A::Date), I16("Digital", &A::Digital), I16("Italic", &A::Italic),
                           I16("Underline", &A::Underline), I16("Bold", &A::Bold), I16("JisFont", &A::JisFont),
                           I16("FontSize", &A::FontSize), Txt("FontName", &A::FontName, 52),
                           I16("MsgFontSize", &A::MsgFontSize), I16("HardHourStyle", &A::HardHourStyle),
                           I16("HardMinStyle", &A::HardMinStyle), I16("HardSecStyle", &A::HardSecStyle),
                           I16("HardHourLongF", &A::HardHourLongF), I16("HardHourLongB", &A::HardHourLongB),
                           I16("HardHourBold", &A::HardHourBold), I16("HardMinLongF", &A::HardMinLongF),
                           I16("HardMinLongB", &A::HardMinLongB), I16("HardMinBold", &A::HardMinBold),
                           I16("HardSecLongF", &A::HardSecLongF), I16("HardSecLongB", &A::HardSecLongB),
                           I16("HardSecBold", &A::HardSecBold), I16("Hard5HourSize", &A::Hard5HourSize),
                           I16("Hard5HourFontSize", &A::Hard5HourFontSize), I16("BackBitmap", &A::BackBitmap),
                           I32("ScaleDisp", &A::ScaleDisp), I32("HardNumber", &A::HardNumber),
                           I32("HardDisp", &A::HardDisp), I32("AnimateWindow", &A::AnimateWindow),
                           I16("AnimateWindowTime", &A::AnimateWindowTime),
                           I16("AnimateWindowTime2", &A::AnimateWindowTime2), I32("LayerWindow", &A::LayerWindow)})
            cts.push_back(k);
        // The index ties each name to its slot in LayerLevels. No capacity is given because these
        // values are read as numbers.
        for (int i = 0; i < LayerLevelCount; ++i)
            cts.push_back({QLatin1String(kLayerLevelNames[i]), ClockKey::Level, nullptr, nullptr, nullptr, i});
        for (ClockKey k : {I32("ShadowWindow", &A::ShadowWindow), I32("Flicker", &A::Flicker),
                           I32("BackBitmapSettings", &A::BackBitmapSettings),
                           PathKey("BackBitmapFile", &A::BackBitmapFile, 261), I16("BlendAlpha", &A::BlendAlpha)})
            cts.push_back(k);
        auto& cal = t[Calendar];
        cal = {I16("Calendar", &A::Calendar), I16("xCalPosi", &A::xCalPosi), I16("yCalPosi", &A::yCalPosi),
               I16("xCalSize", &A::xCalSize), I16("yCalSize", &A::yCalSize)};
        Colours(cal, CalBackColor, CalMarkSatBkColor);
        for (ClockKey k : {I32("CalDisp", &A::CalDisp), I16("CalendarType", &A::CalendarType),
                           I16("WeekFrist", &A::WeekFrist), Txt("FontCalName", &A::FontCalName, 52),
                           I32("ClaFontSize", &A::ClaFontSize), PathKey("CalendarHolidayFile", &A::CalendarHolidayFile, 262)})
            cal.push_back(k);
        // This category has nothing but colours in the table. The day calendar's position, size
        // and font sit in AppSettings::DayInfo, which the member pointers of a ClockKey cannot
        // reach, so the loops over the table leave them alone.
        Colours(t[DayCalendar], DayInfoBackColor, DayInfoTextSatColor);
        Colours(t[WorldClock], ZoneBackColor, ZoneProgFgColor);
        t[WorldClock].push_back(I32("ZoneDisp", &A::ZoneDisp));
        // DefTime and EndTime are the low halves of 64-bit values whose high halves have keys of
        // their own. Both halves stay in one category so that a choice of categories cannot split
        // a pair.
        t[Specific] = {SoundKey(4), I32("DefTime", &A::DefTime), I32("DefTime2", &A::DefTime2),
                       I32("EndTime", &A::EndTime), I32("EndTime2", &A::EndTime2), I16("ColorArt", &A::ColorArt),
                       I16("ColorArtStyle", &A::ColorArtStyle)};
        return t;
    }();
    // Indexes without a check, so c must be below SettingsCategoryCount. TimeSignal, Alarms and
    // Timer are not filled above and give an empty list.
    return table[c];
}

// The Clock section's categories in the order their keys are written.
constexpr SettingsCategory kClockOrder[] = {SizePosition, ColoursTextSound, Calendar, DayCalendar, WorldClock, Specific};

// Progress steps per category, as counted by ProgressTotal.
int CategorySteps(SettingsCategory c) {
    // These are progress steps and not key counts: SizePosition has 25 keys but reports 22. Change
    // a number here together with the one ProgressTotal uses for that category, or the reported
    // steps no longer add up to the total.
    switch (c) {
    case SizePosition: return 22;
    case ColoursTextSound: return 66;
    case Calendar: return 20;
    case DayCalendar: return 5;
    case WorldClock: return 6;
    case Specific: return 7;
    default: return 0;
    }
}

}  // namespace

bool ClockSectionHolds(const ProfileFile& file, SettingsCategory category) {
    // Turns away the categories whose keys are not kept in this section, before the table is
    // indexed.
    if (std::find(std::begin(kClockOrder), std::end(kClockOrder), category) == std::end(kClockOrder)) return false;
    // One key is enough: a file with nothing but ZoneDisp counts as holding WorldClock, and the
    // category's other values then stay as held when it is read.
    for (const ClockKey& k : CategoryKeys(category))
        if (file.HasKey(kClockSection, k.name)) return true;
    return false;
}

namespace {

// Call this and TextValue for Text, Path and Sound entries only; for the other kinds k.text is
// null and must not be followed. The result points into s, so assigning through it changes the
// record.
QString* TextField(AppSettings& s, const ClockKey& k) {
    return k.kind == ClockKey::Sound ? &s.FuncWav[k.index] : &(s.*k.text);
}
const QString& TextValue(const AppSettings& s, const ClockKey& k) {
    return k.kind == ClockKey::Sound ? s.FuncWav[k.index] : s.*k.text;
}

// The value in file form; paths are written with folder tokens when folders are given.
QString ValueText(const AppSettings& s, const ClockKey& k, const KnownFolders* folders) {
    // A null folders leaves paths as held, which ClockValueLines uses. A new kind needs a case
    // here, in ReadClockSection and in CopyClockCategories, as none of these switches has a
    // default.
    switch (k.kind) {
    case ClockKey::Int16: return QString::number(s.*k.i16);
    case ClockKey::Int32: return QString::number(s.*k.i32);
    case ClockKey::Level: return QString::number(s.LayerLevels[k.index]);
    case ClockKey::Colour: return FormatColorText(s.Colors[k.index]);
    case ClockKey::Text: return s.*k.text;
    case ClockKey::Path:
    case ClockKey::Sound: {
        const QString& p = TextValue(s, k);
        return folders ? PathToFolderToken(p, *folders) : p;
    }
    }
    return QString();
}

}  // namespace

void WriteClockSection(ProfileFile& file, const AppSettings& s, const SettingsCategories& categories,
                       const KnownFolders& folders, const SectionProgress& progress) {
    // These three values are written even when no category is chosen.
    file.WriteString(kClockSection, QStringLiteral("AppType"), QStringLiteral("3"));
    file.WriteString(kClockSection, QStringLiteral("AppVersion"), QStringLiteral("9000"));
    file.WriteString(kClockSection, QStringLiteral("UniCode"), QStringLiteral("21845"));
    for (SettingsCategory c : kClockOrder) {
        if (!categories[c]) continue;
        for (const ClockKey& k : CategoryKeys(c)) file.WriteString(kClockSection, k.name, ValueText(s, k, &folders));
        // Reports a category in one step after its last key, for example 66 for ColoursTextSound.
        // The callback may be empty.
        if (progress) progress(CategorySteps(c));
    }
}

void ReadClockSection(const ProfileFile& file, AppSettings& s, const SettingsCategories& categories,
                      const KnownFolders& folders, const SectionProgress& progress) {
    // "AppType" and "AppVersion" tell nothing this reader needs.
    for (SettingsCategory c : kClockOrder) {
        if (!categories[c]) continue;
        for (const ClockKey& k : CategoryKeys(c)) {
            switch (k.kind) {
            case ClockKey::Int16:
                // The value held is passed as the default, so a missing key changes nothing. The
                // cast keeps the low 16 bits: a returned 65546 would be held as 10.
                s.*k.i16 = static_cast<std::int16_t>(file.GetInt(kClockSection, k.name, s.*k.i16));
                break;
            case ClockKey::Int32: s.*k.i32 = file.GetInt(kClockSection, k.name, s.*k.i32); break;
            case ClockKey::Level:
                s.LayerLevels[k.index] =
                    static_cast<std::int16_t>(file.GetInt(kClockSection, k.name, s.LayerLevels[k.index]));
                break;
            case ClockKey::Colour: {
                // Two fallbacks work in turn. A missing key yields the held colour as text; a key
                // with too few numbers is filled from the factory text, so "12,34" with the
                // default "1,2,3" gives 12,34,3.
                const QString text =
                    file.GetString(kClockSection, k.name, FormatColorText(s.Colors[k.index]), k.capacity);
                s.Colors[k.index] = ParseColorText(text, QLatin1String(kColorTable[k.index].defaultText));
                break;
            }
            // A text key the file does not hold keeps the value held, as a
            // number does: blanking it would lose the user's font faces,
            // sounds and holiday file whenever a partial or hand-made file
            // is loaded. A key that is present but empty still clears it.
            case ClockKey::Text:
                if (file.HasKey(kClockSection, k.name))
                    s.*k.text = file.GetString(kClockSection, k.name, QString(), k.capacity);
                break;
            case ClockKey::Path:
            case ClockKey::Sound:
                // The capacity applies to the stored form with its folder token, not to the path
                // after FolderTokenToPath has expanded it.
                if (file.HasKey(kClockSection, k.name))
                    *TextField(s, k) =
                        FolderTokenToPath(file.GetString(kClockSection, k.name, QString(), k.capacity), folders);
                break;
            }
        }
        if (progress) progress(CategorySteps(c));
    }
    // Runs once after the last category, also when none was chosen, and is given the whole record,
    // including values the file did not supply.
    ApplyLoadRules(s);
}

// Values without a table entry, such as DayInfo and the timer's state, stay as they are in the
// target. No tokens, capacities or load rules come into play, as both sides already have the
// record's form.
void CopyClockCategories(const AppSettings& from, AppSettings& to, const SettingsCategories& categories) {
    for (SettingsCategory c : kClockOrder) {
        if (!categories[c]) continue;
        for (const ClockKey& k : CategoryKeys(c)) {
            switch (k.kind) {
            case ClockKey::Int16: to.*k.i16 = from.*k.i16; break;
            case ClockKey::Int32: to.*k.i32 = from.*k.i32; break;
            case ClockKey::Level: to.LayerLevels[k.index] = from.LayerLevels[k.index]; break;
            case ClockKey::Colour: to.Colors[k.index] = from.Colors[k.index]; break;
            case ClockKey::Text:
            case ClockKey::Path:
            case ClockKey::Sound: *TextField(to, k) = TextValue(from, k); break;
            }
        }
    }
}

QStringList ClockValueLines(const AppSettings& s) {
    QStringList lines;
    // Lists all six categories without regard to any choice; a default record gives "xPosi=180" as
    // its first line.
    for (SettingsCategory c : kClockOrder)
        for (const ClockKey& k : CategoryKeys(c)) lines << k.name + u'=' + ValueText(s, k, nullptr);
    // These six have no ClockKey, so WriteClockSection does not write them. Giving one a table
    // entry means removing it here, or it is listed twice.
    lines << QStringLiteral("SettingWindowAnimate=%1").arg(s.SettingWindowAnimate)
          << QStringLiteral("TimerFlag=%1").arg(s.TimerFlag) << QStringLiteral("iTimer=%1").arg(s.iTimer)
          << QStringLiteral("spTimer=%1").arg(s.spTimer) << QStringLiteral("TimerEnd=%1").arg(s.TimerEnd)
          << QStringLiteral("TimerEnd2=%1").arg(s.TimerEnd2);
    return lines;
}

// Names are spelled out here because these members belong to DayCalendarSettings and not to the
// key table; the day calendar's colours come from ClockValueLines.
QStringList DayCalendarValueLines(const DayCalendarSettings& d) {
    return {QStringLiteral("DayInfoXPosi=%1").arg(d.DayInfoXPosi),
            QStringLiteral("DayInfoYPosi=%1").arg(d.DayInfoYPosi),
            QStringLiteral("DayInfoXSize=%1").arg(d.DayInfoXSize),
            QStringLiteral("DayInfoYSize=%1").arg(d.DayInfoYSize),
            QStringLiteral("DayInfoSetting=%1").arg(d.DayInfoSetting),
            QStringLiteral("FontDayInfoName=") + d.FontDayInfoName,
            QStringLiteral("DayInfoBackBitmap=%1").arg(d.DayInfoBackBitmap)};
}
