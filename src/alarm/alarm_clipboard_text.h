// The text form of one alarm on the clipboard, for copying an alarm from one
// place of the alarm dialog to another (or between two clocks). The first
// line names the form and its version; older versions carry fewer lines, and
// a text from a newer version, or one that is cut short, is refused whole.
#pragma once

#include "alarm/alarm_entry.h"

#include <QString>

inline const QString kAlarmClipboardTag = QStringLiteral("DornwerkAlarm");
inline constexpr int kAlarmClipboardVersion = 9;
inline constexpr int kAlarmClipboardLength = 1024;   // longest text written
inline constexpr int kAlarmPasteLength = 1020;       // longest text read

// The clipboard text of an alarm (lines end in LF; the volume is not part of it).
QString CopyAlarmText(const AlarmEntry& e);

// True when the text begins with the form's tag.
bool IsAlarmClipboardText(const QString& text);

// Parses a clipboard text into a copy of `templ` and, only when the whole
// text parsed, stores it in `out`. A zone beyond `zoneCount` and a group
// outside 0..10 become 0.
bool PasteAlarmText(const QString& text, const AlarmEntry& templ, int zoneCount, AlarmEntry& out);
