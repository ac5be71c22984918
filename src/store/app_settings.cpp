/*
 * Holds the default colours and layer levels, fills a new AppSettings with them, and converts
 * colours to and from text such as "255,0,0". The defaults go through ParseColorText too, so they
 * are read by the same rules as other colour text. Parsing reports no failure: a part without a
 * number falls back to the default text and then to 0.
 */
#include "store/app_settings.h"

#include <QStringList>

// Colors is filled by position from this table, so an entry's place must match the index used for
// that colour; moving one changes which colour it sets.
const std::array<ColorDefinition, ColorCount> kColorTable = {{
    {"Color", "192,255,192"}, {"Color2", "255,255,255"}, {"MinHandColor", "255,255,0"},
    {"HandMColor", "0,0,128"}, {"HourHandColor", "0,255,0"}, {"HandColor", "0,0,128"},
    {"SecHandColor", "232,32,32"}, {"SecColor", "0,0,128"}, {"ScaleColor", "0,0,0"},
    {"Scale5Color", "0,128,128"}, {"DigColor", "255,0,0"}, {"DigShadowColor", "0,0,0"},
    {"MesBackColor", "192,192,192"}, {"MesTextColor", "0,0,0"}, {"TimWinColor", "192,192,192"},
    {"TimTextColor", "0,0,0"}, {"TimWinColorS", "192,192,192"}, {"TimTextColorS", "255,0,0"},
    {"TimWinColorA", "192,192,192"}, {"TimTextColorA", "128,128,128"}, {"PopWinColor", "255,255,192"},
    {"PopTextColor", "0,0,0"}, {"PopWinColorS", "255,255,192"}, {"PopTextColorS", "255,0,0"},
    {"PopWinColorT", "255,255,192"}, {"PopTextColorT", "0,0,255"}, {"CalBackColor", "255,255,192"},
    {"CalBack2Color", "255,255,192"}, {"CalText2Color", "128,128,128"}, {"CalTextColor", "0,0,0"},
    {"CalTextSunColor", "232,0,0"}, {"CalTextSatColor", "0,0,232"}, {"CalMarkBkColor", "192,192,192"},
    {"CalMarkSunBkColor", "232,192,192"}, {"CalMarkSatBkColor", "192,192,232"},
    {"DayInfoBackColor", "255,255,192"}, {"DayInfoTextColor", "0,0,0"}, {"DayInfoTextDayColor", "0,0,0"},
    {"DayInfoTextSunColor", "255,0,0"}, {"DayInfoTextSatColor", "0,0,255"}, {"ZoneBackColor", "192,255,255"},
    {"ZoneTextColor", "0,0,32"}, {"ZoneFrameColor", "192,192,192"}, {"ZoneProgBkColor", "192,192,192"},
    {"ZoneProgFgColor", "32,32,192"},
}};

const std::array<const char*, LayerLevelCount> kLayerLevelNames = {
    "LayerWindowLevel", "LayerWindowLevelSetting", "LayerWindowLevelCalender", "LayerWindowLevelMes",
    "LayerWindowLevelTimer", "LayerWindowLevelZone", "LayerWindowLevelDayInfo", "LayerWindowLevelMouseHide",
    "LayerWindowLevelMouseCalHide", "LayerWindowLevelMouseZoneHide", "LayerWindowLevelMouseDayHide",
};
// Runs parallel to kLayerLevelNames: the first seven get 192, and the four names with Mouse in
// them get 64. A new level needs an entry at the same place in both.
const std::array<std::int16_t, LayerLevelCount> kLayerLevelInitial = {192, 192, 192, 192, 192, 192, 192,
                                                                      64, 64, 64, 64};

AppSettings::AppSettings() {
    for (int i = 0; i < ColorCount; ++i)
        Colors[i] = ParseColorText(QString::fromLatin1(kColorTable[i].defaultText), QString());
    LayerLevels = kLayerLevelInitial;
}

namespace {
// The usual decimal conversion: leading blanks, optional sign, digits up to the
// first non-digit; no digits gives 0. `ok` tells whether any digit was seen.
long long ParseLeadingInt(const QString& s, bool& ok) {
    int i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    bool negative = false;
    // The sign is stepped over before any digit is seen, so a lone "-" leaves ok false.
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
    long long v = 0;
    ok = false;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        ok = true;
        // Once v reaches 1000000000000, further digits are skipped without being added, so a long
        // run of digits cannot overflow.
        if (v < 1000000000000LL) v = v * 10 + (s[i].unicode() - u'0');
        ++i;
    }
    return negative ? -v : v;
}
}  // namespace

// The text "10,,300" with the default "1,2,3" gives 10, 2 and 44: the empty second part takes its
// default, and 300 leaves 44 after division by 256. Parts after the third are ignored.
SettingsColor ParseColorText(const QString& text, const QString& defaultText) {
    const QStringList parts = text.split(u',');
    const QStringList defaults = defaultText.isEmpty() ? QStringList() : defaultText.split(u',');
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        long long v = 0;
        if (i < parts.size()) v = ParseLeadingInt(parts[i], ok);
        if (!ok && i < defaults.size()) v = ParseLeadingInt(defaults[i], ok);
        if (!ok) v = 0;
        // For example, -300 becomes -44. Results lie between -255 and 255, so the casts to 16 bits
        // below lose nothing.
        values[i] = static_cast<int>(v % 256);  // truncating, so a negative number stays negative
    }
    return {static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
            static_cast<std::int16_t>(values[2])};
}

QString FormatColorText(const SettingsColor& c) {
    return QStringLiteral("%1,%2,%3").arg(c.r).arg(c.g).arg(c.b);
}
