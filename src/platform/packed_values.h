// The values of one registry key packed into one stored blob, in the order
// they were first written: for each its type, its name and its data. One row
// per key costs the store far less than one per value (an alarm has about
// twenty), to write and to read.
#pragma once

#include "platform/registry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace packed_values {

QByteArray Encode(const QList<RegValue>& values);

// The values a blob holds. A blob damaged part-way gives the values before
// the damage. `names` and `texts` are the names and texts of the record
// decoded before, by place: records of one kind (alarms) repeat them, and an
// equal one is shared rather than made again; they are updated for the next.
QList<RegValue> Decode(QByteArrayView blob, QList<QString>* names = nullptr, QList<QString>* texts = nullptr);

// The value of that name (in any case) in a blob, decoding only it.
std::optional<RegValue> Find(QByteArrayView blob, const QString& name);

// Where a value of that name (in any case) is in the list, or -1.
qsizetype IndexOf(const QList<RegValue>& values, const QString& name);

// Writes a value into the list: one of the same name in any case takes the
// new type and data and keeps its spelling and place; a new one goes last.
void Put(QList<RegValue>& values, const RegValue& value);

// True when the two names are the same but for case (the store's rule:
// case-folded names compare equal).
bool SameName(QStringView a, QStringView b);

}  // namespace packed_values
