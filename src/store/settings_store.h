// Loading and saving the settings record in the settings store: the load
// rules that bring stored numbers into range, the save with its two groups of
// values and fixed write order, and the day calendar's own subkey and
// settings-file section.
#pragma once

#include "platform/profile_file.h"
#include "platform/registry.h"
#include "platform/system_clock.h"
#include "store/app_settings.h"

#include <functional>
#include <memory>

inline const QString kDayCalendarKey = ProgramSubKey(QStringLiteral("DayInfomation"));
inline const QString kDayCalendarSection = QStringLiteral("DayInfomation");

// Reads the record from the program's key. A value that is missing or cannot
// be read keeps its default; the load rules are applied. The day calendar's
// subkey is read apart, by LoadDayCalendarSettings.
void LoadSettings(const Registry& registry, const SystemClock& clock, AppSettings& settings);

// Brings stored numbers into the ranges the rest of the program relies on
// (the "mod n" and clamp rules, the hand rule, the opacity rules). Applied
// after every load, from the store or from a settings file; applying it twice
// changes nothing. A negative remainder of a "mod n" rule takes the default.
void ApplyLoadRules(AppSettings& settings);

// The tool windows an exit save closes, so that they record their geometry
// and reopen at the next start.
enum class ToolWindow { Calendar, DayCalendar, WorldClock, Timer };
// Closes the window when it exists (synchronously; the window stores its own
// geometry in the record as it closes). Empty: there are no windows.
using CloseToolWindow = std::function<void(ToolWindow)>;

// Writes the record: the values of every save, and with `full` also those
// that only the settings dialog changes; then the DayInfomation subkey. The
// whole save is one batch of the store. With `closeWindows` the open tool
// windows are closed first and marked to reopen. Returns false when the store
// refused a write; a failed save is otherwise silent.
bool SaveSettings(Registry& registry, AppSettings& settings, bool closeWindows, bool full,
                  const CloseToolWindow& closeWindow = {});

// The day calendar's seven values from its subkey; what is missing keeps the
// value held.
void LoadDayCalendarSettings(const Registry& registry, DayCalendarSettings& day);
bool WriteDayCalendarSettings(Registry& registry, const DayCalendarSettings& day);
// Writes the places and sizes of the clock, the calendar, the day calendar
// and the timer window alone, in one batch: what a move or resize stores
// while the clock runs.
bool SaveWindowPlaces(Registry& registry, const AppSettings& settings);

// Called with the number of steps the settings-file progress bar advances.
using SectionProgress = std::function<void(int steps)>;
// The DayInfomation section of a settings file: a missing key keeps the value held.
void ReadDayCalendarSection(const ProfileFile& file, DayCalendarSettings& day, const SectionProgress& progress = {});
void WriteDayCalendarSection(ProfileFile& file, const DayCalendarSettings& day, const SectionProgress& progress = {});

// The settings store of a profile folder (created when missing).
// `movedAside`: see OpenSqliteRegistry (a damaged store moved aside).
std::unique_ptr<Registry> OpenProfileStore(const QString& profileDir, QString* movedAside = nullptr);
QString ProfileStorePath(const QString& profileDir);
