// The values of one stored alarm record by field: each stored value found
// once by its name, so that reading a record costs one pass over its values
// rather than a search for each of its twenty-one names.
#pragma once

#include "platform/registry.h"

#include <array>
#include <utility>
#include <vector>

enum class AlarmValue {
    Group, ON, Type, MesTimer, Year, Time, Week, BetWeen, Random, MES, File, Param,
    Next, Next2, MovieDisp, Do, ATime, Zone, Holiday, Wake, Snooze, Count
};

// The stored name of a field ("AlarmGroup", "AlarmON", ...).
const QString& AlarmValueName(AlarmValue field);

class AlarmRecordValues {
public:
    // `values` (a record's values as read) must outlive the object. Names
    // match without regard to case, as the store's reads do; a name spelt
    // exactly as the field's wins over another spelling of it.
    explicit AlarmRecordValues(const QList<RegValue>& values);
    // The names of the record read before, by position, and their fields: a
    // table of records mostly holds the very same names in the same order
    // (the store shares each name's text between them).
    struct Names {
        // Each name is held, so that its text stays where it is while the
        // names are compared by where their texts lie.
        std::vector<std::pair<QString, int>> fields;
    };
    AlarmRecordValues(const QList<RegValue>& values, Names& names);
    // The field's value, or null when the record has none.
    const RegValue* operator[](AlarmValue field) const { return byField_[static_cast<std::size_t>(field)]; }

private:
    std::array<const RegValue*, static_cast<std::size_t>(AlarmValue::Count)> byField_{};
};
