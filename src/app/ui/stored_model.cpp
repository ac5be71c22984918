#include "app/ui/stored_model.h"

#include "app/model.h"
#include "calendar/holiday_days.h"
#include "calendar/holiday_file.h"
#include "platform/memory_registry.h"
#include "platform/registry.h"
#include "platform/sound_theme.h"
#include "platform/system_clock.h"
#include "platform/system_zones.h"
#include "store/settings_store.h"
#include "zone/zone_store.h"

#include <cstdlib>

void LoadModelHolidays(Model& model, const QString& appDir) {
    LoadHolidayFile(HolidayFilePath(model.settings.CalendarHolidayFile, appDir), model.holidays);
}

std::unique_ptr<PendingAlarmTable> LoadStoredModelBeforeAlarms(const StoredModelInputs& in, Model& model) {
    auto pending = std::make_unique<PendingAlarmTable>();
    // The alarm load draws the random alarms' times, so the seed comes first.
    const std::int64_t localNow = in.clock.LocalSeconds();
    std::srand(static_cast<unsigned>(localNow));
    model.random.SeedFromLocalSeconds(localNow);
    // Without a store the load runs on an empty one, so that the values a
    // first start makes (the world clock's places, for one) are there too.
    if (!in.store) pending->emptyStore = MakeMemoryRegistry();
    pending->store = in.store ? in.store : pending->emptyStore.get();
    Registry& store = *pending->store;
    // Tool windows never placed by their user open beside the clock; what
    // the load writes for a first start does not count.
    const auto unstored = [&store](const QString& key, const char* name, std::uint8_t bit) {
        return store.Read(key, QLatin1String(name)) ? std::uint8_t(0) : bit;
    };
    model.run.unplacedWindows = static_cast<std::uint8_t>(
        unstored(kProgramKey, "xCalPosi", unplaced::Calendar) | unstored(kDayCalendarKey, "DayInfoXPosi", unplaced::DayCalendar) |
        unstored(kZoneStoreKey, "ZoneXPosi", unplaced::WorldClock) |
        unstored(kProgramKey, "xTmPosi", unplaced::Timer));
    LoadSettings(store, in.clock, model.settings);
    InitEndTime(model.settings, localNow);
    // The holidays first: the alarms' holiday rules need them for the next
    // rings computed at loading.
    LoadModelHolidays(model, in.appDir);

    // The alarm store's load up to its table: the zones (the world clock
    // and the face show them), the clock time, the time signal and the
    // timer, which the first frame's paint steps run.
    const AlarmLoadInputs alarms{store,
                                 in.systemZones,
                                 in.clock,
                                 model.settings.AdjustOffset(),
                                 model.settings.ZoneDisp,
                                 model.systemZones,
                                 model.zones,
                                 [&] {
                                     ComputeClockTime(model.clock, model.settings, in.clock.LocalSeconds());
                                     return model.clock.ClockSeconds;
                                 },
                                 &model.random,
                                 std::make_shared<const HolidayDays>(model.holidays),
                                 FindDesktopSounds(XdgDataFolders()),
                                 // Built when a window, an export or a zone list asks.
                                 true};
    pending->ctx = LoadAlarmStoreBeforeTable(alarms, model.alarms);
    LoadDayCalendarSettings(store, model.settings.DayInfo);
    return pending;
}

void LoadPendingAlarms(PendingAlarmTable& pending, Model& model) {
    if (pending.loaded) return;
    pending.loaded = true;
    LoadAlarmTable(*pending.store, model.alarms.table, pending.ctx);
}

bool PendingAlarmsLoaded(const PendingAlarmTable& pending) { return pending.loaded; }

void LoadStoredModel(const StoredModelInputs& in, Model& model) {
    const std::unique_ptr<PendingAlarmTable> pending = LoadStoredModelBeforeAlarms(in, model);
    LoadPendingAlarms(*pending, model);
}
