// The short lists of numbers that the alarm stores keep in one text value
// ("1/1,0:0,0," for month, day, hour, minute and weekday rule): how such a
// text is read number by number, and how one is written.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

// Longest list text that is read; the rest is ignored.
inline constexpr int kListTextLength = 34;

// Reads up to defaults.size() numbers: each an optional sign and decimal
// digits, ended by the first other character, which is skipped as the
// separator. Numbers missing because the text ends early take the value of
// the same place in `defaults`; a place holding no digits reads 0.
std::vector<int> ReadListNumbers(const QString& text, std::initializer_list<int> defaults);

// The numbers each followed by ',' ("3,3,1,").
QString CommaList(std::initializer_list<int> numbers);
// Up to 16 numbers in decimal, each followed by its separator in `after`
// (one character each, for as long as `after` goes): {3, 4} with u"/," is
// "3/4,", with u"/" it is "3/4".
QString NumberList(std::initializer_list<int> numbers, const char16_t* after);
