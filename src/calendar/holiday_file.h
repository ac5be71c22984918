// Reading the holiday file: the eras (section JapaneseCalendar), the holiday
// rules (section Holiday, in the current or the older key layout) and the
// anniversaries (section Anniversary). A missing or unreadable file gives no
// eras, no holidays and no anniversaries.
#pragma once

#include "calendar/holiday_rule.h"

#include <QString>

class ProfileFile;

// Where the holiday file named by the setting `CalendarHolidayFile` lies: a
// value with a folder separator is a full path, a bare file name lies in the
// program's own folder `appDir` (the build folder, or a copy beside the
// program) or else in the installed data folder share/marvolin/ beside the
// program's bin/. An empty value names no file.
QString HolidayFilePath(const QString& setting, const QString& appDir);

// Replaces the holiday rules and anniversaries of `calendar` with those of
// the file and fills its era table (slots are overwritten field by field as
// far as each era line goes; the era count becomes the number of lines).
void LoadHolidayFile(const ProfileFile& file, HolidayCalendar& calendar);
void LoadHolidayFile(const QString& path, HolidayCalendar& calendar);
