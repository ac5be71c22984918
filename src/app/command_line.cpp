#include "app/command_line.h"

#include <limits>

namespace {

// Leading blanks, optional sign, decimal digits up to the first non-digit;
// no digits gives 0. Saturates instead of overflowing.
std::int64_t DecimalPrefix(const QString& text, qsizetype from) {
    qsizetype i = from;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::int64_t v = 0;
    constexpr std::int64_t cap = std::numeric_limits<std::int32_t>::max();
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + (text[i].unicode() - u'0');
        if (v > cap) v = cap + 1;  // far out of any accepted range; keep going to skip digits
    }
    return negative ? -v : v;
}

}  // namespace

QString JoinCommandLine(const QStringList& args) { return args.join(u' '); }

TimerRequest ParseTimerSwitch(const QString& line) {
    TimerRequest r;
    static const QString kSwitch = QStringLiteral("/wMesTimer");
    const qsizetype at = line.indexOf(kSwitch);
    if (at < 0) return r;
    r.found = true;
    const bool stop = line.contains(QStringLiteral("/stop"));
    const qsizetype blank = line.indexOf(u' ', at + kSwitch.size());
    if (blank < 0) {
        r.value = stop ? 0 : -1;
    } else {
        r.value = stop ? 0 : DecimalPrefix(line, blank);
    }

    // Units are looked for from the switch to the end. The last word found
    // gives the flag; the multipliers of all words found apply. The value is
    // kept in 64 bits, so a huge number never wraps into a small countdown.
    const QString tail = line.mid(at);
    struct Unit {
        const char16_t* en;
        const char16_t* ja;
        int flag;
        std::int64_t factor;
    };
    static constexpr Unit kUnits[] = {
        {u"sec", u"秒", 16, 1}, {u"min", u"分", 32, 60}, {u"hour", u"時", 64, 3600}, {u"day", u"日", 128, 86400}};
    bool any = false;
    for (const Unit& u : kUnits) {
        if (tail.contains(QString::fromUtf16(u.en)) || tail.contains(QString::fromUtf16(u.ja))) {
            any = true;
            r.unitFlag = u.flag;
            if (r.value > -kTimerLimit * 1000 && r.value < kTimerLimit * 1000) r.value *= u.factor;
            else r.value = r.value < 0 ? -kTimerLimit - 1 : kTimerLimit + 1;
        }
    }
    if (!any) {
        r.unitFlag = 32;
        r.value *= 60;
    }
    return r;
}

void ApplyStartRequest(AppSettings& s, const TimerRequest& r) {
    if (!r.Valid()) return;
    s.spTimer = static_cast<std::int32_t>(r.value);
    if (r.value > 0) {
        s.iTimer = static_cast<std::uint32_t>(r.value);
        s.TimerEnd = s.TimerEnd2 = 0;  // the first paint sets the end from the clock time
    } else {
        s.iTimer = kTimerStopRequest;
    }
}

void ApplyMessageTimer(AppSettings& s, std::int64_t clockSeconds, int unitFlag, std::int64_t value) {
    if (value < 0 || value > kTimerLimit) return;
    s.spTimer = static_cast<std::int32_t>(value);
    s.TimerFlag = (s.TimerFlag & 0xFF0F) | (unitFlag & 0xF0);
    if (value > 0) {
        s.iTimer = static_cast<std::uint32_t>(value);
        AppSettings::Split(clockSeconds + value, s.TimerEnd, s.TimerEnd2);
    } else {
        s.iTimer = kTimerStopRequest;
    }
}
