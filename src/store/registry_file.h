// Registry files (the text form of a key tree that the Windows registry
// editor reads and writes), so that a user can carry the settings between
// this program and its Windows counterpart, and back them up as text.
//
// Export: "Windows Registry Editor Version 5.00", then every key as
// "[HKEY_CURRENT_USER\...]" followed by its values ("name"=dword:0000000a,
// "name"="text" with \\ and \" escaped, hex: for binary; a text holding line
// breaks or other control characters as hex(1): so that it stays on its lines).
// Import: the same format, also in the editor's UTF-16LE form and REGEDIT4.
#pragma once

#include "platform/registry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline const QString kRegistryRoot = QStringLiteral("HKEY_CURRENT_USER");

// The key at `path` (relative to the user's root) and everything below it.
// Nothing when the key does not exist but the version line.
QString ExportRegistryText(const Registry& registry, const QString& path = kProgramKey);

struct RegistryImportResult {
    bool ok = false;         // false: nothing was written
    QStringList errors;      // malformed lines ("line 12: ...")
    QStringList refused;     // keys outside `allowedRoot`, not imported
    int keys = 0;            // keys written or deleted
    int values = 0;          // values written or deleted
};

// Parses the whole file first; on any malformed line nothing is written.
// Keys outside `allowedRoot` (and their values) are refused and reported;
// the rest is merged in one batch. "[-KEY]" removes a key with everything
// below it, "name"=- a value.
RegistryImportResult ImportRegistryText(const QByteArray& bytes, Registry& registry,
                                        const QString& allowedRoot = kProgramKey);
