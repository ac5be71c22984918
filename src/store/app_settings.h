// The settings record of the clock and of the options the other windows share
// with it, with the value names, widths and built-in defaults under which they
// are stored. Loading and saving live in settings_store.h.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// One colour of the colour table: three 16-bit numbers red, green, blue; the
// paint code uses their low bytes.
struct SettingsColor {
    std::int16_t r = 0, g = 0, b = 0;
    bool operator==(const SettingsColor&) const = default;
};

// Indices of the 45 colour entries, named after their stored value names.
enum ColorIndex : int {
    Color = 0, Color2, MinHandColor, HandMColor, HourHandColor, HandColor, SecHandColor, SecColor,
    ScaleColor, Scale5Color, DigColor, DigShadowColor, MesBackColor, MesTextColor, TimWinColor,
    TimTextColor, TimWinColorS, TimTextColorS, TimWinColorA, TimTextColorA, PopWinColor, PopTextColor,
    PopWinColorS, PopTextColorS, PopWinColorT, PopTextColorT, CalBackColor, CalBack2Color, CalText2Color,
    CalTextColor, CalTextSunColor, CalTextSatColor, CalMarkBkColor, CalMarkSunBkColor, CalMarkSatBkColor,
    DayInfoBackColor, DayInfoTextColor, DayInfoTextDayColor, DayInfoTextSunColor, DayInfoTextSatColor,
    ZoneBackColor, ZoneTextColor, ZoneFrameColor, ZoneProgBkColor, ZoneProgFgColor,
    ColorCount
};

struct ColorDefinition {
    const char* name;          // stored value name
    const char* defaultText;   // "%d,%d,%d"
};
// The colour table in stored order, with its default texts.
extern const std::array<ColorDefinition, ColorCount> kColorTable;

// Indices of the 11 opacity values.
enum LayerLevelIndex : int {
    LayerWindowLevel = 0, LayerWindowLevelSetting, LayerWindowLevelCalender, LayerWindowLevelMes,
    LayerWindowLevelTimer, LayerWindowLevelZone, LayerWindowLevelDayInfo, LayerWindowLevelMouseHide,
    LayerWindowLevelMouseCalHide, LayerWindowLevelMouseZoneHide, LayerWindowLevelMouseDayHide,
    LayerLevelCount
};
extern const std::array<const char*, LayerLevelCount> kLayerLevelNames;
extern const std::array<std::int16_t, LayerLevelCount> kLayerLevelInitial;

// The longest snooze the message window offers: one day, in minutes.
inline constexpr std::int32_t kSnoozeMinutesLimit = 1440;

// Font face given by default to the Japanese texts.
inline const QString kDefaultJapaneseFace = QStringLiteral("ＭＳ Ｐゴシック");

// The seven values of the day calendar, kept in their own subkey "DayInfomation".
struct DayCalendarSettings {
    std::int16_t DayInfoXPosi = 350;
    std::int16_t DayInfoYPosi = 300;
    std::int16_t DayInfoXSize = 295;
    std::int16_t DayInfoYSize = 295;
    std::int32_t DayInfoSetting = 0;
    QString FontDayInfoName = kDefaultJapaneseFace;  // 52 characters with terminator
    std::int16_t DayInfoBackBitmap = 2;               // 0..9
    bool operator==(const DayCalendarSettings&) const = default;
};

struct AppSettings {
    // Main window
    std::int32_t xPosi = 180;
    std::int32_t yPosi = 70;
    std::int32_t xSize = 290;
    std::int32_t ySize = 260;
    std::int16_t Style = 1;
    std::int16_t Top = 0;
    std::int16_t NoTaskBarIcon = 1;
    std::int16_t ClockPosiFix = 0;
    std::int16_t MouseHide = 0;
    std::int16_t DlkClick = 0;
    std::int16_t AlarmNo = 0;
    std::int16_t TimeDisp = 0;
    std::int32_t DefTime = 0, DefTime2 = 0;  // low and high halves of the adjustment offset
    std::int32_t EndTime = 0, EndTime2 = 0;  // low and high halves of the last or frozen clock time

    // Clock face and digital text
    std::int16_t Date = 4;
    std::int16_t Digital = 2;
    std::int32_t ClockOption = 2;
    std::int16_t JisFont = 1;
    std::int16_t Shadow = 15;
    std::int32_t ScaleDisp = 0xFFFFFF;
    std::int32_t HardNumber = 0;
    std::int32_t HardDisp = 255;
    std::int16_t HardHourStyle = 7, HardMinStyle = 7, HardSecStyle = 8;
    std::int16_t HardHourLongF = 28, HardHourLongB = 6, HardHourBold = 10;
    std::int16_t HardMinLongF = 43, HardMinLongB = 9, HardMinBold = 10;
    std::int16_t HardSecLongF = 43, HardSecLongB = 6, HardSecBold = 8;
    std::int16_t Hard5HourSize = 100;
    std::int16_t Hard5HourFontSize = 100;
    QString FontName = kDefaultJapaneseFace;  // 52 characters; "Arial" when JisFont bit 0 is clear
    std::int16_t FontSize = 16;
    std::int16_t Italic = 0, Underline = 0, Bold = 1;
    std::int16_t BackBitmap = 0;
    QString BackBitmapFile;                    // 261 characters
    std::int32_t BackBitmapSettings = 1;
    std::int16_t ColorArt = 1;
    std::int16_t ColorArtStyle = 3;
    std::array<SettingsColor, ColorCount> Colors{};  // filled from kColorTable by the constructor

    // Effects
    std::int32_t LayerWindow = 0xFFFD;
    std::array<std::int16_t, LayerLevelCount> LayerLevels{};  // filled from kLayerLevelInitial
    std::int16_t BlendAlpha = 96;
    std::int32_t AnimateWindow = 0xFFFF;
    std::int16_t AnimateWindowTime = 232;
    std::int16_t AnimateWindowTime2 = 721;
    std::int16_t SettingWindowAnimate = 1;
    std::int32_t ShadowWindow = 0xFFDF;
    std::int32_t Flicker = 0xFFFFFD;

    // Sounds, fonts and positions of the other windows
    std::array<QString, 5> FuncWav;            // FuncWav1..FuncWav5, 261 characters each
    std::int16_t MsgFontSize = 15;
    std::int32_t MesFontType = 0;
    QString MesFontName = kDefaultJapaneseFace;
    std::int32_t TimerFontType = 0;
    QString TimerFontName = kDefaultJapaneseFace;
    std::int32_t TimerFlag = 5;
    std::uint32_t iTimer = 0x70000001;         // held without the stored marker bit 31
    std::int32_t spTimer = 0;
    std::int32_t TimerEnd = 0, TimerEnd2 = 0;
    std::int16_t xTmPosi = 350, yTmPosi = 250, xTmSize = 305, yTmSize = 86;
    std::int16_t Calendar = 0;
    std::int32_t CalDisp = 1;
    std::int16_t CalendarType = 0;
    std::int16_t WeekFrist = 0;
    std::int16_t xCalPosi = 210, yCalPosi = 120, xCalSize = 210, yCalSize = 180;
    QString FontCalName = kDefaultJapaneseFace;
    std::int32_t ClaFontSize = 12;
    QString CalendarHolidayFile = QStringLiteral("MarvolinJapanCalendar.ini");  // 262 characters
    std::int32_t ZoneDisp = 0;

    // The day calendar's values, saved with the main record into their subkey.
    DayCalendarSettings DayInfo;

    // A ringing alarm or the timer's end also in the desktop's notifications
    // (1), the message window's snooze delay in minutes, and the clock's
    // entry in the panel's tray (1).
    std::int32_t Notify = 1;
    std::int32_t SnoozeMinutes = 10;
    std::int32_t TrayIcon = 1;

    AppSettings();
    bool operator==(const AppSettings&) const = default;

    // Helpers for the 64-bit values stored as two 32-bit halves.
    static std::int64_t Join(std::int32_t low, std::int32_t high) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32 |
                                         static_cast<std::uint32_t>(low));
    }
    static void Split(std::int64_t value, std::int32_t& low, std::int32_t& high) {
        low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFFFFFF));
        high = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32));
    }
    std::int64_t AdjustOffset() const { return Join(DefTime, DefTime2); }
    std::int64_t EndTimeSeconds() const { return Join(EndTime, EndTime2); }
    std::int64_t TimerEndSeconds() const { return Join(TimerEnd, TimerEnd2); }
};

// Parses a colour text as up to three decimal numbers separated by commas; a
// number missing from the text comes from the same place of the default text
// (0 when that has none either); each is taken modulo 256.
SettingsColor ParseColorText(const QString& text, const QString& defaultText);
QString FormatColorText(const SettingsColor& c);
