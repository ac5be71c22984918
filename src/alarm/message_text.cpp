/*
 * Builds the texts shown when an alarm rings, when a file cannot be played and when a power action
 * is asked about or fails. AlarmMessageText appends its parts in reading order: zone, date or
 * weekday, time, the relative or random note, the alarm's own message and last the power question.
 * PowerActionWord supplies the verb for the alarm, question and failure texts alike. Times are
 * minutes on the alarm's wall clock and become calendar fields only for display.
 */
#include "alarm/message_text.h"

#include "platform/civil_time.h"

namespace {

const char16_t* const kWeekdayChars[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
const char16_t* const kRelUnitWords[] = {u"年前", u"月前", u"週間前", u"日前", u"時間前", u"分前"};
const char16_t* const kRandomUnitWords[] = {u"年", u"月", u"週間", u"日", u"時間"};

template <std::size_t N>
QString Word(const char16_t* const (&words)[N], int index) {
    // An index out of the list (a damaged stored value) shows no word.
    if (index < 0 || index >= static_cast<int>(N)) return {};
    return QString::fromUtf16(words[index]);
}

QString ClockWords(int hour, int minute, bool use24h) {
    if (use24h) return QString::asprintf("%d時%02d分 ", hour, minute);
    const QString half = hour < 12 ? QStringLiteral("午前") : QStringLiteral("午後");
    // Hours 0 and 12 both read 12: 0:05 is 午前12時05分 and 13:05 is 午後1時05分.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return half + QString::asprintf("%d時%02d分 ", h12, minute);
}

}  // namespace

// The index i must be valid, as it is used unchecked; only the target of a relative alarm is
// tested against the table.
QString AlarmMessageText(const AlarmTable& table, int i, const MessageTextInput& in) {
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
    QString text;

    if (!in.zoneName.isEmpty()) text += u'"' + in.zoneName + QStringLiteral("\"、");

    // The time shown is the alarm's own ring (a relative alarm shows its
    // target's), on the alarm's wall clock.
    // A put-off ring shows the time it was put off to, which is its own.
    const std::int64_t ringMin = in.snoozedMin > 0 ? in.snoozedMin : e.Next;
    // Once put off, a relative alarm is worded like a plain one, without its target's time or the
    // offset.
    const bool relative = e.Type == AlarmTypeRelative && in.snoozedMin <= 0;
    std::int64_t shownMin = ringMin;
    if (relative) {
        const int target = e.RelTarget - 1;
        // RelTarget counts from 1, and a target outside the table gives minute 0 instead of a read
        // past the entries.
        shownMin = target >= 0 && target < table.Count() ? table.entries[static_cast<std::size_t>(target)].Next : 0;
    }
    const civil::SystemTime t = civil::FromSeconds(shownMin * 60);
    if (e.Type == AlarmTypeDate) {
        if (e.Year != 0) text += QString::number(t.wYear) + QStringLiteral("年");
        // A set year brings the month along even when Month is 0; with both 0 only the day is
        // shown.
        if (e.Month != 0 || e.Year != 0) text += QString::number(t.wMonth) + QStringLiteral("月");
        text += QString::number(t.wDay) + QStringLiteral("日 ");
    } else if (e.Type == AlarmTypeWeekday) {
        text += Word(kWeekdayChars, t.wDayOfWeek) + QStringLiteral("曜日 ");
    }
    text += ClockWords(t.wHour, t.wMinute, in.use24h);

    // A target ringing at 7:30 with amount 10 and unit 5 reads "午前7時30分 の 10分前 ".
    if (relative)
        text += QStringLiteral("の ") + QString::number(e.RelAmount) + Word(kRelUnitWords, e.RelUnit) + u' ';
    else if (e.Type == AlarmTypeRandom)
        text += QStringLiteral("\nランダム ") + QString::number(e.RandomCount) + Word(kRandomUnitWords, e.RandomUnit) +
                QStringLiteral(" に一回 ");

    // The test uses the alarm's own ring, not the target's time shown above; once that minute has
    // passed, the ending is left out.
    if (in.nowMin <= ringMin) text += QStringLiteral("です。");
    if (!e.MES.isEmpty()) text += u'\n' + e.MES;
    if (e.Action >= AlarmActionStandBy && e.Action <= AlarmActionLogOff) {
        text += u'\n';
        if (e.Action == AlarmActionLogOff) text += in.logonName + QStringLiteral(" を ");
        text += PowerActionWord(e.Action) + QStringLiteral("しますか？");
    }
    // The cut takes the end of the text, so a very long message loses the power question first.
    return text.left(kMessageTextLimit);
}

QString AlarmMessageTitle() { return QStringLiteral("マルボリン・アラーム"); }

QString NoAudioCdText() { return QStringLiteral("オーディオ CD がありません"); }

QString FileProblemText(const QString& file, const QString& reason) {
    // The reason is joined on after arg, so percent signs in it stay as they are.
    return (QStringLiteral("「%1」を再生または開くことができませんでした。\n").arg(file) + reason).left(kMessageTextLimit);
}

QString PowerFailedText(int action, const QString& reason) {
    return (PowerActionWord(action) + QStringLiteral("できませんでした。\n") + reason).left(kMessageTextLimit);
}

// Codes outside 1 to 4 give an empty word, leaving callers with the bare ending of their sentence.
QString PowerActionWord(int action) {
    switch (action) {
    case 1: return QStringLiteral("スタンバイ");
    case 2: return QStringLiteral("コンピューターを終了");
    case 3: return QStringLiteral("コンピューターを再起動");
    case 4: return QStringLiteral("ログオフ");
    default: return {};
    }
}

QString PowerQuestionText(int action, const QString& logonName) {
    // A long logon name gives way, so that the question itself stays whole.
    const QString question = PowerActionWord(action) + QStringLiteral("しますか？");
    if (action != 4) return question;
    const QString lead = QStringLiteral(" を ");
    // The whole is held to 50 characters: the question takes 9 and the lead 3, which leaves 38 for
    // the name.
    return logonName.left(50 - lead.size() - question.size()) + lead + question;
}
