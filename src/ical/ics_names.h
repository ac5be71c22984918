// Names the program's iCalendar files share between export and import.
#pragma once

// PRODID of the files the program writes.
const char* IcsProductId();
// The alarm's number in the table it was exported from.
inline constexpr const char* kIcsNumberProperty = "X-MARVOLIN-NUMBER";
// Every field of the alarm in its clipboard text, Base64 of UTF-8.
inline constexpr const char* kIcsFieldsProperty = "X-MARVOLIN-FIELDS";
// The volume, which the clipboard text leaves out.
inline constexpr const char* kIcsVolumeProperty = "X-MARVOLIN-VOLUME";
// "1" when the alarm wakes the computer from sleep (also left out of the
// clipboard text); absent otherwise.
inline constexpr const char* kIcsWakeProperty = "X-MARVOLIN-WAKE";
// The rokuyō and the old-calendar date of a day event (--categories daymarks).
inline constexpr const char* kIcsRokuyoProperty = "X-MARVOLIN-ROKUYO";
inline constexpr const char* kIcsLunarProperty = "X-MARVOLIN-LUNAR";
