// Saving any subset of the settings into a settings file and loading it
// back: the file's header and section layout, the readers and writers of its
// four sections, the completion message, and the apply step that brings a
// loaded copy into the live settings and the store.
//
// A job works on its own copy of the settings (SettingsFileData), so that it
// can run on a worker thread while the clock keeps running; the GUI thread
// hands the copy in and applies the result (ApplyLoadedSettings).
#pragma once

#include "platform/profile_file.h"

#include "alarm/alarm_schedule.h"
#include "alarm/alarm_store.h"
#include "platform/known_folders.h"
#include "platform/registry.h"
#include "platform/system_clock.h"
#include "store/app_settings.h"
#include "store/settings_categories.h"
#include "store/settings_store.h"
#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

#include <functional>

// Everything a settings file can carry.
struct SettingsFileData {
    AppSettings settings;   // with the day calendar's values
    AlarmStoreData alarms;  // time signal, timer and alarms
    ZoneList zones;         // the world clock list; must be loaded for a save
};

struct SettingsFileJob {
    SettingsJobKind kind = SettingsJobKind::Save;
    QString path;
    SettingsCategories categories;
};

// What a job needs besides the data.
struct SettingsFileEnv {
    const KnownFolders* folders = nullptr;      // folder tokens of paths
    const SystemZoneTable* zoneTable = nullptr; // for the world clock section
    const SystemClock* clock = nullptr;         // the header's time
    ScheduleContext schedule;                   // next rings of loaded alarms (zones: the copy's own)
    SectionProgress progress;                   // steps of the progress bar
    // Reads the file a load works on; unset: read it at once. A caller may
    // start reading it beforehand, beside its other work.
    std::function<ProfileFile(const QString& path)> readFile;
    // Takes the file once read; unset: it is let go as the load returns. A
    // caller may let a large file go beside its other work.
    std::function<void(ProfileFile&& file)> releaseFile;
};

struct SettingsFileOutcome {
    bool ok = false;
    QString error;    // names the file and the reason
    QString message;  // the completion message (when ok)
    // A load: the chosen categories the file holds, which were loaded, and
    // those it does not hold, which were left as they are.
    SettingsCategories loaded;
    SettingsCategories notInFile;
};

// The categories whose keys the file holds: a Clock category when the Clock
// section has one of its keys; the time signal, timer and alarms when the
// ALARM section has theirs; the world clock with a TimeZone section; the day
// calendar with a DayInfomation section or its colours.
SettingsCategories CategoriesInFile(const ProfileFile& file);

// The header line: "; マルボリン, 2026/12/18 9:05:07,".
QString SettingsFileHeader(const civil::SystemTime& local);

// The length of the progress bar for a job (the total of ProgressTotal; the
// bar runs to total + 10). For a load the counts come from the file.
int SettingsFileProgressTotal(const SettingsFileJob& job, const SettingsFileData& data);

// Writes the chosen categories into the file, keeping whatever else the file
// holds. On failure the file is left as it was.
SettingsFileOutcome SaveSettingsFile(const SettingsFileJob& job, const SettingsFileData& data, const SettingsFileEnv& env);
// Reads the chosen categories that the file holds into `data` (a copy of the
// live settings); a category the file does not hold is not read at all, and
// keys that are missing keep what `data` holds, as each section's rules say.
// A file that holds none of the chosen categories is refused. Apply the
// result with the outcome's `loaded` categories.
SettingsFileOutcome LoadSettingsFile(const SettingsFileJob& job, SettingsFileData& data, const SettingsFileEnv& env);

// The live settings a load is applied to.
struct SettingsFileTargets {
    AppSettings& settings;
    AlarmStoreData& alarms;
    ZoneList& zones;
};

// What the windows have to do after a load was applied.
struct SettingsApplySteps {
    bool rebuildMainWindow = false;  // SizePosition, ColoursTextSound or Specific (command 511)
    bool alarmsReplaced = false;     // recompute the next alarm and the tooltip
    bool calendar = false;           // reopen an open calendar window
    bool dayCalendar = false;        // refresh an open day calendar window
    bool worldClock = false;         // refresh an open world clock window
    bool stored = true;              // every write of the store was kept
};

// Copies the chosen categories from `loaded` into the live settings and
// writes the stores that a load writes: the alarm store (time signal, timer,
// alarms), the zone list, and the main settings with the day calendar. The
// main settings are written here only when `writeMainSettings`; a running
// clock writes them as it rebuilds its window. A store that fails a write
// (a full disk) keeps none of them, and `stored` is false.
SettingsApplySteps ApplyLoadedSettings(const SettingsFileJob& job, const SettingsFileData& loaded,
                                       SettingsFileTargets live, Registry& registry, bool writeMainSettings);
