// The clock's bus interface "jp.dornwerk.Marvolin1" (the 1 is its version)
// and the wire form of its alarm records, shared by the running clock and
// the command line that talks to it.
#pragma once

#include "alarm/alarm_script.h"

#include <QDBusArgument>
#include <QList>
#include <QMetaType>

inline constexpr char kClockBusName[] = "jp.dornwerk.Marvolin";
inline constexpr char kClockBusPath[] = "/jp/dornwerk/Marvolin";
inline constexpr char kClockBusInterface[] = "jp.dornwerk.Marvolin1";
// A change refused while the alarm dialog is open (its "OK" would undo it).
inline constexpr char kClockBusDialogOpen[] = "jp.dornwerk.Marvolin1.Error.DialogOpen";

Q_DECLARE_METATYPE(AlarmScriptRecord)

// (ubsxsa{sv}): number, on, description, next ring, message, other fields.
inline QDBusArgument& operator<<(QDBusArgument& arg, const AlarmScriptRecord& r) {
    arg.beginStructure();
    arg << r.number << r.on << r.description << static_cast<qlonglong>(r.nextUtc) << r.message << r.fields;
    arg.endStructure();
    return arg;
}
inline const QDBusArgument& operator>>(const QDBusArgument& arg, AlarmScriptRecord& r) {
    qlonglong next = 0;
    arg.beginStructure();
    arg >> r.number >> r.on >> r.description >> next >> r.message >> r.fields;
    arg.endStructure();
    r.nextUtc = next;
    return arg;
}

// Registers the record types with the bus layer (once per process).
void RegisterClockBusTypes();
