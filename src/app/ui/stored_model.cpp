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

#include "alarm/alarm_store.h"
#include "zone/system_zone_table.h"
#include "zone/zone_time.h"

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
    AlarmStoreData& data = model.alarms;
    {
        RegistryReadScope scope(store);
        ReadZoneStore(store, model.systemZones, model.zones);
        LoadSystemZones(in.systemZones, in.clock, model.settings.AdjustOffset(), model.settings.ZoneDisp,
                        model.systemZones);
        RefreshComputerBias(in.clock, model.systemZones);
        ResolveZoneKeys(model.systemZones, model.zones);
        UpdateZoneOffsets(model.systemZones, in.clock, model.zones);

        ScheduleContext& ctx = pending->ctx;
        ComputeClockTime(model.clock, model.settings, in.clock.LocalSeconds());
        ctx.ClockSeconds = model.clock.ClockSeconds;
        ctx.ComputerBias = model.systemZones.ComputerBias;
        ctx.zones = &model.zones;
        ctx.random = &model.random;
        ctx.holidays = std::make_shared<const HolidayDays>(model.holidays);

        // The desktop's sounds stand for values never stored; a stored
        // value, empty or not, is read over them.
        const DesktopSounds sounds = FindDesktopSounds(XdgDataFolders());
        if (!sounds.bell.isEmpty()) data.signal.SignalWAV = sounds.bell;
        if (!sounds.complete.isEmpty()) data.signal.SignalWAV3 = sounds.complete;
        if (!sounds.alarm.isEmpty()) data.timer.TimerFile = sounds.alarm;
        data.table.NewAlarm = NewAlarmWithSound(data.table.Template, sounds.alarm);
        ReadSignalKey(store, data.signal);
        ReadTimerKey(store, data.timer);
    }
    LoadDayCalendarSettings(store, model.settings.DayInfo);
    return pending;
}

void LoadPendingAlarms(PendingAlarmTable& pending, Model& model) {
    if (pending.loaded) return;
    pending.loaded = true;
    RegistryReadScope scope(*pending.store);
    ReadAlarmKey(*pending.store, model.alarms.table, pending.ctx);
    model.alarms.table.ClearPlayerSlots();
}

bool PendingAlarmsLoaded(const PendingAlarmTable& pending) { return pending.loaded; }

void LoadStoredModel(const StoredModelInputs& in, Model& model) {
    const std::unique_ptr<PendingAlarmTable> pending = LoadStoredModelBeforeAlarms(in, model);
    LoadPendingAlarms(*pending, model);
}
