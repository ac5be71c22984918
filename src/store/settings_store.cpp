// The settings record in the store: load rules, the two save groups and the
// write order, and the day calendar's subkey and settings-file section.
#include "store/settings_store.h"

#include "platform/sqlite_registry.h"
#include "platform/user_file.h"

#include <QDir>
#include <cstdlib>

namespace {

// Keeps the low 16 bits and reads them as a signed number: 0xFFFFFFFF gives -1 and 0x00010005
// gives 5. This undoes the sign extension of KeyWriter::N16, so a stored -1 comes back as -1.
std::int16_t Low16(std::uint32_t raw) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(raw & 0xFFFF)); }

// A "mod n" rule. The remainder of a negative number would be negative and
// later serve as an index into a table of n entries, so such a value takes the
// field's default instead.
std::int16_t ModRule(std::int16_t v, int n, std::int16_t fallback) {
    // The C++ remainder takes the sign of the dividend. With n = 4, 7 gives 3 and -5 gives -1, so
    // -5 ends as the fallback; -4 gives 0 and is stored as 0, not as the fallback.
    const int r = v % n;
    return r < 0 ? fallback : static_cast<std::int16_t>(r);
}

// Reads values of one key, each with a fallback for a failed read. It holds a reference to the
// registry, which must outlive it.
class KeyReader {
public:
    // The key's existence is tested once, here. If it is missing, every read through this object
    // gives the fallback, even if the key is created later.
    KeyReader(const Registry& r, const QString& key) : r_(r), key_(key), open_(r.KeyExists(key)) {}

    // An empty result covers both a missing key and a failed read. LoadSettings calls this
    // directly for iTimer, where it has to look at the raw bits before it accepts the value.
    std::optional<std::uint32_t> Number(const char* name) const {
        std::uint32_t v = 0;
        if (open_ && r_.ReadDword(key_, QLatin1String(name), v)) return v;
        return std::nullopt;
    }
    // The fallback is passed by value, so a caller may pass the field itself to keep what it
    // already holds when nothing can be read.
    void N32(const char* name, std::int32_t& field, std::int32_t fallback) const {
        const auto v = Number(name);
        field = v ? static_cast<std::int32_t>(*v) : fallback;
    }
    void N16(const char* name, std::int16_t& field, std::int16_t fallback) const {
        const auto v = Number(name);
        field = v ? Low16(*v) : fallback;
    }
    // Reads into a field of `capacity` characters with the terminator; a text
    // that does not fit is not read.
    void Text(const QString& name, int capacity, QString& field, const QString& fallback) const {
        // The text is read into a local string, so whatever a failed read leaves there does not
        // reach the field.
        QString v;
        field = open_ && r_.ReadString(key_, name, capacity, v) ? v : fallback;
    }

private:
    const Registry& r_;
    QString key_;
    bool open_;
};

// Writes values to one key and gathers the outcome in a single flag, so that a save can make a
// long run of writes and test Ok() once at the end.
class KeyWriter {
public:
    // The flag starts as the result of creating the key, so a key that cannot be created makes
    // Ok() false however the later writes go.
    KeyWriter(Registry& r, const QString& key) : r_(r), key_(key) { ok_ = r_.CreateKey(key); }
    void N32(const char* name, std::int32_t v) { Put(r_.WriteDword(key_, QLatin1String(name), static_cast<std::uint32_t>(v))); }
    // 16-bit fields are written sign-extended.
    void N16(const char* name, std::int16_t v) { N32(name, v); }
    void Text(const QString& name, const QString& v) { Put(r_.WriteString(key_, name, v)); }
    bool Ok() const { return ok_; }

private:
    // The write has already run when its result arrives as the argument, so one failure does not
    // stop the writes after it. Once false, the flag stays false.
    void Put(bool ok) { ok_ = ok_ && ok; }
    Registry& r_;
    QString key_;
    bool ok_ = true;
};

// Stored names count from 1 while the array counts from 0: index 0 is FuncWav1 and index 4 is
// FuncWav5.
QString FuncWavName(int i) { return QStringLiteral("FuncWav%1").arg(i + 1); }

// Ties a stored name to its record field and its default, so that load, save and the range check
// all walk the same table. ApplyHandRule also relies on the order of the entries, in threes per
// hand.
struct HandValue {
    const char* name;
    std::int16_t AppSettings::*field;
    std::int16_t fallback;
};
// The nine hand values in stored order: front, back, width of hour, minute, second.
constexpr HandValue kHandValues[9] = {
    {"HardHourLongF", &AppSettings::HardHourLongF, 28}, {"HardHourLongB", &AppSettings::HardHourLongB, 6},
    {"HardHourBold", &AppSettings::HardHourBold, 10},   {"HardMinLongF", &AppSettings::HardMinLongF, 43},
    {"HardMinLongB", &AppSettings::HardMinLongB, 9},    {"HardMinBold", &AppSettings::HardMinBold, 10},
    {"HardSecLongF", &AppSettings::HardSecLongF, 43},   {"HardSecLongB", &AppSettings::HardSecLongB, 6},
    {"HardSecBold", &AppSettings::HardSecBold, 8},
};

// Widths at least 2, and front + back at least 6 for every hand.
void ApplyHandRule(AppSettings& s) {
    // Hand h owns the table entries 3h, 3h + 1 and 3h + 2. For h = 1 these are 3, 4 and 5: front,
    // back and width of the minute hand.
    for (int h = 0; h < 3; ++h) {
        std::int16_t& front = s.*kHandValues[h * 3].field;
        std::int16_t& back = s.*kHandValues[h * 3 + 1].field;
        std::int16_t& bold = s.*kHandValues[h * 3 + 2].field;
        if (bold < 2) bold = 2;
        // A shortfall is made up at the front, and the back is left alone: front 2 with back 1
        // becomes 5 and 1. A negative back needs a longer front: back -10 raises the front to at
        // least 16.
        if (front < 6 - back) front = static_cast<std::int16_t>(6 - back);
        if (back < 6 - front) back = static_cast<std::int16_t>(6 - front);
    }
}

void ApplyLayerLevelRules(AppSettings& s) {
    auto& l = s.LayerLevels;
    // Walks the levels by their enum values, so the normal levels must stay consecutive from
    // LayerWindowLevel to LayerWindowLevelDayInfo. It has to run before the hidden levels are
    // capped, because those are measured against the corrected numbers: normal 10 with hidden 12
    // ends as 16 and 12, whereas capping first would have pushed the hidden level down to 9.
    for (int i = LayerWindowLevel; i <= LayerWindowLevelDayInfo; ++i)
        if (l[i] <= 15) l[i] = 16;
    const std::pair<int, int> hidden[] = {{LayerWindowLevelMouseHide, LayerWindowLevel},
                                          {LayerWindowLevelMouseCalHide, LayerWindowLevelCalender},
                                          {LayerWindowLevelMouseZoneHide, LayerWindowLevelZone},
                                          {LayerWindowLevelMouseDayHide, LayerWindowLevelDayInfo}};
    // A hidden level stays at least one below its normal level: with both at 200 the hidden one
    // becomes 199. A hidden level that is already lower is left as it is.
    for (const auto& [h, normal] : hidden)
        if (l[h] > l[normal] - 1) l[h] = static_cast<std::int16_t>(l[normal] - 1);
}

}  // namespace

// Works in place on a record whose fields have all been read, since some rules compare several
// fields. The default record d serves the "mod n" rules and the snooze limit; the other rules
// carry their own replacement numbers.
void ApplyLoadRules(AppSettings& s) {
    const AppSettings d;
    // Keeps the low 16 bits, so the size ends between 0 and 65535: 65537 becomes 1, and -1 becomes
    // 65535.
    s.xSize &= 0xFFFF;
    s.ySize &= 0xFFFF;
    s.Style = ModRule(s.Style, 4, d.Style);
    // Zero is not kept as a style, so a stored 4, whose remainder is 0, ends as 1 just as a stored
    // 0 does.
    if (s.Style == 0) s.Style = 1;
    s.DlkClick = ModRule(s.DlkClick, 3, d.DlkClick);
    s.AlarmNo = ModRule(s.AlarmNo, 100, d.AlarmNo);
    s.Date = ModRule(s.Date, 6, d.Date);
    s.Digital = ModRule(s.Digital, 5, d.Digital);
    s.JisFont = ModRule(s.JisFont, 4, d.JisFont);
    // Shape indices index a table of 17 shapes; anything outside it is shape 0.
    for (std::int16_t* style : {&s.HardHourStyle, &s.HardMinStyle, &s.HardSecStyle})
        if (*style > 16 || *style < 0) *style = 0;
    // Both -61 and 61 pass; beyond them the field takes its own default. The absolute value is
    // taken as an int, so even -32768 is caught. This runs before ApplyHandRule because a replaced
    // length can change the sum of front and back.
    for (const HandValue& h : kHandValues)
        if (std::abs(s.*h.field) > 61) s.*h.field = h.fallback;
    ApplyHandRule(s);
    s.FontSize = ModRule(s.FontSize, 101, d.FontSize);
    s.BackBitmap = ModRule(s.BackBitmap, 3, d.BackBitmap);
    // Leaves 0 or 2 from the three remainders: a stored 4 first becomes 1 and then 0.
    if (s.BackBitmap == 1) s.BackBitmap = 0;
    s.ColorArt = ModRule(s.ColorArt, 4, d.ColorArt);
    s.ColorArtStyle = ModRule(s.ColorArtStyle, 4, d.ColorArtStyle);
    // Clears bit 1 and leaves the other flags alone: 7 becomes 5.
    s.LayerWindow &= ~0x2;
    ApplyLayerLevelRules(s);
    // A time out of range goes to a fixed value, not to the nearest limit: 6000 becomes 300, not
    // 5000. The second time works the same way with 800.
    if (s.AnimateWindowTime < 1 || s.AnimateWindowTime > 5000) s.AnimateWindowTime = 300;
    if (s.AnimateWindowTime2 < 1 || s.AnimateWindowTime2 > 5000) s.AnimateWindowTime2 = 800;
    s.MsgFontSize = ModRule(s.MsgFontSize, 48, d.MsgFontSize);
    if (s.ClaFontSize < 8 || s.ClaFontSize > 100) s.ClaFontSize = 12;
    // The limit itself is still accepted; 0, a negative number or anything above the limit takes
    // the default.
    if (s.SnoozeMinutes < 1 || s.SnoozeMinutes > kSnoozeMinutesLimit) s.SnoozeMinutes = d.SnoozeMinutes;
}

// Two kinds of fallback are used below. A field given d's value returns to the default when
// nothing is stored, while a field given its own value keeps what the record held on entry. They
// agree for a fresh record but can differ when a record already in use is loaded again.
void LoadSettings(const Registry& registry, const SystemClock& clock, AppSettings& s) {
    const AppSettings d;
    const RegistryReadScope scope(registry);
    const KeyReader k(registry, kProgramKey);

    // Main window
    k.N32("xPosi", s.xPosi, d.xPosi);
    k.N32("yPosi", s.yPosi, d.yPosi);
    k.N32("xSize", s.xSize, d.xSize);
    k.N32("ySize", s.ySize, d.ySize);
    k.N16("Style", s.Style, d.Style);
    k.N16("Top", s.Top, d.Top);
    k.N16("NoTaskBarIcon", s.NoTaskBarIcon, d.NoTaskBarIcon);
    k.N16("ClockPosiFix", s.ClockPosiFix, d.ClockPosiFix);
    k.N16("MouseHide", s.MouseHide, d.MouseHide);
    k.N16("DlkClick", s.DlkClick, d.DlkClick);
    k.N16("AlarmNo", s.AlarmNo, d.AlarmNo);
    k.N16("TimeDisp", s.TimeDisp, d.TimeDisp);
    k.N32("DefTime", s.DefTime, d.DefTime);
    k.N32("DefTime2", s.DefTime2, d.DefTime2);
    k.N32("EndTime", s.EndTime, d.EndTime);
    k.N32("EndTime2", s.EndTime2, d.EndTime2);
    // A pair that is zero in both halves, whether missing or stored so, is replaced by the current
    // local time. If just one half is zero, the pair is kept.
    if (s.EndTime == 0 && s.EndTime2 == 0) AppSettings::Split(clock.LocalSeconds(), s.EndTime, s.EndTime2);

    // Clock face and digital text
    k.N16("Date", s.Date, d.Date);
    k.N16("Digital", s.Digital, d.Digital);
    k.N32("ClockOption", s.ClockOption, d.ClockOption);
    k.N16("JisFont", s.JisFont, d.JisFont);
    k.N16("Shadow", s.Shadow, d.Shadow);
    k.N32("ScaleDisp", s.ScaleDisp, d.ScaleDisp);
    k.N32("HardNumber", s.HardNumber, d.HardNumber);
    k.N32("HardDisp", s.HardDisp, d.HardDisp);
    k.N16("HardHourStyle", s.HardHourStyle, s.HardHourStyle);
    k.N16("HardMinStyle", s.HardMinStyle, s.HardMinStyle);
    k.N16("HardSecStyle", s.HardSecStyle, s.HardSecStyle);
    for (const HandValue& h : kHandValues) k.N16(h.name, s.*h.field, h.fallback);
    k.N16("Hard5HourSize", s.Hard5HourSize, s.Hard5HourSize);
    k.N16("Hard5HourFontSize", s.Hard5HourFontSize, s.Hard5HourFontSize);
    // JisFont has to be read before this line, because its bit 0 picks the face used when FontName
    // is missing or too long. The load rules have not run yet, but for a non-negative number "mod
    // 4" leaves bit 0 unchanged: 5 becomes 1, and both are odd.
    k.Text(QStringLiteral("FontName"), 52, s.FontName,
           (s.JisFont & 1) ? kDefaultJapaneseFace : QStringLiteral("Arial"));
    k.N16("FontSize", s.FontSize, s.FontSize);
    k.N16("Italic", s.Italic, d.Italic);
    k.N16("Underline", s.Underline, d.Underline);
    k.N16("Bold", s.Bold, d.Bold);
    k.N16("BackBitmap", s.BackBitmap, d.BackBitmap);
    k.Text(QStringLiteral("BackBitmapFile"), 261, s.BackBitmapFile, d.BackBitmapFile);
    k.N32("BackBitmapSettings", s.BackBitmapSettings, d.BackBitmapSettings);
    k.N16("ColorArt", s.ColorArt, d.ColorArt);
    k.N16("ColorArtStyle", s.ColorArtStyle, d.ColorArtStyle);

    // Effects
    k.N32("LayerWindow", s.LayerWindow, s.LayerWindow);
    // Names and levels are parallel arrays, so both must keep the same order; SaveSettings pairs
    // them the same way.
    for (int i = 0; i < LayerLevelCount; ++i) k.N16(kLayerLevelNames[i], s.LayerLevels[i], s.LayerLevels[i]);
    k.N16("BlendAlpha", s.BlendAlpha, s.BlendAlpha);
    k.N32("AnimateWindow", s.AnimateWindow, s.AnimateWindow);
    k.N16("AnimateWindowTime", s.AnimateWindowTime, s.AnimateWindowTime);
    k.N16("AnimateWindowTime2", s.AnimateWindowTime2, s.AnimateWindowTime2);
    k.N16("SettingWindowAnimate", s.SettingWindowAnimate, s.SettingWindowAnimate);
    k.N32("ShadowWindow", s.ShadowWindow, s.ShadowWindow);
    k.N32("Flicker", s.Flicker, s.Flicker);

    // Colours
    for (int i = 0; i < ColorCount; ++i) {
        // The default is kept as text, so a missing colour goes through the same parser as a
        // stored one. ParseColorText also receives it as its second argument.
        const QString def = QLatin1String(kColorTable[i].defaultText);
        QString text;
        k.Text(QLatin1String(kColorTable[i].name), 64, text, def);
        s.Colors[i] = ParseColorText(text, def);
    }

    // Sounds, fonts and the other windows
    for (int i = 0; i < 5; ++i) k.Text(FuncWavName(i), 261, s.FuncWav[i], QString());
    k.N16("MsgFontSize", s.MsgFontSize, s.MsgFontSize);
    k.N32("MesFontType", s.MesFontType, d.MesFontType);
    k.Text(QStringLiteral("MesFontName"), 52, s.MesFontName, d.MesFontName);
    k.N32("TimerFontType", s.TimerFontType, d.TimerFontType);
    k.Text(QStringLiteral("TimerFontName"), 52, s.TimerFontName, d.TimerFontName);
    k.N32("TimerFlag", s.TimerFlag, d.TimerFlag);
    k.N32("TimerEnd", s.TimerEnd, d.TimerEnd);
    k.N32("TimerEnd2", s.TimerEnd2, d.TimerEnd2);
    k.N32("spTimer", s.spTimer, d.spTimer);
    // The marker bit 31 tells a timer state written by this store; without
    // it the timer starts idle.
    const auto timer = k.Number("iTimer");
    if (timer && (*timer & 0x80000000u)) {
        // Strips the marker that SaveSettings added: a stored 0x80000005 gives 5.
        s.iTimer = *timer & 0x7FFFFFFFu;
    } else {
        // These fields were read just above and are overwritten here, so this block must stay
        // after their reads. A number stored without the marker, such as 5, takes this branch too,
        // as does a missing one.
        s.spTimer = 0;
        s.TimerEnd = s.TimerEnd2 = 0;
        s.iTimer = 0x70000001;
    }
    k.N16("xTmPosi", s.xTmPosi, d.xTmPosi);
    k.N16("yTmPosi", s.yTmPosi, d.yTmPosi);
    k.N16("xTmSize", s.xTmSize, d.xTmSize);
    k.N16("yTmSize", s.yTmSize, d.yTmSize);
    k.N16("Calendar", s.Calendar, d.Calendar);
    k.N32("CalDisp", s.CalDisp, d.CalDisp);
    k.N16("CalendarType", s.CalendarType, d.CalendarType);
    k.N16("WeekFrist", s.WeekFrist, d.WeekFrist);
    k.N16("xCalPosi", s.xCalPosi, d.xCalPosi);
    k.N16("yCalPosi", s.yCalPosi, d.yCalPosi);
    k.N16("xCalSize", s.xCalSize, d.xCalSize);
    k.N16("yCalSize", s.yCalSize, d.yCalSize);
    k.Text(QStringLiteral("FontCalName"), 52, s.FontCalName, d.FontCalName);
    k.N32("ClaFontSize", s.ClaFontSize, d.ClaFontSize);
    k.Text(QStringLiteral("CalendarHolidayFile"), 262, s.CalendarHolidayFile, d.CalendarHolidayFile);
    k.N32("ZoneDisp", s.ZoneDisp, d.ZoneDisp);
    k.N32("Notify", s.Notify, d.Notify);
    k.N32("SnoozeMinutes", s.SnoozeMinutes, d.SnoozeMinutes);
    k.N32("TrayIcon", s.TrayIcon, d.TrayIcon);

    // Until this call the record holds raw stored numbers. It comes last because the hand and
    // level rules need all the fields they compare.
    ApplyLoadRules(s);
}

// The record is not const because closing windows changes it. The order matters: windows close
// first and leave their geometry in the record, then the program's key is written, then the day
// calendar's. Values are written as they stand, as the load rules are applied on reading.
bool SaveSettings(Registry& registry, AppSettings& s, bool closeWindows, bool full, const CloseToolWindow& closeWindow) {
    // The callback is tested as well as the flag, since calling an empty std::function throws.
    if (closeWindows && closeWindow) {
        if (s.Calendar == 1) {
            closeWindow(ToolWindow::Calendar);
            // Set again after the callback, so that the stored value says "open" whatever closing
            // did to the flag. The next two blocks do the same for bit 0 of their fields and leave
            // the other bits alone.
            s.Calendar = 1;
        }
        if (s.DayInfo.DayInfoSetting & 1) {
            closeWindow(ToolWindow::DayCalendar);
            s.DayInfo.DayInfoSetting |= 1;
        }
        if (s.ZoneDisp & 1) {
            closeWindow(ToolWindow::WorldClock);
            s.ZoneDisp |= 1;
        }
        // The timer has no open flag to test or restore here, so the callback is called each time
        // and has to cope with a window that does not exist.
        closeWindow(ToolWindow::Timer);
    }

    // Opened after the windows have closed and held until the function returns, so the batch that
    // WriteDayCalendarSettings opens lies within this one.
    RegistryBatch batch(registry);
    KeyWriter w(registry, kProgramKey);
    w.N32("xPosi", s.xPosi);
    w.N32("yPosi", s.yPosi);
    w.N32("xSize", s.xSize);
    w.N32("ySize", s.ySize);
    w.N16("AlarmNo", s.AlarmNo);
    w.N16("Style", s.Style);
    w.N32("DefTime", s.DefTime);
    w.N32("DefTime2", s.DefTime2);
    w.N32("EndTime", s.EndTime);
    w.N32("EndTime2", s.EndTime2);
    w.N16("TimeDisp", s.TimeDisp);
    // Without full, this group is not touched in the store: a Date changed in memory keeps its old
    // stored value until a full save.
    if (full) {
        w.N16("Date", s.Date);
        w.N16("Digital", s.Digital);
        w.N32("ScaleDisp", s.ScaleDisp);
        w.N32("HardNumber", s.HardNumber);
        w.N32("HardDisp", s.HardDisp);
        w.N32("AnimateWindow", s.AnimateWindow);
        w.N16("AnimateWindowTime", s.AnimateWindowTime);
        w.N16("AnimateWindowTime2", s.AnimateWindowTime2);
        w.N32("ShadowWindow", s.ShadowWindow);
        for (int i = 0; i < LayerLevelCount; ++i) w.N16(kLayerLevelNames[i], s.LayerLevels[i]);
        w.N32("Flicker", s.Flicker);
        w.N32("BackBitmapSettings", s.BackBitmapSettings);
        w.N16("BlendAlpha", s.BlendAlpha);
        for (int i = 0; i < ColorCount; ++i) w.Text(QLatin1String(kColorTable[i].name), FormatColorText(s.Colors[i]));
        w.N16("DlkClick", s.DlkClick);
        w.N16("Italic", s.Italic);
        w.N16("Underline", s.Underline);
        w.N16("Bold", s.Bold);
        w.N16("JisFont", s.JisFont);
        w.N16("FontSize", s.FontSize);
        w.Text(QStringLiteral("FontName"), s.FontName);
        w.N16("MsgFontSize", s.MsgFontSize);
        w.N16("HardHourStyle", s.HardHourStyle);
        w.N16("HardMinStyle", s.HardMinStyle);
        w.N16("HardSecStyle", s.HardSecStyle);
        for (const HandValue& h : kHandValues) w.N16(h.name, s.*h.field);
        w.N16("Hard5HourSize", s.Hard5HourSize);
        w.N16("Hard5HourFontSize", s.Hard5HourFontSize);
        for (int i = 0; i < 5; ++i) w.Text(FuncWavName(i), s.FuncWav[i]);
        w.N16("ColorArt", s.ColorArt);
        w.N16("ColorArtStyle", s.ColorArtStyle);
        w.N16("Shadow", s.Shadow);
        w.N16("ClockPosiFix", s.ClockPosiFix);
        w.N16("NoTaskBarIcon", s.NoTaskBarIcon);
        w.N32("ClockOption", s.ClockOption);
    }
    w.N16("Top", s.Top);
    w.N16("MouseHide", s.MouseHide);
    w.N32("LayerWindow", s.LayerWindow);
    w.N16("Calendar", s.Calendar);
    w.N32("CalDisp", s.CalDisp);
    w.N16("WeekFrist", s.WeekFrist);
    w.N16("CalendarType", s.CalendarType);
    w.N16("xCalPosi", s.xCalPosi);
    w.N16("yCalPosi", s.yCalPosi);
    w.N16("xCalSize", s.xCalSize);
    w.N16("yCalSize", s.yCalSize);
    w.Text(QStringLiteral("FontCalName"), s.FontCalName);
    w.N32("ClaFontSize", s.ClaFontSize);
    w.Text(QStringLiteral("CalendarHolidayFile"), s.CalendarHolidayFile);
    w.N16("xTmPosi", s.xTmPosi);
    w.N16("yTmPosi", s.yTmPosi);
    w.N16("xTmSize", s.xTmSize);
    w.N16("yTmSize", s.yTmSize);
    w.N32("TimerFlag", s.TimerFlag);
    // Adds the marker bit that LoadSettings looks for: 5 is stored as 0x80000005. Without it the
    // next load would discard the timer state. Bit 31 is therefore not available to iTimer itself.
    w.N32("iTimer", static_cast<std::int32_t>(s.iTimer | 0x80000000u));
    w.N32("spTimer", s.spTimer);
    w.N32("TimerEnd", s.TimerEnd);
    w.N32("TimerEnd2", s.TimerEnd2);
    w.N32("TimerFontType", s.TimerFontType);
    w.Text(QStringLiteral("TimerFontName"), s.TimerFontName);
    w.N32("MesFontType", s.MesFontType);
    w.Text(QStringLiteral("MesFontName"), s.MesFontName);
    w.N16("BackBitmap", s.BackBitmap);
    w.Text(QStringLiteral("BackBitmapFile"), s.BackBitmapFile);
    w.N32("ZoneDisp", s.ZoneDisp);
    w.N16("SettingWindowAnimate", s.SettingWindowAnimate);
    w.N32("Notify", s.Notify);
    w.N32("SnoozeMinutes", s.SnoozeMinutes);
    w.N32("TrayIcon", s.TrayIcon);

    // Called on its own line so that it runs even when an earlier write failed; placed after && in
    // the return, it would be skipped.
    const bool dayOk = WriteDayCalendarSettings(registry, s.DayInfo);
    return w.Ok() && dayOk;
}

void LoadDayCalendarSettings(const Registry& registry, DayCalendarSettings& day) {
    const RegistryReadScope scope(registry);
    const KeyReader k(registry, kDayCalendarKey);
    k.N16("DayInfoXPosi", day.DayInfoXPosi, day.DayInfoXPosi);
    k.N16("DayInfoYPosi", day.DayInfoYPosi, day.DayInfoYPosi);
    k.N16("DayInfoXSize", day.DayInfoXSize, day.DayInfoXSize);
    k.N16("DayInfoYSize", day.DayInfoYSize, day.DayInfoYSize);
    k.N32("DayInfoSetting", day.DayInfoSetting, day.DayInfoSetting);
    // The face is read into 261 bytes: a text that fits keeps at most 51
    // characters; a longer or missing one gives the standard face.
    const auto face = registry.Read(kDayCalendarKey, QStringLiteral("FontDayInfoName"));
    // A UTF-16 unit takes two bytes, so 130 units (260 bytes) pass and 131 (262 bytes) do not. A
    // value of another type is refused as well.
    if (face && face->type == RegType::Sz && face->text.size() * 2 <= 261) {
        QString text = face->text;
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        // Anything from an embedded terminator on is dropped before the cut to 51 characters, so
        // the tail cannot become part of the name.
        if (nul >= 0) text.truncate(nul);
        day.FontDayInfoName = text.left(51);
    } else {
        // The face is the exception among the day calendar's values: when it cannot be used, the
        // one already held is replaced, not kept.
        day.FontDayInfoName = kDefaultJapaneseFace;
    }
    // The background picks one of ten patterns; another number would point
    // past them, so it is not taken.
    std::int16_t back = day.DayInfoBackBitmap;
    // The local copy starts with the held value, so a missing entry passes the test and changes
    // nothing, and a stored 12 fails it and leaves the field as it was.
    k.N16("DayInfoBackBitmap", back, back);
    if (back >= 0 && back <= 9) day.DayInfoBackBitmap = back;
}

namespace {

// The day calendar's place and size, which its own save and the saves of
// every window's place write alike.
void WriteDayCalendarPlace(KeyWriter& w, const DayCalendarSettings& day) {
    // The results gather in the caller's writer, so it is the caller who must test Ok().
    w.N16("DayInfoXPosi", day.DayInfoXPosi);
    w.N16("DayInfoYPosi", day.DayInfoYPosi);
    w.N16("DayInfoXSize", day.DayInfoXSize);
    w.N16("DayInfoYSize", day.DayInfoYSize);
}

}  // namespace

// Writes what the record holds and asks no window, so the record must already carry the new
// places.
bool SaveWindowPlaces(Registry& registry, const AppSettings& s) {
    RegistryBatch batch(registry);
    KeyWriter w(registry, kProgramKey);
    w.N32("xPosi", s.xPosi);
    w.N32("yPosi", s.yPosi);
    w.N32("xSize", s.xSize);
    w.N32("ySize", s.ySize);
    w.N16("xCalPosi", s.xCalPosi);
    w.N16("yCalPosi", s.yCalPosi);
    w.N16("xCalSize", s.xCalSize);
    w.N16("yCalSize", s.yCalSize);
    w.N16("xTmPosi", s.xTmPosi);
    w.N16("yTmPosi", s.yTmPosi);
    w.N16("xTmSize", s.xTmSize);
    w.N16("yTmSize", s.yTmSize);
    // The day calendar lives under its own key and needs its own writer. Each writer has its own
    // flag, so the result has to join both.
    KeyWriter d(registry, kDayCalendarKey);
    WriteDayCalendarPlace(d, s.DayInfo);
    return w.Ok() && d.Ok();
}

bool WriteDayCalendarSettings(Registry& registry, const DayCalendarSettings& day) {
    // Opens its own batch because it can also be called alone, not just from SaveSettings.
    RegistryBatch batch(registry);
    KeyWriter w(registry, kDayCalendarKey);
    WriteDayCalendarPlace(w, day);
    w.N32("DayInfoSetting", day.DayInfoSetting);
    w.Text(QStringLiteral("FontDayInfoName"), day.FontDayInfoName);
    w.N16("DayInfoBackBitmap", day.DayInfoBackBitmap);
    return w.Ok();
}

// The steps reported add up to seven, one for each value read, and WriteDayCalendarSection reports
// the same. A value added to the section needs its step in both.
void ReadDayCalendarSection(const ProfileFile& file, DayCalendarSettings& day, const SectionProgress& progress) {
    const QString& sec = kDayCalendarSection;
    const auto n16 = [&](const char* key, std::int16_t& field) {
        // The field's own value is the default for a missing key. The number is then cut to 16
        // bits, so 70000 would arrive as 4464.
        field = static_cast<std::int16_t>(file.GetInt(sec, QLatin1String(key), field));
    };
    n16("DayInfoXPosi", day.DayInfoXPosi);
    n16("DayInfoYPosi", day.DayInfoYPosi);
    n16("DayInfoXSize", day.DayInfoXSize);
    n16("DayInfoYSize", day.DayInfoYSize);
    if (progress) progress(4);
    day.DayInfoSetting = file.GetInt(sec, QStringLiteral("DayInfoSetting"), day.DayInfoSetting);
    if (progress) progress(1);
    day.FontDayInfoName = file.GetString(sec, QStringLiteral("FontDayInfoName"), day.FontDayInfoName, 50);
    if (progress) progress(1);
    // As in the load from the store, a number outside 0 to 9 leaves the held pattern. The cut to
    // 16 bits comes before the test, so 65541 is seen as 5 and taken.
    std::int16_t back = day.DayInfoBackBitmap;
    n16("DayInfoBackBitmap", back);
    if (back >= 0 && back <= 9) day.DayInfoBackBitmap = back;
    if (progress) progress(1);
}

void WriteDayCalendarSection(ProfileFile& file, const DayCalendarSettings& day, const SectionProgress& progress) {
    const QString& sec = kDayCalendarSection;
    // Takes 32 bits so that one helper serves both field widths; a 16-bit -5 widens without change
    // and is written as "-5".
    const auto n = [&](const char* key, std::int32_t v) { file.WriteString(sec, QLatin1String(key), QString::number(v)); };
    n("DayInfoXPosi", day.DayInfoXPosi);
    n("DayInfoYPosi", day.DayInfoYPosi);
    n("DayInfoXSize", day.DayInfoXSize);
    n("DayInfoYSize", day.DayInfoYSize);
    if (progress) progress(4);
    n("DayInfoSetting", day.DayInfoSetting);
    if (progress) progress(1);
    file.WriteString(sec, QStringLiteral("FontDayInfoName"), day.FontDayInfoName);
    if (progress) progress(1);
    n("DayInfoBackBitmap", day.DayInfoBackBitmap);
    if (progress) progress(1);
}

QString ProfileStorePath(const QString& profileDir) { return profileDir + QStringLiteral("/settings.sqlite"); }

std::unique_ptr<Registry> OpenProfileStore(const QString& profileDir, QString* movedAside) {
    // The folder must exist before the store is opened, because SQLite can create a missing
    // database file but not a missing folder.
    MakePrivateFolder(profileDir);
    return OpenSqliteRegistry(ProfileStorePath(profileDir), movedAside);
}
