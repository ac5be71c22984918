/*
 * Builds the tooltip's text from values the caller has already worked out. BuildTooltip starts
 * with the menu hint, adds one of three states (paused, no alarm, next alarm), then the snooze
 * lines and OffsetText's line, and cuts the result to length at the end.
 */
#include "app/tooltip_text.h"

namespace {
const QString kTitle = QStringLiteral("マルボリン");
}

QString OffsetText(std::int64_t offset) {
    if (offset == 0) return {};
    // Unsigned, so that even the most negative stored value has a magnitude.
    const std::uint64_t a = offset < 0 ? 0 - static_cast<std::uint64_t>(offset) : static_cast<std::uint64_t>(offset);
    QString t = QStringLiteral("(時差 ");
    t += offset < 0 ? u'-' : u'+';
    if (a >= 86400) {
        const std::uint64_t days = a / 86400;
        t += QStringLiteral("%1day%2 ").arg(qulonglong(days)).arg(days >= 2 ? QStringLiteral("s") : QString());
    }
    // An offset of -90061 has the magnitude 90061: 1 day, then 25 % 24 = 1 hour, 1501 % 60 = 1
    // minute and 1 second, giving "-1day 1:01:01".
    t += QStringLiteral("%1:%2:%3)")
             .arg(qulonglong(a / 3600 % 24))
             .arg(qulonglong(a / 60 % 60), 2, 10, QLatin1Char('0'))
             .arg(qulonglong(a % 60), 2, 10, QLatin1Char('0'));
    return t;
}

TooltipText BuildTooltip(bool paused, const TooltipAlarm& next, std::int64_t offset, const QStringList& snoozes) {
    TooltipText t{kTitle, QStringLiteral("(右クリックでメニュー表示)\n")};
    if (paused) {
        t.body += QStringLiteral("アラームと時報は、一時停止されています");
    } else if (!next.any) {
        t.body += QStringLiteral("アラームは設定されていません");
    } else {
        t.title = kTitle + QStringLiteral("  アラーム");
        t.body += next.ringTime;
        if (next.zoneTied) t.body += u'@';
        t.body += u'\n' + next.message.left(40);
        if (next.message.size() > 40) t.body += QStringLiteral("...");
        t.body += u'\n' + next.action;
    }
    for (const QString& s : snoozes) t.body += u'\n' + s;
    if (offset != 0) t.body += u'\n' + OffsetText(offset);
    // The cut comes last so that it covers every part; a long list of snoozes loses its tail and
    // the offset line first.
    t.body = t.body.left(255);
    return t;
}
