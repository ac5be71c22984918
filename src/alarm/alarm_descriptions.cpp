/*
 * Turns alarms into display text and icon names. Schedule summaries read only the alarm's fields,
 * while RingSentence and RingCell first take the alarm's own wall clock from the context, ask
 * RingPreview for the ring, and hand the result to RingTimeText for wording. Short texts are
 * collected in a ShortText buffer and become a QString once, at the end. ActionText and ActionIcon
 * go by the action code and, for files, by the kind or type of the file. No state is kept between
 * calls.
 */
#include "alarm/alarm_descriptions.h"

#include "alarm/alarm_holiday_rule.h"
#include "alarm/file_existence.h"
#include "alarm/file_kind.h"
#include "alarm/message_text.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

const char16_t* const kWeekdayChars[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};

// Words for the stored months that stand for several months. A single month, 1 to 12, gives an
// empty string, so callers must print it as a number themselves.
QString MonthWord(int month) {
    switch (month) {
    case 0: return QStringLiteral("毎月");
    case -1: return QStringLiteral("奇数月");
    case -2: return QStringLiteral("偶数月");
    case -3: return QStringLiteral("6,12月");
    case -4: return QStringLiteral("5,11月");
    case -5: return QStringLiteral("4,10月");
    case -6: return QStringLiteral("3,9月");
    case -7: return QStringLiteral("2,8月");
    case -8: return QStringLiteral("1,7月");
    default: return QString();
    }
}

QString RelUnitWord(int unit) {
    static const char16_t* const words[] = {u"年前", u"月前", u"週間前", u"日前", u"時間前", u"分前"};
    return unit >= 0 && unit < 6 ? QString::fromUtf16(words[unit]) : QString();
}

QString RandomUnitWord(int unit) {
    static const char16_t* const words[] = {u"年", u"月", u"週間", u"日", u"時間"};
    // Any other unit counts minutes.
    return unit >= 0 && unit < 5 ? QString::fromUtf16(words[unit]) : QStringLiteral("分");
}

// Midnight and noon both read 12, and 13 reads 1; the AM or PM word has to come from the original
// hour.
int Hour12(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

QString Two(int n) {
    if (n < 0 || n > 99) return QString::number(n);
    const char16_t digits[2] = {static_cast<char16_t>(u'0' + n / 10), static_cast<char16_t>(u'0' + n % 10)};
    return QString(reinterpret_cast<const QChar*>(digits), 2);
}

// A short text laid out on the stack and made a string once: the listing
// of ten thousand alarms makes a summary and a ring time for each.
class ShortText {
public:
    void Add(char16_t c) {
        // Text past the capacity is dropped silently, so an overlong text ends early instead of
        // writing outside the buffer.
        if (n_ < kCapacity) buf_[n_++] = c;
    }
    void Add(QStringView s) {
        for (const QChar c : s) Add(c.unicode());
    }
    void AddNumber(std::int64_t n) {
        // The largest 64-bit value has 20 digits, so 21 places are enough; the minus sign goes
        // straight to the text and takes none of them.
        char16_t digits[21];
        int k = 21;
        // Negating as unsigned keeps the lowest 64-bit value well defined, where a signed negation
        // would overflow.
        std::uint64_t u = n < 0 ? 0u - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        // Digits come out last first and fill the array from its end. The body runs at least once,
        // so that 0 gives "0" and not an empty text.
        do {
            digits[--k] = static_cast<char16_t>(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (n < 0) Add(u'-');
        while (k < 21) Add(digits[k++]);
    }
    // As Two: two digits, or the number as it is outside 0 to 99.
    void AddTwo(int n) {
        if (n < 0 || n > 99) {
            AddNumber(n);
            return;
        }
        Add(static_cast<char16_t>(u'0' + n / 10));
        Add(static_cast<char16_t>(u'0' + n % 10));
    }
    // At most `max` units of it.
    QString Text(qsizetype max = kCapacity) const {
        return QString(reinterpret_cast<const QChar*>(buf_), std::min<qsizetype>(n_, max));
    }

private:
    // More than any summary or ring time can hold before it is cut.
    static constexpr qsizetype kCapacity = 128;
    // Left uninitialised on purpose of speed is not needed to read it correctly: only the first n_
    // units are ever read.
    char16_t buf_[kCapacity];
    qsizetype n_ = 0;
};

// The holiday rule that the ring sentence names: the alarm's own, or for a
// relative alarm its target's, whose rings it follows.
QString RuleNote(const AlarmEntry& e) {
    // A relative alarm gets no note, whatever its own Holiday field holds.
    return e.Type == AlarmTypeRelative ? QString() : HolidayRuleNote(e.Holiday);
}

}  // namespace

QString ScheduleSummary(const AlarmEntry& e, bool use24h) {
    ShortText s;
    // The hour and minute: 「AM7:30」, 「7:30」 or 「毎時30分」.
    const auto time = [&] {
        // Every hour is tested before the clock style, since -1 would otherwise come out as
        // "AM-1:".
        if (e.Hour == -1) {
            s.Add(u"毎時");
        } else if (use24h) {
            s.AddNumber(e.Hour);
            s.Add(u':');
        } else {
            s.Add(e.Hour < 12 ? u"AM" : u"PM");
            s.AddNumber(Hour12(e.Hour));
            s.Add(u':');
        }
        s.AddTwo(e.Minute);
        if (e.Hour == -1) s.Add(u'分');
    };
    switch (e.Type) {
    case AlarmTypeDate:
        // Year 36, Month 5, Day 5 at 7:30 gives "2026/5/5 AM7:30". With Year 0 the year and its
        // slash are left out.
        if (e.Year != 0) {
            s.AddNumber(1990 + e.Year);
            s.Add(u'/');
        }
        if (e.Month > 0) {
            s.AddNumber(e.Month);
            s.Add(u'/');
        } else {
            // A word such as 毎月 already ends in 月, so no slash follows it and the day comes
            // directly after.
            s.Add(MonthWord(e.Month));
        }
        if (e.Day > 0) s.AddNumber(e.Day);
        else s.Add(u"月末");
        s.Add(u' ');
        time();
        break;
    case AlarmTypeWeekday:
        // Sunday comes first whatever order the bits have: Week 42 is 32 + 8 + 2 and gives 月水金.
        for (int w = 0; w < 7; ++w)
            if (e.Week & WeekBit(w)) s.Add(QStringView(kWeekdayChars[w]));
        s.Add(u' ');
        time();
        break;
    case AlarmTypeDaily: time(); break;
    case AlarmTypeRelative:
        s.Add(u"[相対] ");
        s.AddNumber(e.RelAmount);
        s.Add(RelUnitWord(e.RelUnit));
        break;
    case AlarmTypeRandom:
        s.Add(u"[ランダム] ");
        s.AddNumber(e.RandomCount);
        s.Add(RandomUnitWord(e.RandomUnit));
        break;
    default: break;
    }
    // A relative alarm follows its target's rule and has none of its own.
    if (e.Type != AlarmTypeRelative) s.Add(HolidayRuleNote(e.Holiday));
    return s.Text(47);
}

RingTimeResult RingTimeText(std::int64_t ring, std::int64_t now, int mode, bool use24h, int style,
                            const civil::SystemTime& d) {
    RingTimeResult r;
    // The added 60 counts the minute that has begun: a ring 30 seconds away gives 90 div 60 = 1,
    // and one 90 seconds away gives 2.
    r.minutes = civil::FloorDiv(ring - now + 60, 60);
    const std::int64_t m = r.minutes;
    if (mode == 1) {
        // The limits are exclusive, so 1440 still reads 24時間00分後 and 60 reads 60分後. 1500 minutes
        // give 1 day, 25 % 24 = 1 hour and 00 minutes.
        if (m > 1440)
            r.text = QStringLiteral("%1日と %2時間%3分後").arg(m / 1440).arg(m / 60 % 24).arg(Two(static_cast<int>(m % 60)));
        else if (m > 60)
            r.text = QStringLiteral("%1時間%2分後").arg(m / 60).arg(Two(static_cast<int>(m % 60)));
        else
            r.text = QStringLiteral("%1分後").arg(m);
        return r;
    }
    const QStringView prefix = use24h ? QStringView() : QStringView(d.wHour < 12 ? u"午前" : u"午後");
    const int hour = use24h ? d.wHour : Hour12(d.wHour);
    // The double remainder brings any weekday number, even a negative one, into 0 to 6 before it
    // indexes the table.
    const QStringView wd(kWeekdayChars[((d.wDayOfWeek % 7) + 7) % 7]);
    // Other styles return an empty text, but the minutes are already filled in.
    if (style != 0 && style != 1) return r;
    // "2026/1/5(月) 午前10:02" or "2026年1月5日(月) 午前10時02分".
    ShortText t;
    t.AddNumber(d.wYear);
    t.Add(style == 0 ? u'/' : u'年');
    t.AddNumber(d.wMonth);
    t.Add(style == 0 ? u'/' : u'月');
    t.AddNumber(d.wDay);
    if (style == 1) t.Add(u'日');
    t.Add(u'(');
    t.Add(wd);
    t.Add(u") ");
    t.Add(prefix);
    t.AddNumber(hour);
    t.Add(style == 0 ? u':' : u'時');
    t.AddTwo(d.wMinute);
    if (style == 1) t.Add(u'分');
    r.text = t.Text();
    return r;
}

RingSentenceResult RingSentence(const AlarmTable& table, int i, int mode, const ScheduleContext& ctx, bool use24h) {
    RingSentenceResult r;
    if (i < 0 || i >= table.Count()) return r;
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    // Alarms can follow different zones, so now must be on this alarm's clock to be compared with
    // its ring.
    const std::int64_t now = ctx.WallSeconds(e);
    const RingPreviewResult p = RingPreview(table, i, now, mode, ctx);
    // Modes 2 and 3 tell the current time, so they give a sentence even when the alarm has no ring
    // to come.
    if (p.verdict > 0 || mode == 2 || mode == 3) {
        static const char16_t* const leadIns[] = {u"", u"これが鳴るのは、", u"現在の時間は、", u"現在、"};
        QString s = mode >= 0 && mode < 4 ? QString::fromUtf16(leadIns[mode]) : QString();
        s += RingTimeText(p.ringSeconds, now, mode, use24h, 1, p.dateTime).text;
        // 以降 is added only for a file alarm that may ring late, and only in the modes that speak
        // of the ring. Mode 3 gets no space at all before です.
        if (mode != 3)
            s += (e.ON & AlarmOnRingLate) && e.Action == AlarmActionFile && mode < 2 ? QStringLiteral("以降 ")
                                                                                     : QStringLiteral(" ");
        s += QStringLiteral("です。");
        if (mode < 2) s += RuleNote(e);
        r.text = s.left(127);
    } else {
        r.text = (QStringLiteral("このアラームは、鳴りません。") + RuleNote(e)).left(127);
    }
    // Worked out for every mode, and also when the sentence says that the alarm does not ring.
    r.bold = FindNextAlarm(table, ctx) == i;
    return r;
}

QString RingCell(const AlarmTable& table, int i, int timeDisp, const ScheduleContext& ctx, bool use24h) {
    if (i < 0 || i >= table.Count()) return QStringLiteral("(鳴りません)");
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    const std::int64_t now = ctx.WallSeconds(e);
    const RingPreviewResult p = RingPreview(table, i, now, timeDisp, ctx);
    // Mode 2 passes even without a ring to come, as in RingSentence.
    if (p.verdict <= 0 && timeDisp != 2) return QStringLiteral("(鳴りません)");
    return RingTimeText(p.ringSeconds, now, timeDisp, use24h, 0, p.dateTime).text;
}

namespace {

// An absolute path that making absolute and clean leaves as it is: no empty,
// "." or ".." parts and no closing slash. Most alarm files are named so, and
// the list of ten thousand alarms skips the toolkit's work for them.
bool IsPlainAbsolutePath(const QString& path) {
    const qsizetype n = path.size();
    // The root "/" fails here because it ends in a slash, and so takes the longer way.
    if (n == 0 || path[0] != u'/' || path[n - 1] == u'/') return false;
    // One look along the path for "//" and "/.".
    const char16_t* p = reinterpret_cast<const char16_t*>(path.constData());
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (p[i] == u'/' && (p[i + 1] == u'/' || p[i + 1] == u'.')) return false;
    return true;
}

}  // namespace

QString ActionText(const AlarmEntry& e) {
    FileExistence files;
    return ActionText(e, files);
}

QString ActionText(const AlarmEntry& e, FileExistence& files) {
    switch (e.Action) {
    case AlarmActionFile: {
        if (e.File.isEmpty()) return QString();
        // URLs and very short texts (a drive letter) stay as they are.
        QString path = e.File;
        // The URL test matters here: made absolute, a URL would be taken for a relative file name
        // and get the current directory in front.
        if (!HasUrlScheme(path) && path.size() > 3 && !IsPlainAbsolutePath(path))
            path = QFileInfo(path).absoluteFilePath();
        QString s;
        // Enough for the longest result: 30 characters, two quotes, three dots and a verb of four
        // units make 39.
        s.reserve(40);
        s += u'"';
        s += QStringView(path).left(30);
        if (path.size() > 30) s += u"...";
        s += u'"';
        // The whole path is looked up, not the shortened text. A file that is not found is shown
        // without a verb.
        if (!files.Exists(path)) return s;
        const int kind = FileKind(path);
        // With OpenWithApp at 1, kinds 10 to 39 fall through to を開く, because the second range
        // starts at 40.
        if (kind >= 10 && kind < 40 && e.OpenWithApp != 1) s += QStringLiteral(" を再生");
        else if (kind >= 40 && kind < 60) s += QStringLiteral(" を起動");
        else s += QStringLiteral(" を開く");
        return s;
    }
    case AlarmActionStandBy:
    case AlarmActionShutDown:
    case AlarmActionRestart:
    case AlarmActionLogOff: {
        const QString lead = (e.ON & AlarmOnNoMessage) ? QStringLiteral("確認せずに、") : QString();
        return lead + PowerActionWord(e.Action);
    }
    case AlarmActionCdAudio: return QStringLiteral("ＣＤオーディオ");
    default: return QString();
    }
}

QString FirstLine(const QString& message, int max) {
    QString line = message;
    const qsizetype lf = line.indexOf(u'\n');
    if (lf >= 0) {
        line.truncate(lf);
        // Message lines end in CR LF, so the CR left before the break has to go as well.
        if (line.endsWith(u'\r')) line.chop(1);
    }
    // QString::left returns the whole string for a negative length, so a negative max is raised to
    // 0 to give an empty text.
    return line.left(std::max(max, 0));
}

QString ActionIcon(const QString& file, int action) {
    switch (action) {
    case AlarmActionFile: {
        if (file.isEmpty()) return QString();
        const QMimeDatabase db;
        // A URL has no local file to examine, so it gets the icon of a web page.
        const QMimeType type = HasUrlScheme(file) ? db.mimeTypeForName(QStringLiteral("text/html"))
                                                  : db.mimeTypeForFile(file);
        if (!type.isValid()) return QString();
        return type.iconName();
    }
    case AlarmActionCdAudio: return QStringLiteral("media-optical-audio");
    case AlarmActionStandBy: return QStringLiteral("system-suspend");
    case AlarmActionShutDown: return QStringLiteral("system-shutdown");
    case AlarmActionRestart: return QStringLiteral("system-reboot");
    case AlarmActionLogOff: return QStringLiteral("system-log-out");
    default: return kProgramIconName;
    }
}
