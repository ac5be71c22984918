// Holiday file loader.
#include "calendar/holiday_file.h"

#include "platform/profile_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Every value is read into a buffer of 60 characters.
constexpr int kValueCapacity = 60;

const QString kEraSection = QStringLiteral("JapaneseCalendar");
const QString kHolidaySection = QStringLiteral("Holiday");
const QString kAnniversarySection = QStringLiteral("Anniversary");

// A number as the profile reader reads one: leading blanks skipped, an
// optional sign, decimal digits up to the first non-digit, 0 without digits;
// kept in 16 bits as the stored fields are.
std::uint16_t ReadNumber(const QString& field) {
    int i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t')) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) negative = field[i++] == u'-';
    std::uint32_t value = 0;
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i)
        value = (value * 10 + (field[i].unicode() - u'0')) & 0xFFFFu;
    return static_cast<std::uint16_t>(negative ? (0x10000u - value) & 0xFFFFu : value);
}

bool BeginsWithDigit(const QString& s) { return !s.isEmpty() && s[0] >= u'0' && s[0] <= u'9'; }

// Parses one holiday or anniversary line. Returns false when the line does
// not reach its name; `rule` then holds the number fields it did reach.
bool ParseRuleLine(const QString& line, bool isHoliday, HolidayRule& rule) {
    rule = HolidayRule();
    QString rest = line;
    auto nextField = [&rest](QString& field) {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            field = rest;
            rest.clear();
            return false;  // no comma follows: this was the last field
        }
        field = rest.left(comma);
        rest = rest.mid(comma + 1);
        return true;
    };
    std::uint16_t* numbers[5] = {&rule.month, &rule.day, &rule.code, &rule.firstYear, &rule.lastYear};
    QString field;
    for (std::uint16_t* number : numbers) {
        const bool more = nextField(field);
        *number = ReadNumber(field);
        if (!more) return false;
    }
    // An excluded year is present when the field after the last year begins
    // with a digit; a comma must then follow it.
    if (isHoliday && BeginsWithDigit(rest)) {
        const bool more = nextField(field);
        rule.excludedYear = ReadNumber(field);
        if (!more) return false;
    }
    const qsizetype comma = rest.indexOf(u',');
    const QString name = comma < 0 ? rest : rest.left(comma);
    const QString comment = comma < 0 ? QString() : rest.mid(comma + 1);
    rule.name = name.left(isHoliday ? kHolidayNameLength : kAnniversaryNameLength);
    rule.comment = comment.left(isHoliday ? kHolidayCommentLength : kAnniversaryCommentLength);
    return true;
}

// Keys "<prefix>GGNN" (groups 00..12, numbers 01..maxNumber), each group read
// until its first missing or empty key; lines that do not reach their name
// are dropped, and lines beyond `limit` are ignored.
std::vector<HolidayRule> ReadGroupedLines(const ProfileFile& file, const QString& section, const QString& prefix,
                                          int maxNumber, int limit, bool isHoliday) {
    std::vector<HolidayRule> rules;
    for (int group = 0; group <= 12; ++group) {
        for (int number = 1; number <= maxNumber; ++number) {
            const QString key = prefix + QStringLiteral("%1%2").arg(group, 2, 10, QChar(u'0')).arg(number, 2, 10, QChar(u'0'));
            const QString line = file.GetString(section, key, QString(), kValueCapacity);
            if (line.isEmpty()) break;
            if (static_cast<int>(rules.size()) >= limit) return rules;
            HolidayRule rule;
            if (ParseRuleLine(line, isHoliday, rule)) rules.push_back(rule);
        }
    }
    return rules;
}

// The older layout: a count and keys Holiday001.., a missing key reading as
// the default line and a short line keeping the fields it reached.
std::vector<HolidayRule> ReadNumberedHolidays(const ProfileFile& file) {
    const int count = std::clamp(file.GetInt(kHolidaySection, QStringLiteral("HolidayNum"), 0), 0, kMaxHolidays);
    std::vector<HolidayRule> rules(count);
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("Holiday%1").arg(i + 1, 3, 10, QChar(u'0'));
        const QString line =
            file.GetString(kHolidaySection, key, QStringLiteral("1,1,0,1970,0,休日,コメント"), kValueCapacity);
        ParseRuleLine(line, true, rules[i]);
    }
    return rules;
}

void ReadEras(const ProfileFile& file, EraTable& eras) {
    int count = 0;
    for (; count < EraTable::kCapacity; ++count) {
        const QString key = QStringLiteral("JanCalName%1").arg(count + 1, 3, 10, QChar(u'0'));
        const QString line = file.GetString(kEraSection, key, QString(), kValueCapacity);
        if (line.isEmpty()) break;
        EraEntry& e = eras.entries[count];
        const QStringList fields = line.split(u',');
        if (fields.size() > 0) e.startYear = ReadNumber(fields[0]);
        if (fields.size() > 1) e.startMonth = ReadNumber(fields[1]);
        if (fields.size() > 2) e.startDay = ReadNumber(fields[2]);
        if (fields.size() > 3) e.abbreviation = fields[3].left(1);
        if (fields.size() > 4) e.name = fields[4].left(2);
    }
    eras.count = count;
}

}  // namespace

QString HolidayFilePath(const QString& setting, const QString& appDir) {
    if (setting.isEmpty()) return QString();
    if (setting.contains(u'/')) return setting;
    const QString beside = QDir(appDir).filePath(setting);
#ifdef MARVOLIN_DATA_SUBDIR
    if (!QFileInfo::exists(beside)) {
        const QString installed = QDir::cleanPath(
            QDir(appDir).filePath(QStringLiteral("../" MARVOLIN_DATA_SUBDIR "/") + setting));
        if (QFileInfo::exists(installed)) return installed;
    }
#endif
    return beside;
}

void LoadHolidayFile(const ProfileFile& file, HolidayCalendar& calendar) {
    ReadEras(file, calendar.eras);
    if (file.GetInt(kHolidaySection, QStringLiteral("CalendarVersion"), 1000) >= 2000)
        calendar.holidays = ReadGroupedLines(file, kHolidaySection, QStringLiteral("Holiday"), 30, kMaxHolidays, true);
    else
        calendar.holidays = ReadNumberedHolidays(file);
    calendar.anniversaries =
        ReadGroupedLines(file, kAnniversarySection, QStringLiteral("Anniversary"), 40, kMaxAnniversaries, false);
}

void LoadHolidayFile(const QString& path, HolidayCalendar& calendar) {
    LoadHolidayFile(path.isEmpty() ? ProfileFile() : ProfileFile::Load(path), calendar);
}
