// The "Clock" section of a settings file: the settings record's values by
// category, in their file order and forms (decimal numbers, "%d,%d,%d"
// colours, paths with folder tokens).
#pragma once

#include "platform/known_folders.h"
#include "platform/profile_file.h"
#include "store/app_settings.h"
#include "store/settings_categories.h"
#include "store/settings_store.h"

inline const QString kClockSection = QStringLiteral("Clock");

// Writes "AppType", "AppVersion", "UniCode" and then the keys of every chosen
// category. The progress advances once per category.
void WriteClockSection(ProfileFile& file, const AppSettings& settings, const SettingsCategories& categories,
                       const KnownFolders& folders, const SectionProgress& progress = {});
// Reads the keys of the chosen categories: a missing number keeps the value
// held, a missing text becomes empty, a colour misses nothing (its numbers
// come from the held colour, then from the factory default); paths get this
// computer's folders. The load rules of the store apply afterwards.
void ReadClockSection(const ProfileFile& file, AppSettings& settings, const SettingsCategories& categories,
                      const KnownFolders& folders, const SectionProgress& progress = {});

// True when the file's Clock section holds at least one key of the category
// (a category of the Clock section; any other gives false).
bool ClockSectionHolds(const ProfileFile& file, SettingsCategory category);

// Copies the values of the chosen categories' Clock keys (and nothing else)
// from one record to another.
void CopyClockCategories(const AppSettings& from, AppSettings& to, const SettingsCategories& categories);

// Every value of the record as "name=value", in the Clock section's order
// and forms (paths as held), followed by the values that are stored only in
// the settings store (the timer's state and SettingWindowAnimate).
QStringList ClockValueLines(const AppSettings& settings);
// The seven day-calendar values as "name=value".
QStringList DayCalendarValueLines(const DayCalendarSettings& day);
