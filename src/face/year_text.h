// The year of the clock's date line: a western, era or fiscal year as the
// settings ask for it.
#pragma once

#include "calendar/era_table.h"
#include "platform/civil_time.h"
#include "store/app_settings.h"

#include <QString>

namespace face {

QString ClockYearText(const AppSettings& s, const civil::SystemTime& t, const EraTable& eras);

}  // namespace face
