#include "app/ui/stored_model.h"

#include "app/model.h"
#include "calendar/holiday_file.h"
#include "platform/registry.h"
#include "platform/system_clock.h"
#include "platform/system_zones.h"
#include "store/settings_store.h"

#include <cstdlib>

void LoadModelHolidays(Model& model, const QString& appDir) {
    LoadHolidayFile(HolidayFilePath(model.settings.CalendarHolidayFile, appDir), model.holidays);
}

void LoadStoredModel(const StoredModelInputs& in, Model& model) {
    // The alarm load draws the random alarms' times, so the seed comes first.
    const std::int64_t localNow = in.clock.LocalSeconds();
    std::srand(static_cast<unsigned>(localNow));
    model.random.SeedFromLocalSeconds(localNow);
    if (in.store) {
        LoadSettings(*in.store, in.clock, model.settings);
        InitEndTime(model.settings, localNow);
        AlarmLoadInputs alarms{*in.store,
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
                               &model.random};
        LoadAlarmStore(alarms, model.alarms);
        LoadDayCalendarSettings(*in.store, model.settings.DayInfo);
    }
    LoadModelHolidays(model, in.appDir);
}
