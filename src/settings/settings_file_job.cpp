// The settings-file job: header, sections in order, empty lines before the
// sections, and the apply step.
#include "settings/settings_file_job.h"

#include "alarm/alarm_section.h"
#include "platform/memory_registry.h"
#include "platform/user_file.h"
#include "store/clock_section.h"
#include "zone/zone_section.h"
#include "zone/zone_store.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString kProgramName = QStringLiteral("マルボリン");

AlarmSectionParts AlarmParts(const SettingsCategories& c) {
    AlarmSectionParts p;
    p.signal = c[TimeSignal];
    p.alarms = c[Alarms];
    p.timer = c[Timer];
    return p;
}

// The header line replaces an old header line of the program and stands
// before anything else; other lines before the first section stay.
void PutHeader(ProfileFile& file, const QString& header) {
    // Trailing blank lines go first, so the header block ends in text and a file with nothing but
    // blank lines gets the new header alone.
    QStringList lines = file.HeaderLines();
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    // Only the first line is compared, and only up to the comma after the program name, so an old
    // header is recognised whatever its date. A comment line of the user's own does not match and
    // stays below the new header.
    if (!lines.isEmpty() && lines.front().startsWith(QStringLiteral("; ") + kProgramName + u','))
        lines.removeFirst();
    lines.prepend(header);
    file.SetHeaderLines(lines);
}

}  // namespace

QString SettingsFileHeader(const civil::SystemTime& t) {
    return QStringLiteral("; %1, %2/%3/%4 %5:%6:%7,")
        .arg(kProgramName)
        .arg(t.wYear)
        .arg(t.wMonth)
        .arg(t.wDay)
        .arg(t.wHour)
        .arg(t.wMinute, 2, 10, QChar(u'0'))
        .arg(t.wSecond, 2, 10, QChar(u'0'));
}

namespace {

QString ReadProblemText(const ProfileFile& file) {
    switch (file.ReadProblem()) {
    case UserFileRead::NotRegular: return QStringLiteral("通常のファイルではありません。");
    case UserFileRead::TooLarge:
        return QStringLiteral("ファイルが大きすぎます (%1 MB まで)。").arg(kUserFileLimit / (1024 * 1024));
    default: return QStringLiteral("読み取りできません。");
    }
}

}  // namespace

int SettingsFileProgressTotal(const SettingsFileJob& job, const SettingsFileData& data) {
    int zones = static_cast<int>(data.zones.entries.size());
    int alarms = data.alarms.table.Count();
    if (job.kind == SettingsJobKind::Load) {
        // A load opens the file here just for its counts. Without a ZoneNumber key the count held
        // in `data` is used, without an AlarmNumber key 100.
        const ProfileFile file = ProfileFile::Load(job.path);
        zones = file.GetInt(QStringLiteral("TimeZone"), QStringLiteral("ZoneNumber"), zones);
        alarms = file.GetInt(QStringLiteral("ALARM"), QStringLiteral("AlarmNumber"), 100);
    }
    // The counts may come straight from a file, so they are bounded before they size the bar: a
    // ZoneNumber of 50 counts as 8, a negative one as 0.
    return ProgressTotal(job.categories, std::clamp(zones, 0, 8), std::clamp(alarms, 0, 100000));
}

SettingsFileOutcome SaveSettingsFile(const SettingsFileJob& job, const SettingsFileData& data, const SettingsFileEnv& env) {
    SettingsFileOutcome out;
    const SettingsCategories& c = job.categories;
    ProfileFile file = ProfileFile::Load(job.path);
    if (file.ReadProblem() != UserFileRead::Ok) {
        // Saving would replace a file whose other sections were never read.
        out.error = QStringLiteral("設定ファイル \n%1\n を保存できませんでした。\n\n%2").arg(job.path, ReadProblemText(file));
        return out;
    }
    if (c.AnyClock() || c.AnyAlarm())
        PutHeader(file, SettingsFileHeader(env.clock ? env.clock->LocalTime() : civil::SystemTime{}));
    const std::unique_ptr<KnownFolders> noFolders = env.folders ? nullptr : MakeFixedKnownFolders({});
    const KnownFolders& folders = env.folders ? *env.folders : *noFolders;
    if (c.AnyClock()) WriteClockSection(file, data.settings, c, folders, env.progress);
    if (c.AnyAlarm())
        WriteAlarmSection(file, data.alarms, data.settings.TimerFlag, AlarmParts(c), &folders, env.progress);
    if (c[WorldClock] && env.zoneTable) {
        // The list comes loaded with the job; the section writer touches no
        // store then. It works on a copy of the list (a few entries): the
        // job's data, ten thousand alarms maybe, is read where it lies.
        MemoryRegistry scratch;
        ZoneList zones = data.zones;
        WriteZoneSection(file, scratch, *env.zoneTable, zones, env.progress);
    }
    if (c[DayCalendar]) WriteDayCalendarSection(file, data.settings.DayInfo, env.progress);
    file.SeparateSections();
    QString reason;
    if (!file.Save(&reason)) {
        out.error = QStringLiteral("設定ファイル \n%1\n を保存できませんでした。\n\n%2").arg(job.path, reason);
        return out;
    }
    out.ok = true;
    out.message = CompletionMessage(SettingsJobKind::Save, job.path, c);
    return out;
}

SettingsCategories CategoriesInFile(const ProfileFile& file) {
    SettingsCategories held;
    for (SettingsCategory c : {SizePosition, ColoursTextSound, Calendar, Specific})
        held[c] = ClockSectionHolds(file, c);
    const AlarmSectionParts alarm = AlarmSectionHolds(file);
    held[TimeSignal] = alarm.signal;
    held[Alarms] = alarm.alarms;
    held[Timer] = alarm.timer;
    held[WorldClock] = file.HasSection(kZoneSectionName);
    held[DayCalendar] = file.HasSection(kDayCalendarSection) || ClockSectionHolds(file, DayCalendar);
    return held;
}

SettingsFileOutcome LoadSettingsFile(const SettingsFileJob& job, SettingsFileData& data, const SettingsFileEnv& env) {
    SettingsFileOutcome out;
    ProfileFile file = env.readFile ? env.readFile(job.path) : ProfileFile::Load(job.path);
    struct Release {
        ProfileFile& file;
        const SettingsFileEnv& env;
        ~Release() {
            if (env.releaseFile) env.releaseFile(std::move(file));
        }
    } release{file, env};
    if (!file.Exists()) {
        const QString reason = file.ReadProblem() != UserFileRead::Ok ? ReadProblemText(file)
                               : QFileInfo::exists(job.path)          ? QStringLiteral("読み取りできません。")
                                                                      : QStringLiteral("ファイルがありません。");
        out.error = QStringLiteral("設定ファイル \n%1\n を読み込めませんでした。\n\n%2").arg(job.path, reason);
        return out;
    }
    // Only what the file holds is loaded: a file of one category (or any
    // other text) must not reset the others to their defaults.
    const SettingsCategories held = CategoriesInFile(file);
    for (int i = 0; i < SettingsCategoryCount; ++i) {
        out.loaded.on[i] = job.categories.on[i] && held.on[i];
        out.notInFile.on[i] = job.categories.on[i] && !held.on[i];
    }
    if (!out.loaded.Any()) {
        const QString reason = held.Any() ? QStringLiteral("選んだ設定はファイルにありません。")
                                          : QStringLiteral("%1の設定ファイルではありません。").arg(kProgramName);
        out.error = QStringLiteral("設定ファイル \n%1\n を読み込めませんでした。\n\n%2").arg(job.path, reason);
        return out;
    }
    const SettingsCategories& c = out.loaded;
    const std::unique_ptr<KnownFolders> noFolders = env.folders ? nullptr : MakeFixedKnownFolders({});
    const KnownFolders& folders = env.folders ? *env.folders : *noFolders;
    if (c.AnyClock()) ReadClockSection(file, data.settings, c, folders, env.progress);
    if (c.AnyAlarm()) {
        ScheduleContext schedule = env.schedule;
        schedule.zones = &data.zones;
        ReadAlarmSection(file, data.alarms, data.settings.TimerFlag, AlarmParts(c), &folders, schedule, env.progress);
    }
    if (c[WorldClock] && env.zoneTable) {
        // The section reader stores the list as it reads; the store is
        // written when the result is applied, on the thread that owns it.
        MemoryRegistry scratch;
        ReadZoneSection(file, scratch, *env.zoneTable, data.zones, env.progress);
    }
    if (c[DayCalendar]) ReadDayCalendarSection(file, data.settings.DayInfo, env.progress);
    out.ok = true;
    out.message = CompletionMessage(SettingsJobKind::Load, job.path, c, out.notInFile);
    return out;
}

SettingsApplySteps ApplyLoadedSettings(const SettingsFileJob& job, const SettingsFileData& loaded,
                                       SettingsFileTargets live, Registry& registry, bool writeMainSettings) {
    const SettingsCategories& c = job.categories;
    SettingsApplySteps steps;
    CopyClockCategories(loaded.settings, live.settings, c);
    if (c[TimeSignal]) live.alarms.signal = loaded.alarms.signal;
    if (c[Timer]) {
        live.alarms.timer = loaded.alarms.timer;
        live.settings.TimerFlag = loaded.settings.TimerFlag;
    }
    if (c[Alarms]) {
        live.alarms.table = loaded.alarms.table;
        live.alarms.table.ClearPlayerSlots();
    }
    if (c[WorldClock]) live.zones = loaded.zones;
    if (c[DayCalendar]) live.settings.DayInfo = loaded.settings.DayInfo;

    RegistryBatch batch(registry);
    bool written = true;
    if (c.AnyAlarm()) written = SaveAlarmStore(registry, live.alarms, c[Alarms]) && written;
    if (c[WorldClock]) written = WriteZoneStore(registry, live.zones, ZoneStoreMode::WithEntries) && written;
    steps.rebuildMainWindow = c[SizePosition] || c[ColoursTextSound] || c[Specific];
    // Calendar, day calendar and world clock values of the main record are
    // kept at once too, so that they survive even an end without the exit save.
    const bool mainTouched = c.AnyClock() || c[Timer];  // TimerFlag comes with the timer
    if (mainTouched && (writeMainSettings || !steps.rebuildMainWindow))
        written = SaveSettings(registry, live.settings, false, true) && written;
    steps.stored = batch.Commit() && written;
    steps.alarmsReplaced = c[Alarms];
    steps.calendar = c[Calendar];
    steps.dayCalendar = c[DayCalendar];
    steps.worldClock = c[WorldClock];
    return steps;
}
