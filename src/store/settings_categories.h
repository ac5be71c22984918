// The nine categories of a settings file: which parts of the settings a save
// or load covers, their dialog labels, their command-line names, the length
// of the progress bar and the completion message.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

enum SettingsCategory : int {
    SizePosition = 0, ColoursTextSound, TimeSignal, Alarms, Timer, Calendar, DayCalendar, WorldClock, Specific,
    SettingsCategoryCount
};

struct SettingsCategories {
    std::array<bool, SettingsCategoryCount> on{};

    static SettingsCategories All();
    bool operator[](SettingsCategory c) const { return on[c]; }
    bool& operator[](SettingsCategory c) { return on[c]; }
    bool Any() const;
    // Something of the Clock section is covered.
    bool AnyClock() const;
    // Something of the ALARM section is covered.
    bool AnyAlarm() const;
};

// The check-box labels in dialog order ("『マルボリン』 特有の設定" for Specific).
QString CategoryLabel(SettingsCategory c);
// "size", "colours", "signal", "alarms", "timer", "calendar", "daycalendar",
// "worldclock", "specific".
QString CategoryName(SettingsCategory c);
// The set named by a --categories list (empty: all). Unknown names are
// reported in `unknown` and give nothing.
std::optional<SettingsCategories> ParseCategoryNames(const QStringList& names, QString* unknown = nullptr);

// The set as bits (bit n = category n) and back, for handing a job to a running clock.
int CategoryBits(const SettingsCategories& c);
SettingsCategories CategoriesFromBits(int bits);

// Steps of the progress bar for a job; `zoneCount` and `alarmCount` come
// from the file being loaded (or the current lists when saving).
int ProgressTotal(const SettingsCategories& c, int zoneCount, int alarmCount);

enum class SettingsJobKind { Load, Save };
// The message shown when a job has finished; a load names after it the chosen
// categories that the file did not hold (`notInFile`), which stay as they were.
QString CompletionMessage(SettingsJobKind kind, const QString& path, const SettingsCategories& c,
                          const SettingsCategories& notInFile = {});
