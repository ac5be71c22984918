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

AlarmRecordValues::AlarmRecordValues(const QList<RegValue>& values) {
    const FieldNames& n = Names();
    std::array<bool, kFieldCount> exact{};
    for (const RegValue& v : values) {
        int field = n.exact.value(v.name, -1);
        const bool spelt = field >= 0;
        if (!spelt) field = n.folded.value(v.name.toCaseFolded(), -1);
        if (field < 0) continue;
        const auto f = static_cast<std::size_t>(field);
        if (exact[f] || (byField_[f] && !spelt)) continue;  // the first of a spelling, the exact one first
        byField_[f] = &v;
        exact[f] = spelt;
    }
}
