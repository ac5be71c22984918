// The "TimeZone" section of a settings file: the zone list and the world
// clock window values, written and read by the settings-file job.
#pragma once

#include "platform/profile_file.h"
#include "platform/registry.h"
#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

#include <functional>

inline const QString kZoneSectionName = QStringLiteral("TimeZone");

// Called with the number of steps the progress bar advances.
using ZoneProgress = std::function<void(int steps)>;

// Writes the section. When the list has not been loaded yet it is read from
// the store first.
void WriteZoneSection(ProfileFile& file, Registry& registry, const SystemZoneTable& table, ZoneList& list,
                      const ZoneProgress& progress = {});

// Replaces the list and window values from the section, with its defaults and
// clamps, then writes them to the store (with the entries).
void ReadZoneSection(const ProfileFile& file, Registry& registry, const SystemZoneTable& table, ZoneList& list,
                     const ZoneProgress& progress = {});
