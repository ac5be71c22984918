// Builds a holiday calendar from the text of a small holiday file.
#pragma once
#include "calendar/holiday_file.h"
#include "platform/profile_file.h"

inline HolidayCalendar CalendarFromIni(const char* text) {
    HolidayCalendar c;
    LoadHolidayFile(ProfileFile::FromBytes(QByteArray(text)), c);
    return c;
}
