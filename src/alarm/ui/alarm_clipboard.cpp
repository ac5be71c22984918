/*
 * Carries one alarm through the desktop clipboard as plain text, leaving its wording and parsing
 * to the text functions.
 */
#include "alarm/ui/alarm_clipboard.h"

#include "alarm/alarm_clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QString ClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A missing or non-text content gives an empty string, which both callers pass on.
    return data && data->hasText() ? data->text() : QString();
}
}  // namespace

void CopyAlarm(const AlarmEntry& entry) { QGuiApplication::clipboard()->setText(CopyAlarmText(entry)); }

bool PasteAlarm(AlarmEntry& entry, const AlarmEntry& templ, int zoneCount) {
    return PasteAlarmText(ClipboardText(), templ, zoneCount, entry);
}

bool ClipboardHasAlarm() { return IsAlarmClipboardText(ClipboardText()); }
