// Puts an edited list of places into effect: the zone list, its key in the
// store, the places' current offsets, the alarms that name a place (moved
// with it), the alarms' next times and the world clock window.
#pragma once

#include "app/ui/app_context.h"
#include "zone/zone_place_editing.h"

void CommitZonePlaces(AppContext& ctx, const ZoneWorkingList& places);
