// The alarm list texts ("7,30,..."): numbers read, written as a list and read
// again are the same numbers; and each list value of an alarm record (time,
// relation, random, movie, action, late period, zone), read into an alarm and
// written again, reads back as the same alarm. The input holds the seven
// texts one per line.
#include "alarm/alarm_list_text.h"
#include "alarm/alarm_record_text.h"
#include "fuzz_check.h"

#include <QStringList>

namespace {

struct ListValue {
    void (*apply)(AlarmEntry&, const QString&);
    QString (*text)(const AlarmEntry&);
};

QString TimeText(const AlarmEntry& e) { return TimeListText(e, true); }

const ListValue kValues[] = {
    {ApplyTimeList, TimeText},         {ApplyBetweenList, BetweenListText}, {ApplyRandomList, RandomListText},
    {ApplyMovieList, MovieListText},   {ApplyDoList, DoListText},           {ApplyLateList, LateListText},
    {ApplyZoneList, ZoneListText},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = FuzzText(data, size);
    const std::vector<int> first = ReadListNumbers(input, {1, 2, 3, 4, 5, 6, 7, 8});
    FUZZ_CHECK(first.size() == 8);
    const QString list = CommaList({first[0], first[1], first[2], first[3], first[4], first[5], first[6], first[7]});
    // A list longer than the stored field is cut by the reader; the store's
    // values always fit.
    if (list.size() <= kListTextLength) FUZZ_CHECK(ReadListNumbers(list, {0, 0, 0, 0, 0, 0, 0, 0}) == first);

    const QStringList lines = input.split(u'\n');
    AlarmEntry read;
    for (std::size_t i = 0; i < std::size(kValues); ++i)
        kValues[i].apply(read, lines.value(static_cast<qsizetype>(i)));
    CorrectReadAlarm(read);
    AlarmEntry again;
    for (const ListValue& v : kValues) v.apply(again, v.text(read));
    CorrectReadAlarm(again);
    for (const ListValue& v : kValues) FUZZ_CHECK(v.text(again) == v.text(read));
    return 0;
}
