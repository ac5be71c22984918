// The settings file's sections: what is imported from a file, exported into
// a new one and imported again is the same (the clock's values and the alarms).
#include "alarm/alarm_section.h"
#include "fuzz_check.h"
#include "platform/known_folders.h"
#include "platform/profile_file.h"
#include "store/clock_section.h"

namespace {

struct Imported {
    AppSettings settings;
    AlarmStoreData alarms;
    std::int32_t timerFlag = 0;
};

Imported Import(const ProfileFile& file, const KnownFolders& folders) {
    Imported in;
    // The same random draws for every import, so that random alarms compare.
    AlarmRandom random;
    random.SeedFromLocalSeconds(1767225600);
    ScheduleContext ctx;
    ctx.ClockSeconds = 1767225600;
    ctx.random = &random;
    ReadClockSection(file, in.settings, SettingsCategories::All(), folders);
    ReadAlarmSection(file, in.alarms, in.timerFlag, AlarmSectionParts{}, &folders, ctx);
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto folders = [] {
        QStringList p(kFolderTokenCount);
        p[0] = QStringLiteral("/home/me/Documents");
        return MakeFixedKnownFolders(p);
    }();
    const Imported first = Import(ProfileFile::FromBytes(FuzzBytes(data, size)), *folders);
    ProfileFile out;
    WriteClockSection(out, first.settings, SettingsCategories::All(), *folders);
    WriteAlarmSection(out, first.alarms, first.timerFlag, AlarmSectionParts{}, folders.get());
    const Imported second = Import(ProfileFile::FromBytes(out.ToBytes()), *folders);
    FUZZ_CHECK(ClockValueLines(second.settings) == ClockValueLines(first.settings));
    FUZZ_CHECK(second.timerFlag == first.timerFlag);
    FUZZ_CHECK(second.alarms.table.entries == first.alarms.table.entries);
    return 0;
}
