#include "alarm/alarm_clipboard_text.h"

#include "alarm/alarm_holiday_rule.h"
#include "alarm/alarm_record_text.h"
#include "alarm/alarm_store.h"

#include <QStringView>
#include <algorithm>
#include <limits>

namespace {

// Reads the text the way the form was written: a number starts where the
// reader stands, and the separator that must follow it is looked for from
// there; a separator that is not found fails the whole text.
class Reader {
public:
    // Only a view is kept, so the string behind it must outlive the reader.
    explicit Reader(QStringView t) : t_(t) {}
    bool ok() const { return ok_; }

    std::int64_t Num(QChar sep) {
        if (!ok_) return 0;
        qsizetype p = pos_;
        while (p < t_.size() && (t_[p] == u' ' || t_[p] == u'\t')) ++p;
        bool negative = false;
        if (p < t_.size() && (t_[p] == u'-' || t_[p] == u'+')) negative = t_[p++] == u'-';
        // An overlong number stops at the 64-bit range instead of overflowing.
        constexpr std::uint64_t kCap = std::uint64_t(1) << 63;
        std::uint64_t n = 0;
        for (; p < t_.size() && t_[p] >= u'0' && t_[p] <= u'9'; ++p)
            n = n > kCap / 10 ? kCap : std::min<std::uint64_t>(kCap, n * 10u + (t_[p].unicode() - u'0'));
        Skip(sep);
        if (negative) return n == kCap ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(n);
        return static_cast<std::int64_t>(std::min<std::uint64_t>(n, kCap - 1));
    }
    void EndLine() { Skip(u'\n'); }
    // A number that a line may end with: read when its separator comes before
    // the line's end, else `absent` and nothing is read.
    std::int64_t OptionalNum(QChar sep, std::int64_t absent) {
        if (!ok_) return absent;
        const qsizetype end = t_.indexOf(u'\n', pos_);
        const qsizetype at = t_.indexOf(sep, pos_);
        if (at < 0 || (end >= 0 && at > end)) return absent;
        return Num(sep);
    }
    // The rest of the line, without its line end.
    QString Line() {
        if (!ok_) return QString();
        const qsizetype at = pos_;
        Skip(u'\n');
        return ok_ ? t_.mid(at, pos_ - 1 - at).toString() : QString();
    }
    QString Rest() const { return t_.mid(pos_).toString(); }

private:
    // After a failure the position stays where it was and ok_ is not set again.
    void Skip(QChar sep) {
        if (!ok_) return;
        const qsizetype at = t_.indexOf(sep, pos_);
        if (at < 0) ok_ = false;
        else pos_ = at + 1;
    }
    QStringView t_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// The stores keep the video size, the action, the window state and the late
// unit in 16 bits (in their list values), so a paste cuts them there too.
std::int16_t S16(std::int64_t v) { return static_cast<std::int16_t>(v); }
std::int32_t S32(std::int64_t v) { return static_cast<std::int32_t>(v); }

// The copy puts one blank before each text's line end, and a CR can follow it when line ends were
// converted, so the CR must go first. Only one blank is removed, which keeps blanks that belong to
// the text itself.
QString WithoutTrailingBlank(QString s) {
    if (s.endsWith(u'\r')) s.chop(1);
    if (s.endsWith(u' ')) s.chop(1);
    return s;
}

QString Field(const QString& s) { return s.left(kAlarmTextCapacity - 1); }

}  // namespace

QString CopyAlarmText(const AlarmEntry& e) {
    QString s;
    s += QStringLiteral("%1,%2\n").arg(kAlarmClipboardTag).arg(kAlarmClipboardVersion, 3, 10, QChar(u'0'));
    s += QStringLiteral("%1,%2,%3,%4/%5,%6:%7,%8,%9,\n")
             .arg(e.ON).arg(e.Type).arg(e.Year).arg(e.Month).arg(e.Day).arg(e.Hour).arg(e.Minute)
             .arg(e.WeekdayRule).arg(e.Week);
    s += QStringLiteral("%1,%2,%3,%4,\n").arg(e.RelTarget).arg(e.RelAmount).arg(e.RelUnit).arg(e.RelAfter);
    s += QStringLiteral("%1,%2,%3,%4,%5,\n")
             .arg(e.RandomCount).arg(e.RandomUnit).arg(e.LateCount).arg(e.LateUnit).arg(e.LateUnlimited);
    s += QStringLiteral("%1,\n").arg(e.Next);
    s += QStringLiteral("%1,\n").arg(e.MesTimer);
    s += QStringLiteral("%1,%2,%3,%4,\n").arg(e.VideoSize).arg(e.OpenWithApp).arg(e.Repeat).arg(e.MovieSpare);
    s += QStringLiteral("%1,%2,%3,\n").arg(e.Action).arg(e.DoSpare).arg(e.WindowState);
    // The holiday rule ends the zone line when it is set; readers that know
    // nothing of it skip to the line's end.
    s += QStringLiteral("%1,%2,").arg(e.Zone).arg(e.Group);
    if (e.Holiday != 0) s += QStringLiteral("%1,").arg(e.Holiday);
    s += u'\n';
    s += e.File + QStringLiteral(" \n");
    s += e.Param + QStringLiteral(" \n");
    s += e.MES + QStringLiteral(" \n");
    return s.left(kAlarmClipboardLength);
}

bool IsAlarmClipboardText(const QString& text) { return text.startsWith(kAlarmClipboardTag); }

bool PasteAlarmText(const QString& text, const AlarmEntry& templ, int zoneCount, AlarmEntry& out) {
    if (!IsAlarmClipboardText(text)) return false;
    // The clipboard's text ends at a NUL, as every stored text does.
    const QString t = text.left(kAlarmPasteLength).section(QChar(u'\0'), 0, 0);
    Reader r(QStringView(t).mid(kAlarmClipboardTag.size()));
    AlarmEntry e = templ;
    r.Num(u',');  // nothing stands between the tag and its comma
    const std::int64_t v = r.Num(u'\n');
    if (!r.ok() || v > kAlarmClipboardVersion) return false;

    e.ON = S16(r.Num(u','));
    e.Type = S32(r.Num(u','));
    e.Year = S16(r.Num(u','));
    e.Month = S16(r.Num(u'/'));
    e.Day = S16(r.Num(u','));
    e.Hour = S16(r.Num(u':'));
    e.Minute = S16(r.Num(u','));
    e.WeekdayRule = S32(r.Num(u','));
    e.Week = S16(r.Num(u','));
    r.EndLine();
    e.RelTarget = S16(r.Num(u','));
    e.RelAmount = S16(r.Num(u','));
    e.RelUnit = S16(r.Num(u','));
    e.RelAfter = S16(r.Num(u','));
    r.EndLine();
    if (v >= 2) {
        e.RandomCount = S16(r.Num(u','));
        e.RandomUnit = S16(r.Num(u','));
        if (v >= 5) {
            e.LateCount = S16(r.Num(u','));
            e.LateUnit = S16(r.Num(u','));
            e.LateUnlimited = S16(r.Num(u','));
        }
        r.EndLine();
    }
    // A 32-bit number, widened, and kept within the range the store keeps,
    // so that a pasted alarm is the alarm the next load gives.
    e.Next = ClampNext(S32(r.Num(u',')));
    r.EndLine();
    if (v >= 3) {
        e.MesTimer = S16(r.Num(u','));
        r.EndLine();
    }
    e.VideoSize = S16(r.Num(u','));
    e.OpenWithApp = S16(r.Num(u','));
    e.Repeat = S16(r.Num(u','));
    if (v >= 2) e.MovieSpare = S16(r.Num(u','));
    r.EndLine();
    e.Action = S16(r.Num(u','));
    e.DoSpare = S16(r.Num(u','));
    if (v >= 2) e.WindowState = S16(r.Num(u','));
    r.EndLine();
    if (v >= 6) {
        e.Zone = S16(r.Num(u','));
        e.Group = S16(r.Num(u','));
        e.Holiday = ValidHolidayRule(r.OptionalNum(u',', 0));
        r.EndLine();
    }
    if (v <= 3) e.MES = Field(WithoutTrailingBlank(r.Line()));
    e.File = Field(WithoutTrailingBlank(r.Line()));
    e.Param = Field(WithoutTrailingBlank(r.Line()));
    if (!r.ok()) return false;
    if (v >= 5) {
        QString rest = r.Rest();
        if (rest.endsWith(u'\n')) rest.chop(1);
        e.MES = Field(WithoutTrailingBlank(rest));
    } else if (v == 4) {
        e.MES = templ.MES;
    }
    // The corrections of the stores' reading, so that the pasted alarm is
    // the one the next load gives.
    CorrectReadAlarm(e);
    if (e.Zone < 0 || e.Zone > zoneCount) e.Zone = 0;
    // Groups are 0-9: a pasted group outside them is taken as the first group
    // (10 as well, which has no node in the tree).
    if (e.Group < 0 || e.Group > 9) e.Group = 0;
    out = e;
    return true;
}
