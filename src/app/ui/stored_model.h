// Fills a Model from the profile's store the way the clock's start does: the
// main settings, the system zones, the zone list and the alarms (with their
// random draws), the day calendar's values and the holiday file. Shared by
// the normal start and by the tools that lay out the program's windows. The
// clock's start reads the alarm table after its first frame, in two steps.
#pragma once

#include "alarm/alarm_schedule.h"
#include "platform/registry.h"

#include <QString>
#include <cstdint>
#include <memory>

struct Model;
class SystemClock;
class SystemZones;

struct StoredModelInputs {
    const SystemClock& clock;
    Registry* store = nullptr;          // null: the defaults of a first start
    const SystemZones& systemZones;
    QString appDir;                     // the program's folder (holiday file)
};

// The alarm table's part of the load, held until the first frame is shown:
// the store and the schedule of the load's moment (the clock time, the
// computer's offset, the zones), so that the table reads as it would have
// with the rest of the load.
struct PendingAlarmTable {
    Registry* store = nullptr;
    std::unique_ptr<Registry> emptyStore;  // stands for a missing store
    ScheduleContext ctx;
    bool loaded = false;
};

// Everything but the alarm table, in the order of the whole load (the seed,
// the settings, the holidays, the zones, the time signal and the timer).
// The table stays empty until LoadPendingAlarms.
std::unique_ptr<PendingAlarmTable> LoadStoredModelBeforeAlarms(const StoredModelInputs& in, Model& model);
// Reads the alarm table (every record, the next rings of those stored
// without one) into `model`. Runs once; later calls do nothing.
void LoadPendingAlarms(PendingAlarmTable& pending, Model& model);
bool PendingAlarmsLoaded(const PendingAlarmTable& pending);

// Seeds the random draws from the clock, loads everything the store holds
// (a first start's defaults when `store` is null) and then the holiday file.
void LoadStoredModel(const StoredModelInputs& in, Model& model);
// Loads the holiday file named by the settings (beside the program unless a
// path is stored) into model.holidays.
void LoadModelHolidays(Model& model, const QString& appDir);
