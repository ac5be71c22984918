/*
 * Builds the timer's texts from counts of seconds and the unit bits of TimerFlag, without keeping
 * state between calls. TimerShownValue picks the elapsed or remaining seconds and TimerTimeText
 * splits such a value by unit, while the tooltip title and the end message name the full length
 * through FormatTimerLength. If several unit bits are set, days win over hours and hours over
 * seconds; with none of these the unit is minutes.
 */
#include "timer/timer_text.h"

#include "platform/civil_time.h"

namespace {

inline constexpr std::uint32_t kLongestCount = 90000000;

QString ClockLine(const QString& label, std::int64_t seconds, bool withDate) {
    // Sunday comes first, so wDayOfWeek has to count from 0 for Sunday.
    static const char16_t* const kWeekdays[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    const civil::SystemTime t = civil::FromSeconds(seconds);
    if (!withDate) return label + QString::asprintf(" %2d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
    return label + QString::asprintf(" %d/%d/%d(", t.wYear, t.wMonth, t.wDay) +
           QString::fromUtf16(kWeekdays[t.wDayOfWeek]) +
           QString::asprintf(") %2d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
}

}  // namespace

QString FormatTimerLength(std::int32_t timerFlag, std::int64_t seconds) {
    using namespace timerflag;
    if (timerFlag & UnitDays) return QString::number(seconds / 86400) + QStringLiteral("日");
    if (timerFlag & UnitHours) return QString::number(seconds / 3600) + QStringLiteral("時間");
    if (timerFlag & UnitSeconds) return QString::number(seconds) + QStringLiteral("秒");
    // The division drops the rest: 90 seconds give 1分.
    return QString::number(seconds / 60) + QStringLiteral("分");
}

// The largest part is not wrapped: 90061 seconds read 1days. 1:01:01 in days, 25:01:01 in hours
// and 1501:01 in minutes.
QString TimerTimeText(std::int32_t timerFlag, std::int64_t v, bool japaneseWords) {
    using namespace timerflag;
    const int sec = static_cast<int>(v % 60);
    const int min = static_cast<int>((v / 60) % 60);
    if (timerFlag & UnitDays) {
        const int days = static_cast<int>(v / 86400);
        const int hours = static_cast<int>((v / 3600) % 24);
        return japaneseWords ? QString::asprintf("%d日 %d時間%2d分%2d秒", days, hours, min, sec)
                             : QString::asprintf("%ddays. %d:%02d:%02d", days, hours, min, sec);
    }
    if (timerFlag & UnitHours) {
        const int hours = static_cast<int>(v / 3600);
        return japaneseWords ? QString::asprintf("%d時間%2d分%2d秒", hours, min, sec)
                             : QString::asprintf("%d:%02d:%02d", hours, min, sec);
    }
    if (timerFlag & UnitSeconds) {
        const int all = static_cast<int>(v);
        return japaneseWords ? QString::asprintf("%2d秒", all) : QString::asprintf("%2dsec", all);
    }
    const int minutes = static_cast<int>(v / 60);
    return japaneseWords ? QString::asprintf("%2d分%2d秒", minutes, sec)
                         : QString::asprintf("%02d:%02d", minutes, sec);
}

std::int64_t TimerShownValue(std::int32_t timerFlag, std::int64_t spTimer, std::int64_t iTimer) {
    // With 180 set and 50 left, CountDown shows 50 and otherwise 130 is shown. Without CountDown,
    // a special iTimer value makes the difference negative, which becomes 0.
    const std::int64_t v = (timerFlag & timerflag::CountDown) ? iTimer : spTimer - iTimer;
    return v < 0 ? 0 : v;
}

QString TimerTipTitle(std::int32_t timerFlag, std::int64_t spTimer) {
    return QStringLiteral("マルボリン タイマー <") + FormatTimerLength(timerFlag, spTimer) + u'>';
}

QString TimerTipText(std::int64_t spTimer, std::int64_t endTime) {
    const bool withDate = spTimer >= 7200;
    // The start time is worked out as the end less the full length.
    return ClockLine(QStringLiteral("開始時間"), endTime - spTimer, withDate) + u'\n' +
           ClockLine(QStringLiteral("終了時間"), endTime, withDate);
}

QString TimerEndText(std::int32_t timerFlag, std::int64_t spTimer) {
    return (FormatTimerLength(timerFlag, spTimer) + QStringLiteral(" 過ぎました。")).left(370);
}

QString TimerEndTitle() { return QStringLiteral("マルボリン・タイマー"); }

TimerLook TimerLookFor(std::uint32_t iTimer) {
    // The special states lie above the limit and so share the look of a count at 0.
    if (iTimer == 0 || iTimer > kLongestCount) return TimerLook::Ended;
    if (iTimer <= 10) return TimerLook::Warning;
    return TimerLook::Normal;
}
