// The alarm list texts ("7,30,..."): numbers read, written as a list and read
// again are the same numbers.
#include "alarm/alarm_list_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<int> first = ReadListNumbers(FuzzText(data, size), {1, 2, 3, 4, 5, 6, 7, 8});
    FUZZ_CHECK(first.size() == 8);
    const QString list = CommaList({first[0], first[1], first[2], first[3], first[4], first[5], first[6], first[7]});
    // A list longer than the stored field is cut by the reader; the store's
    // values always fit.
    if (list.size() > kListTextLength) return 0;
    FUZZ_CHECK(ReadListNumbers(list, {0, 0, 0, 0, 0, 0, 0, 0}) == first);
    return 0;
}
