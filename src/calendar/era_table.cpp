// Era table and year texts.
#include "calendar/era_table.h"

#include <algorithm>

namespace {

// Appends first and then cuts the whole of `out`, so the limit covers earlier list items too; an
// outSize of 0 or less leaves it empty.
void Put(QString& out, int outSize, const QString& text) {
    out += text;
    const int room = outSize > 0 ? outSize - 1 : 0;
    if (out.size() > room) out.truncate(room);
}

// The first day counts as begun: for a start of 2019-05-01, that day gives true and 2019-04-30
// false.
bool EraHasBegun(const EraEntry& e, const civil::SystemTime& d) {
    if (d.wYear != e.startYear) return d.wYear > e.startYear;
    if (d.wMonth != e.startMonth) return d.wMonth > e.startMonth;
    return d.wDay >= e.startDay;
}

}  // namespace

EraTable::EraTable() {
    entries[0] = {1868, 1, 25, QStringLiteral("M"), QStringLiteral("明治")};
    entries[1] = {1912, 7, 30, QStringLiteral("T"), QStringLiteral("大正")};
    entries[2] = {1926, 12, 25, QStringLiteral("S"), QStringLiteral("昭和")};
    entries[3] = {1989, 1, 8, QStringLiteral("H"), QStringLiteral("平成")};
    entries[4] = {2019, 5, 1, QStringLiteral("R"), QStringLiteral("令和")};
}

int FiscalStartMonth(std::int32_t clockOption) {
    // The mask drops bits 28 to 31, so 0x03000000 gives 3, while 0 and 13 to 15 fall back to 4.
    const int m = (static_cast<std::uint32_t>(clockOption) >> 24) & 0xF;
    return m >= 1 && m <= 12 ? m : 4;
}

bool FormatYearText(QString& out, int outSize, bool fourDigit, bool useEra, bool listAllEras, bool fiscal,
                    bool japanese, const civil::SystemTime& date, const EraTable& eras, int fiscalStartMonth) {
    out.clear();
    if (fiscalStartMonth < 1 || fiscalStartMonth > 12) fiscalStartMonth = 4;

    if (useEra && japanese) {
        bool wrote = false;
        const int count = std::min(eras.count, EraTable::kCapacity);
        // The table ascends by start date, so going backwards makes the first begun era the one in
        // force on the date.
        for (int i = count - 1; i >= 0; --i) {
            const EraEntry& e = eras.entries[i];
            if (!EraHasBegun(e, date)) continue;
            // Era years are 16-bit in the stored layout; a begun era never
            // goes below 1 before the fiscal step, so int arithmetic matches.
            int eraYear = static_cast<std::uint16_t>(date.wYear - e.startYear + 1);
            QString suffix;
            if (fiscal) {
                suffix = QStringLiteral("度");
                // Months before the fiscal start belong to the year before: February 2026 with
                // start month 4 turns 令和 8 into 7.
                if (date.wMonth < fiscalStartMonth) eraYear -= 1;
            }
            // Tested after the fiscal step, so February 2020 with start month 4 reads 令和元年度.
            QString text = eraYear == 1 ? e.name + QStringLiteral("元年") + suffix
                                        : e.name + QString::number(eraYear) + u'年' + suffix;
            // Cut before the separator is added, so a long era name cannot push the list's line
            // break out here.
            text.truncate(19);
            if (!listAllEras) {
                Put(out, outSize, text);
                return true;
            }
            Put(out, outSize, text + QStringLiteral("、\n"));
            wrote = true;
        }
        // When no known era had begun, control falls through to the western year below.
        if (wrote) return true;
    }

    int year = date.wYear;
    // The test for 0 keeps the year from becoming negative.
    if (fiscal && date.wMonth < fiscalStartMonth && year != 0) year -= 1;
    const QString prefix = fourDigit ? QString() : QStringLiteral("'");
    const int value = fourDigit ? year : year % 100;
    if (fiscal) {
        if (japanese) {
            Put(out, outSize, prefix + QString::number(value) + QStringLiteral("年度"));
            return true;
        }
        Put(out, outSize, QStringLiteral("FY") + prefix + QString::number(value));
        return false;
    }
    Put(out, outSize, prefix + QString::number(value));
    return false;
}
