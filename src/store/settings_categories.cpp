// Categories of a settings file, their names, the progress length and the
// completion message.
#include "store/settings_categories.h"

namespace {

// Turns a choice of settings categories into names, labels, bits, a progress length and a
// completion text, and builds a choice from names or bits. A choice is one flag per category,
// indexed by the category's enum value. The tables of names and message lines are indexed the same
// way, so they have to follow the order of the enum.
const QString kProgramName = QStringLiteral("マルボリン");

}  // namespace

SettingsCategories SettingsCategories::All() {
    SettingsCategories c;
    c.on.fill(true);
    return c;
}

bool SettingsCategories::Any() const {
    for (bool b : on)
        if (b) return true;
    return false;
}

// These are the six categories of the Clock section; AnyAlarm takes the other three. A new
// category has to join one of the two, or choosing it alone leaves both false.
bool SettingsCategories::AnyClock() const {
    return on[SizePosition] || on[ColoursTextSound] || on[Specific] || on[Calendar] || on[DayCalendar] ||
           on[WorldClock];
}

bool SettingsCategories::AnyAlarm() const { return on[TimeSignal] || on[Alarms] || on[Timer]; }

QString CategoryLabel(SettingsCategory c) {
    switch (c) {
    case SizePosition: return QStringLiteral("時計の大きさ、位置などの設定");
    case ColoursTextSound: return QStringLiteral("配色、文字、サウンドの設定");
    case TimeSignal: return QStringLiteral("時報の設定");
    case Alarms: return QStringLiteral("アラームの設定");
    case Timer: return QStringLiteral("タイマーの設定");
    case Calendar: return QStringLiteral("カレンダーの設定");
    case DayCalendar: return QStringLiteral("日めくりの設定");
    case WorldClock: return QStringLiteral("世界時計の設定");
    case Specific: return QStringLiteral("『%1』 特有の設定").arg(kProgramName);
    default: return QString();
    }
}

QString CategoryName(SettingsCategory c) {
    // Kept in lower case because ParseCategoryNames lowers its input before comparing.
    static const char* const names[SettingsCategoryCount] = {"size",     "colours",     "signal",     "alarms",  "timer",
                                                             "calendar", "daycalendar", "worldclock", "specific"};
    return c >= 0 && c < SettingsCategoryCount ? QLatin1String(names[c]) : QString();
}

std::optional<SettingsCategories> ParseCategoryNames(const QStringList& names, QString* unknown) {
    if (names.isEmpty()) return SettingsCategories::All();
    SettingsCategories c;
    for (const QString& raw : names) {
        const QString name = raw.trimmed().toLower();
        if (name.isEmpty()) continue;
        int found = -1;
        for (int i = 0; i < SettingsCategoryCount; ++i)
            if (CategoryName(SettingsCategory(i)) == name) found = i;
        // The loop goes on after "all", so an unknown name later in the list still makes the whole
        // call fail.
        if (name == QLatin1String("all")) {
            c = SettingsCategories::All();
            continue;
        }
        if (found < 0) {
            if (unknown) *unknown = raw;
            return std::nullopt;
        }
        c.on[found] = true;
    }
    // Reached with nothing set when the list held only blank entries, which counts as an empty
    // list.
    if (!c.Any()) return SettingsCategories::All();
    return c;
}

int ProgressTotal(const SettingsCategories& c, int zoneCount, int alarmCount) {
    // Starts with 88, the 22 and 66 steps of the first two categories, and takes off whichever is
    // not chosen. Calendar alone gives 88 - 22 - 66 + 20 + 25 = 45; everything with 2 zones and 3
    // alarms gives 238.
    int total = 88;
    if (!c[SizePosition]) total -= 22;
    if (!c[ColoursTextSound]) total -= 66;
    if (c[Specific]) total += 7;
    if (c[TimeSignal]) total += 5;
    if (c[Alarms]) total += 19 * alarmCount + 2;
    if (c[Timer]) total += 8;
    if (c[WorldClock]) total += 6 * zoneCount + 9;
    if (c[Calendar]) total += 20;
    if (c[DayCalendar]) total += 5;
    return total + 25;
}

QString CompletionMessage(SettingsJobKind kind, const QString& path, const SettingsCategories& c,
                          const SettingsCategories& notInFile) {
    static const char* const lines[SettingsCategoryCount] = {
        "※時計の大きさ、位置などの設定、\n", "※配色、文字、サウンドの設定、\n", "※時報の設定、\n",
        "※アラームの設定、\n", "※タイマーの設定、\n", "※カレンダーの設定、\n", "※日めくりの設定、\n",
        "※世界時計の設定、\n", nullptr};
    const bool load = kind == SettingsJobKind::Load;
    QString text = QStringLiteral("設定ファイル \n") + path + (load ? QStringLiteral(" \n から、") : QStringLiteral(" \n へ、")) +
                   QStringLiteral("\n\n");
    // Specific has a null entry in lines because its text is put together from the program name,
    // so it must be picked out before the table is used.
    for (int i = 0; i < SettingsCategoryCount; ++i) {
        if (!c.on[i]) continue;
        text += i == Specific ? QStringLiteral("※『") + kProgramName + QStringLiteral("』特有の設定、\n")
                              : QString::fromUtf8(lines[i]);
    }
    text += load ? QStringLiteral("\nを読み込みました。") : QStringLiteral("\nを保存しました。");
    if (notInFile.Any()) {
        text += QStringLiteral("\n\nファイルになかった次の設定は、そのままです。\n");
        for (int i = 0; i < SettingsCategoryCount; ++i) {
            if (!notInFile.on[i]) continue;
            text += i == Specific ? QStringLiteral("※『") + kProgramName + QStringLiteral("』特有の設定、\n")
                                  : QString::fromUtf8(lines[i]);
        }
    }
    // Keeps the first 511 UTF-16 units. With a very long path the end of the text is lost first,
    // which is the list of settings the file did not hold.
    return text.left(511);
}

int CategoryBits(const SettingsCategories& c) {
    int bits = 0;
    // Bit i stands for the category with enum value i, so values 0 and 3 give 1 + 8 = 9.
    // Reordering the enum changes the meaning of bits kept from before.
    for (int i = 0; i < SettingsCategoryCount; ++i)
        if (c.on[i]) bits |= 1 << i;
    return bits;
}

SettingsCategories CategoriesFromBits(int bits) {
    SettingsCategories c;
    // Reverses CategoryBits; bits at or above SettingsCategoryCount are ignored.
    for (int i = 0; i < SettingsCategoryCount; ++i) c.on[i] = (bits >> i & 1) != 0;
    return c;
}
