// Fills a Model from the profile's store the way the clock's start does: the
// main settings, the system zones, the zone list and the alarms (with their
// random draws), the day calendar's values and the holiday file. Shared by
// the normal start and by the tools that lay out the program's windows.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

struct Model;
class Registry;
class SystemClock;
class SystemZones;

struct StoredModelInputs {
    const SystemClock& clock;
    Registry* store = nullptr;          // null: the defaults of a first start
    const SystemZones& systemZones;
    QString appDir;                     // the program's folder (holiday file)
};

// Seeds the random draws from the clock, loads everything the store holds
// (a first start's defaults when `store` is null) and then the holiday file.
void LoadStoredModel(const StoredModelInputs& in, Model& model);
// Loads the holiday file named by the settings (beside the program unless a
// path is stored) into model.holidays.
void LoadModelHolidays(Model& model, const QString& appDir);
