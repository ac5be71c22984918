// The zone list in the settings store: the "TimeZone" key with the window
// values and one subkey per entry ("01".."08"), the first-run default entries,
// and the repair of stored list indices by key name.
#pragma once

#include "platform/registry.h"
#include "zone/system_zone_table.h"
#include "zone/zone_entry.h"

#include <vector>

inline const QString kZoneStoreKey = ProgramSubKey(QStringLiteral("TimeZone"));

// The four entries a first start makes.
std::vector<ZoneEntry> DefaultZoneEntries();

// Reads the key into `list`, or makes and writes the defaults when the key
// does not exist.
void ReadZoneStore(Registry& registry, const SystemZoneTable& table, ZoneList& list);

enum class ZoneStoreMode { WindowOnly = 0, WithEntries = 1 };
// Mode WindowOnly writes the window values; WithEntries also ZoneNumber and
// every entry. Subkeys beyond ZoneNumber stay and are never read.
bool WriteZoneStore(Registry& registry, const ZoneList& list, ZoneStoreMode mode);

// Points each entry's ZoneListIndex at the zone whose KeyName equals its
// ZoneListKeyname; without a match the stored index stays.
void ResolveZoneKeys(const SystemZoneTable& table, ZoneList& list);
