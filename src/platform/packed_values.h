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

// A value name case-folded: names that differ only in case are one value.
QString FoldedName(const QString& name);

// The value of that name (in any case) in a blob, decoding only it.
std::optional<RegValue> Find(QByteArrayView blob, const QString& name);

// A list of values with their names case-folded beside them, by place, so
// that a name is looked for by plain comparison.
struct FoldedValues {
    QList<RegValue> values;
    QList<QString> folded;

    explicit FoldedValues(QList<RegValue> from = {});
    // Where the value of that case-folded name is, or -1.
    qsizetype IndexOf(const QString& foldedName) const;
    // Where the value of that name (in any case) is, or -1.
    qsizetype IndexOfName(const QString& name) const;
    // Writes a value: one of the same name in any case takes the new type
    // and data and keeps its spelling and place; a new one goes last.
    void Put(const RegValue& value);
    bool Remove(const QString& name);
};

}  // namespace packed_values
