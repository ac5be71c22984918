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
// that a name is looked for by plain comparison. The names are folded when
// a look-up first needs them: a record written whole and stored at once
// needs none.
struct FoldedValues {
    QList<RegValue> values;

    explicit FoldedValues(QList<RegValue> from = {}) : values(std::move(from)) {}
    // Where the value of that name (in any case) is, or -1.
    qsizetype IndexOfName(const QString& name) const;
    // Writes a value: one of the same name in any case takes the new type
    // and data and keeps its spelling and place; a new one goes last.
    void Put(const RegValue& value);
    // Writes values one after the other, as Put does; an empty list given
    // values of distinct names takes them at once.
    void PutAll(const QList<RegValue>& from);
    bool Remove(const QString& name);

private:
    void Fold() const;
    mutable QList<QString> folded_;  // the first names folded so far
};

}  // namespace packed_values
