#include "alarm/alarm_record_values.h"

namespace {

constexpr std::size_t kFieldCount = static_cast<std::size_t>(AlarmValue::Count);

struct FieldNames {
    std::array<QString, kFieldCount> names;
    QHash<QString, int> exact;   // the names as the store writes them
    QHash<QString, int> folded;  // their case-folded forms
    FieldNames() {
        static const char* const kNames[kFieldCount] = {
            "AlarmGroup", "AlarmON", "AlarmType", "AlarmMesTimer", "AlarmYear", "AlarmTime", "AlarmWeek",
            "AlarmBetWeen", "AlarmRandom", "AlarmMES", "AlarmFile", "AlarmParam", "AlarmNext", "AlarmNext2",
            "AlarmMovieDisp", "AlarmDo", "AlarmATime", "AlarmZone", "AlarmHoliday", "AlarmWake", "AlarmSnooze"};
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            names[i] = QString::fromLatin1(kNames[i]);
            exact.insert(names[i], static_cast<int>(i));
            folded.insert(names[i].toCaseFolded(), static_cast<int>(i));
        }
    }
};

const FieldNames& Names() {
    static const FieldNames names;
    return names;
}

}  // namespace

const QString& AlarmValueName(AlarmValue field) { return Names().names[static_cast<std::size_t>(field)]; }

namespace {

// The field a stored name stands for, or -1; `exact` tells whether it is
// spelt as the field's name.
int FieldOf(const QString& name, bool& exact) {
    const FieldNames& n = Names();
    int field = n.exact.value(name, -1);
    exact = field >= 0;
    if (!exact) field = n.folded.value(name.toCaseFolded(), -1);
    return field;
}

}  // namespace

AlarmRecordValues::AlarmRecordValues(const QList<RegValue>& values) {
    Names none;
    *this = AlarmRecordValues(values, none);
}

AlarmRecordValues::AlarmRecordValues(const QList<RegValue>& values, Names& names) {
    std::array<bool, kFieldCount> exact{};
    for (qsizetype k = 0; k < values.size(); ++k) {
        const RegValue& v = values[k];
        const auto position = static_cast<std::size_t>(k);
        // A field number stored with the name's text is the field of that
        // very text; an exact one is kept as a non-negative number, one of
        // another spelling as -2 - field.
        int code;
        if (position < names.fields.size() && names.fields[position].first.constData() == v.name.constData() &&
            !v.name.isEmpty()) {
            code = names.fields[position].second;
        } else {
            bool spelt = false;
            const int field = FieldOf(v.name, spelt);
            code = field < 0 ? -1 : spelt ? field : -2 - field;
            if (position >= names.fields.size()) names.fields.resize(position + 1);
            names.fields[position] = {v.name, code};
        }
        if (code == -1) continue;
        const bool spelt = code >= 0;
        const auto f = static_cast<std::size_t>(spelt ? code : -2 - code);
        if (exact[f] || (byField_[f] && !spelt)) continue;  // the first of a spelling, the exact one first
        byField_[f] = &v;
        exact[f] = spelt;
    }
}
