// Old-calendar date, rokuyō and kanji numerals.
#include "calendar/lunar_date.h"

#include "calendar/lunar_table.h"

namespace {

// The lunar month each of the 24 slots of a table row stands for.
constexpr int kSlotMonth[24] = {12, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12};

}  // namespace

QString RokuyoName(int index) {
    static const char16_t* const kNames[6] = {u"大安", u"赤口", u"先勝", u"友引", u"先負", u"仏滅"};
    return index >= 0 && index < 6 ? QString::fromUtf16(kNames[index]) : QString();
}

QString WeekdayName(int dayOfWeek) {
    static const char16_t kNames[] = u"日月火水木金土";
    return dayOfWeek >= 0 && dayOfWeek < 7 ? QString(QChar(kNames[dayOfWeek])) : QString();
}

int LunarDate(const civil::SystemTime& date, int* month, bool* leap, int* day) {
    const int r = date.wYear - kLunarFirstYear;
    if (r < 0 || r >= kLunarTableRows) return -1;
    const std::int64_t d = civil::DaysFromCivil(date.wYear, date.wMonth, date.wDay) -
                           civil::DaysFromCivil(kLunarFirstYear, 1, 1);
    const std::int64_t k = d + 2;

    int row = r;
    int slot;
    auto fromPreviousRow = [&] {
        // The date belongs to the 12th month (or month 11) begun late in the
        // previous Gregorian year. Row 1900 starts with its own 12th month,
        // so the first row never gets here for a date in range.
        row = r - 1;
        slot = kLunarTable[row][23] != 0 ? 23 : 22;
    };
    if (kLunarTable[r][0] > k) {
        if (r == 0) return -1;
        fromPreviousRow();
    } else {
        slot = 23;
        for (int s = 1; s < 24; ++s) {
            if (kLunarTable[r][s] > k) {
                slot = s - 1;
                break;
            }
        }
        if (slot == 23 && kLunarTable[r][23] == 0) slot = 22;
        if (slot == 0 && kLunarTable[r][0] == 0) {
            if (r == 0) return -1;
            fromPreviousRow();
        }
    }

    const int m = kSlotMonth[slot];
    const int dd = static_cast<int>(d + 3 - kLunarTable[row][slot]);
    if (month) {
        *month = m;
        if (leap) {
            *leap = slot % 2 == 0 && slot >= 2 && slot <= 22 &&
                    kLunarTable[row][slot] != kLunarTable[row][slot - 1];
        }
    }
    if (day) *day = dd;
    return (m + dd) % 6;
}

void KanjiNumber(int n, QString& out) {
    if (n < 1 || n > 99) return;
    static const char16_t kDigits[] = u"一二三四五六七八九";
    const int t = n / 10;
    const int u = n % 10;
    QString s;
    if (t >= 2) s += QChar(kDigits[t - 1]);
    if (t >= 1) s += u'十';
    if (u >= 1) s += QChar(kDigits[u - 1]);
    out = s;
}
