// Copying and pasting one alarm through the desktop clipboard, in the alarm
// clipboard text form (alarm_clipboard_text.h).
#pragma once

#include "alarm/alarm_entry.h"

// Puts the alarm's text on the clipboard as plain text.
void CopyAlarm(const AlarmEntry& entry);
// Fills `entry` from the clipboard when it holds a whole alarm text; false
// (and `entry` unchanged) otherwise. `templ` gives the fields older texts
// lack; `zoneCount` is the number of world-clock entries.
bool PasteAlarm(AlarmEntry& entry, const AlarmEntry& templ, int zoneCount);
// True when the clipboard holds text that begins as an alarm text.
bool ClipboardHasAlarm();
