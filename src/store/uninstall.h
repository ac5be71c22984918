// Removal of everything the program has stored for the user: the settings
// tree in the store (in the order the stored layout needs, since a key with
// subkeys cannot be removed) and the autostart entry; and the texts of the
// uninstall dialog's confirmation and result.
#pragma once

#include "platform/registry.h"

#include <QString>
#include <QStringList>

// Removes the program's keys: Signal, Timer, Alarm\01 .. Alarm\N (N the larger
// of 100 and `alarmCount`, and any further numbered alarm key left behind),
// Alarm, TimeZone\01 .. 08 (and further numbered ones), TimeZone,
// DayInfomation, the program's key, and "Software\Dornwerk" when nothing else
// is left in it (another program of the maker keeps its key). True when the
// program's key, and the maker's key where it was tried, are gone.
bool RemoveStoredSettings(Registry& registry, int alarmCount);

// The autostart entries the clock may have made ("start with the computer").
QStringList AutostartEntryPaths();
// Removes those that exist; a missing entry is no failure.
void RemoveAutostartEntries(const QStringList& paths = AutostartEntryPaths());

QString UninstallCaption();                            // "マルボリン - アンインストール"
QString UninstallConfirmText(bool deleteSettings);     // the final question
QString UninstallResultText(bool success);             // "アンインストールに、成功しました。"
