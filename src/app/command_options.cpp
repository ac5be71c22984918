/*
 * Turns the program's arguments into a CommandOptions value and holds the usage texts and defaults
 * that go with them. ParseCommandOptions walks the arguments once, left to right; two tables tell
 * it which words choose a tool and which belong to a single tool, and the checks across options
 * wait until the walk is over. A problem is not printed here but put into `error`, so a caller
 * must look at that before it uses the other fields. The profile folder and the message language
 * come from the environment, apart from the parser.
 */
#include "app/command_options.h"

#include "platform/civil_time.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// An option that chooses a tool, with the fewest and the most arguments it takes. The parser
// collects up to maxArgs following words and refuses the option when it found fewer than minArgs,
// so the pair 0 and 1 makes a value optional.
struct ToolOption {
    const char* name;
    ToolKind kind;
    int minArgs;
    int maxArgs;
};

// Names keep their dashes because they are compared with the whole argument and printed in errors.
// Each kind stands here once: the last check of ParseCommandOptions looks up a tool's name by its
// kind.
constexpr ToolOption kTools[] = {
    {"--help", ToolKind::Help, 0, 0},
    {"--version", ToolKind::Version, 0, 0},
    {"--export-registry", ToolKind::ExportRegistry, 0, 1},
    {"--import-registry", ToolKind::ImportRegistry, 1, 1},
    {"--print-settings", ToolKind::PrintSettings, 0, 0},
    {"--export-settings", ToolKind::ExportSettings, 1, 1},
    {"--import-settings", ToolKind::ImportSettings, 1, 1},
    {"--day", ToolKind::Day, 1, 1},
    {"--month", ToolKind::Month, 1, 1},
    {"--zones", ToolKind::Zones, 0, 0},
    {"--world", ToolKind::World, 0, 0},
    {"--alarms", ToolKind::Alarms, 0, 0},
    {"--grab", ToolKind::Grab, 1, 1},
    {"--rings", ToolKind::Rings, 1, 1},
    {"--export-ics", ToolKind::ExportIcs, 1, 1},
    {"--import-ics", ToolKind::ImportIcs, 1, 1},
    {"--wake-status", ToolKind::WakeStatus, 0, 0},
    {"--add-alarm", ToolKind::AddAlarm, 1, 1},
    {"--remove-alarm", ToolKind::RemoveAlarm, 1, 1},
    {"--timer", ToolKind::Timer, 1, 1},
    {"--timer-stop", ToolKind::TimerStop, 0, 0},
};

// Options that belong to one tool: with a value, or a flag.
struct NamedOption {
    // Written with the two dashes, while toolOptions is keyed without them; hence the `mid(2)` and
    // `+ 2` in ParseCommandOptions.
    const char* name;
    ToolKind tool;
    // False for a flag: its key alone in toolOptions tells that it was given.
    bool takesValue;
};

// `--group` is not listed, since the parser handles it among the numbers; the check that ties an
// option to one tool therefore passes over it.
constexpr NamedOption kNamedOptions[] = {
    {"--repeat", ToolKind::AddAlarm, true},
    {"--days", ToolKind::AddAlarm, true},
    {"--message", ToolKind::AddAlarm, true},
    {"--sound", ToolKind::AddAlarm, true},
    {"--wake", ToolKind::AddAlarm, false},
    {"--json", ToolKind::Alarms, false},
};

}  // namespace

// Gives the seconds since 1970 of a written date and time. There are two kinds of failure: text of
// the wrong form returns nothing and leaves `problem` untouched, while a well-formed but
// impossible moment also explains itself there. The caller picks its error message by that
// difference, so `problem` should be empty on entry. It may be null when no reason is wanted.
std::optional<std::int64_t> ParseAtTime(const QString& text, QString* problem) {
    // Month, day and hour may have one digit, minutes and seconds need two, and blanks around the
    // whole are allowed. The year takes five digits because the clock runs past 9999.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4,5})-(\\d{1,2})-(\\d{1,2})[ T](\\d{1,2}):(\\d{2}):(\\d{2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
    const int h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
    // Derived from ClockLimit, so that the range test and its message follow the limit together.
    const int lastYear = civil::FromSeconds(civil::ClockLimit).wYear;
    const auto refuse = [problem](const QString& why) -> std::optional<std::int64_t> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    // The clock's own time never lies before 1970 (it would start from
    // 1970-01-01 instead), so an earlier moment is refused rather than
    // silently shown as another.
    if (y < 1970 || y > lastYear)
        return refuse(QStringLiteral("the clock's time runs from 1970-01-01 00:00:00 to %1-12-31 23:59:59").arg(lastYear));
    // The month is checked before the day because DaysInMonth below is asked about it.
    if (mo < 1 || mo > 12) return refuse(QStringLiteral("there is no month %1").arg(mo));
    // 2023-02-29 ends here with "2023-02 has no day 29 (it has 28 days)", while 2024-02-29 passes.
    if (d < 1 || d > civil::DaysInMonth(y, mo))
        return refuse(QStringLiteral("%1-%2 has no day %3 (it has %4 days)")
                          .arg(y).arg(mo, 2, 10, QChar(u'0')).arg(d).arg(civil::DaysInMonth(y, mo)));
    if (h > 23 || mi > 59 || s > 59) return refuse(QStringLiteral("%1:%2:%3 is not a time of day").arg(h).arg(mi).arg(s));
    return civil::ToSeconds(y, mo, d, h, mi, s);
}

// Each argument is tried in turn as a plain word, a general option, an option of one tool, and a
// tool. The first error ends the walk and returns what was read so far, so the other fields may be
// incomplete when `error` is set. Ranges of years and groups, category names and the contents of
// tool arguments are not checked here.
CommandOptions ParseCommandOptions(const QStringList& args) {
    CommandOptions o;
    for (int i = 0; i < args.size(); ++i) {
        // The reference stays on the option even after `i` has moved on to its value, so the
        // messages below still name the option.
        const QString& a = args[i];
        // Plain words keep their order, so that "/wMesTimer 90 sec" can be joined again for
        // ParseTimerSwitch even with options before or after it.
        if (!a.startsWith(QStringLiteral("--"))) {
            o.rest << a;
            continue;
        }
        // Takes the next argument as it is, even one that begins with "--", and moves `i` so that
        // the loop does not read it again. On false the error is already set and the caller only
        // has to return.
        auto takeValue = [&](QString& into) {
            if (i + 1 >= args.size()) {
                o.error = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == QLatin1String("--profile")) {
            if (!takeValue(o.profileDir)) return o;
            continue;
        }
        if (a == QLatin1String("--at")) {
            QString v;
            if (!takeValue(v)) return o;
            QString problem;
            o.atLocal = ParseAtTime(v, &problem);
            // Tests whether there is a value, not whether it is zero: 1970-01-01 00:00:00 gives 0
            // seconds and is accepted.
            if (!o.atLocal) {
                // Both strings go into one arg() call, which fills them in a single pass; with
                // chained calls a "%2" typed in the value would itself be replaced.
                o.error = problem.isEmpty() ? QStringLiteral("--at wants \"YYYY-MM-DD HH:MM:SS\", not \"%1\"").arg(v)
                                            : QStringLiteral("--at \"%1\": %2").arg(v, problem);
                return o;
            }
            continue;
        }
        if (a == QLatin1String("--categories")) {
            QString v;
            if (!takeValue(v)) return o;
            // Empty parts are dropped, so "alarms,,timer," gives two names; blanks around a name
            // are kept.
            o.categories = v.split(u',', Qt::SkipEmptyParts);
            continue;
        }
        if (a == QLatin1String("--from") || a == QLatin1String("--to") || a == QLatin1String("--group")) {
            QString v;
            if (!takeValue(v)) return o;
            bool ok = false;
            // The whole text must be a number that fits an int: "2024x" is refused rather than
            // read as 2024.
            const int n = v.toInt(&ok);
            if (!ok) {
                o.error = QStringLiteral("%1 wants a number, not \"%2\"").arg(a, v);
                return o;
            }
            (a == QLatin1String("--from") ? o.fromYear : a == QLatin1String("--to") ? o.toYear : o.group) = n;
            // --add-alarm checks its group's range itself, with its own words.
            if (a == QLatin1String("--group")) o.toolOptions.insert(QStringLiteral("group"), v);
            continue;
        }
        // Whether `--grab` is there too is checked after the loop, as it may still follow.
        if (a == QLatin1String("--window")) {
            if (!takeValue(o.window)) return o;
            continue;
        }
        const NamedOption* named = nullptr;
        for (const auto& n : kNamedOptions)
            if (a == QLatin1String(n.name)) named = &n;
        if (named) {
            QString v;
            if (named->takesValue && !takeValue(v)) return o;
            // "--repeat daily" is stored as "repeat" with the value "daily".
            o.toolOptions.insert(a.mid(2), v);
            continue;
        }
        const ToolOption* tool = nullptr;
        for (const auto& t : kTools)
            if (a == QLatin1String(t.name)) tool = &t;
        if (!tool) {
            o.error = QStringLiteral("unknown option %1 (see --help)").arg(a);
            return o;
        }
        // One run carries out one tool; giving the same one twice is refused as well.
        if (o.tool != ToolKind::None) {
            o.error = QStringLiteral("only one of the tool options can be given (%1)").arg(a);
            return o;
        }
        o.tool = tool->kind;
        // Unlike takeValue, this stops at a word beginning with "--". In "--export-registry
        // --profile DIR" the file is thus left out and `--profile` is still read as an option,
        // while "--day --json" ends in "--day needs a value". Words beyond maxArgs are left for
        // the loop, which puts plain ones into `rest`.
        for (int n = 0; n < tool->maxArgs && i + 1 < args.size() && !args[i + 1].startsWith(QStringLiteral("--")); ++n)
            o.toolArgs << args[++i];
        if (o.toolArgs.size() < tool->minArgs) {
            o.error = QStringLiteral("%1 needs a value").arg(a);
            return o;
        }
    }
    if (!o.window.isEmpty() && o.tool != ToolKind::Grab && o.error.isEmpty())
        o.error = QStringLiteral("--window goes with --grab");
    // Refuses an option whose tool was not chosen, now that the order of the arguments no longer
    // matters. "--wake" alone gives "--wake goes with --add-alarm", because ToolKind::None differs
    // from every tool in the table.
    for (const auto& n : kNamedOptions) {
        // An error already set is kept, so with several misplaced options the first in table order
        // is the one reported.
        if (!o.error.isEmpty() || o.tool == n.tool || !o.toolOptions.contains(QLatin1String(n.name + 2))) continue;
        for (const auto& t : kTools)
            if (t.kind == n.tool) o.error = QStringLiteral("%1 goes with %2").arg(QLatin1String(n.name), QLatin1String(t.name));
    }
    return o;
}

// An empty XDG_CONFIG_HOME counts as unset, as the XDG base directory rules want, and falls back
// to .config in the home folder. Only the path is built; no folder is created.
QString DefaultProfileDir() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Dornwerk/Marvolin");
}

// The first variable that is set and not empty decides alone, in the order of precedence that
// locales use. With LC_ALL=C and LANG=ja_JP.UTF-8 the answer is false, since LANG is never
// reached.
bool JapaneseMessages() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty()) continue;
        // The separator is part of the test: "ja_JP.UTF-8" and "ja.UTF-8" match, while another
        // language code that merely begins with "ja", such as "jav", does not.
        return value == QLatin1String("ja") || value.startsWith(QLatin1String("ja_")) ||
               value.startsWith(QLatin1String("ja."));
    }
    return false;
}

// Both texts are written by hand and nothing ties them to kTools, kNamedOptions or the options
// handled directly in ParseCommandOptions. A new or changed option therefore has to be entered in
// the parser and in both languages. `--categories` and `--group` appear twice in each text because
// they serve different tools with different meanings.
QString CommandUsageText(bool japanese) {
    if (japanese)
        return QStringLiteral(
            "使い方: marvolin [オプション] [/wMesTimer N [単位] | /wMesTimer /stop]\n"
            "アラーム・時報・タイマー・カレンダー・世界時計のついたデスクトップ時計です。\n"
            "\n"
            "  --profile DIR            DIR をプロファイルのフォルダー（設定の保存先）にする\n"
            "  --at \"YYYY-MM-DD HH:MM:SS\" コンピューターの時計がその時刻から始まったように動かす\n"
            "  --export-registry [FILE] 保存されたキーをレジストリ・ファイルに書き出す\n"
            "  --import-registry FILE   レジストリ・ファイルを保存先に取り込む\n"
            "  --print-settings         いまの設定を表示する\n"
            "  --export-settings FILE   設定を設定ファイルに保存する\n"
            "  --import-settings FILE   設定ファイルから設定を読み込む\n"
            "  --categories LIST        上の二つと使う: size,colours,signal,alarms,timer,\n"
            "                           calendar,daycalendar,worldclock,specific\n"
            "  --day YYYY-MM-DD         その日の日めくりの文字を表示する\n"
            "  --month YYYY-MM          その月の祝日・六曜・旧暦を表示する\n"
            "  --zones                  システムのタイムゾーンを表示する\n"
            "  --world                  世界時計の場所を表示する\n"
            "  --alarms                 オンのアラームと次に鳴る時刻を表示する\n"
            "  --rings N                オンのアラームごとに次の N 回の鳴る時刻を表示する\n"
            "  --export-ics FILE        アラームと祝日を iCalendar ファイルに書き出す\n"
            "  --categories LIST        --export-ics と使う: alarms,holidays,rokuyo,lunar,daymarks\n"
            "  --from YYYY --to YYYY    --export-ics と使う: 書き出す日の年 (1955-2099)\n"
            "  --import-ics FILE        iCalendar ファイルの予定をアラームとして加える\n"
            "  --group N                --import-ics と使う: アラームのグループ (1-10)\n"
            "  --json                   --alarms と使う: アラームごとの JSON の配列で表示する\n"
            "  --add-alarm TIME         オンのアラームを加える。TIME は HH:MM または\n"
            "                           \"YYYY-MM-DD HH:MM\"。次と使う:\n"
            "    --repeat R             once（既定）, daily, weekdays, monthly, month-end,\n"
            "                           yearly, hourly\n"
            "    --days D               weekdays と使う: 月水金 または mon,wed,fri\n"
            "    --message TEXT         アラームのメッセージ\n"
            "    --sound FILE           鳴らす・開くサウンド、ビデオ、プログラム\n"
            "    --group N              アラーム設定のグループ 1-10\n"
            "    --wake                 このアラームでスリープ中のコンピューターを起こす\n"
            "  --remove-alarm N         アラーム N を削除する（相対指定はダイアログと同じく付いていく）\n"
            "  --timer DURATION         カウントダウンを始める: 90s, 3m, 2h, 1d, 1h30m (/wMesTimer と同じ)\n"
            "  --timer-stop             カウントダウンを止める\n"
            "                           プロファイルの時計が動いていれば、その時計が変更し、\n"
            "                           動いていなければ保存先に書き込みます。\n"
            "  --grab FILE              時計を一度 PNG ファイルに描く\n"
            "  --window NAME[:ARG]      --grab と使う: 時計の代わりにそのウインドウを描く\n"
            "                           (clock, settings[:PAGE], ...)\n"
            "  --wake-status            次にスリープから起こす時刻、その時に鳴るもの、\n"
            "                           起こし方 (timerfd, helper, cannot: 理由) を表示する\n"
            "  --version                バージョンを表示する\n"
            "  --help                   この説明を表示する\n"
            "\n"
            "タイマー（動いている時計があれば、その時計が受け取ります）:\n"
            "  /wMesTimer N [単位]      N 単位を数える。数だけなら分。\n"
            "                           単位: sec, min, hour, day または 秒, 分, 時間, 日\n"
            "  /wMesTimer /stop         カウントダウンを止める\n"
            "  例: /wMesTimer 3   /wMesTimer 90 sec   /wMesTimer 2 hour   /wMesTimer 1 日\n"
            "\n"
            "セッション・バス: 動いている時計は jp.dornwerk.Marvolin を持ち、\n"
            "/jp/dornwerk/Marvolin でインターフェース jp.dornwerk.Marvolin1 を提供します (ListAlarms,\n"
            "AddAlarm, SetAlarmOn, RemoveAlarm, StartTimer, StopTimer, TimerRemaining,\n"
            "ShowWindow, Quit, ProfileFolder。シグナル AlarmRang, TimerEnded, AlarmsChanged)。\n"
            "\n"
            "「マウスを近づけると時計を消す」がオンのときは、マウスを近づけると時計が消えます。\n"
            "Shift を押しながら近づけると消えずに、メニューを開けます。\n");
    return QStringLiteral(
        "Usage: marvolin [options] [/wMesTimer N [unit] | /wMesTimer /stop]\n"
        "A desktop clock with alarms, time signal, timer, calendars and world clock.\n"
        "\n"
        "  --profile DIR            use DIR as the profile folder (settings store)\n"
        "  --at \"YYYY-MM-DD HH:MM:SS\" let the computer's clock appear to start at that time\n"
        "  --export-registry [FILE] write the stored key tree as a registry file\n"
        "  --import-registry FILE   merge a registry file into the store\n"
        "  --print-settings         print the effective settings\n"
        "  --export-settings FILE   save settings to a settings file\n"
        "  --import-settings FILE   load settings from a settings file\n"
        "  --categories LIST        with the two above: size,colours,signal,alarms,timer,\n"
        "                           calendar,daycalendar,worldclock,specific\n"
        "  --day YYYY-MM-DD         print the day calendar's texts for a date\n"
        "  --month YYYY-MM          print holidays, rokuyo and lunar dates of a month\n"
        "  --zones                  print the system's time zones\n"
        "  --world                  print the world-clock entries\n"
        "  --alarms                 print the alarms that are on and their next rings\n"
        "  --rings N                print the next N rings of each alarm that is on\n"
        "  --export-ics FILE        write alarms and holidays as an iCalendar file\n"
        "  --categories LIST        with --export-ics: alarms,holidays,rokuyo,lunar,daymarks\n"
        "  --from YYYY --to YYYY    with --export-ics: the years of the days (1955-2099)\n"
        "  --import-ics FILE        add the events of an iCalendar file as alarms\n"
        "  --group N                with --import-ics: the alarms' group (1-10)\n"
        "  --json                   with --alarms: one JSON array, an object per alarm\n"
        "  --add-alarm TIME         add an alarm that is on; TIME is HH:MM or\n"
        "                           \"YYYY-MM-DD HH:MM\"; with:\n"
        "    --repeat R             once (default), daily, weekdays, monthly, month-end,\n"
        "                           yearly, hourly\n"
        "    --days D               with weekdays: 月水金 or mon,wed,fri\n"
        "    --message TEXT         the alarm's message\n"
        "    --sound FILE           the sound, video or program it plays or opens\n"
        "    --group N              its group 1-10 in the alarm dialog\n"
        "    --wake                 wake the computer for it\n"
        "  --remove-alarm N         remove alarm N (relative alarms follow as in the dialog)\n"
        "  --timer DURATION         start a countdown: 90s, 3m, 2h, 1d, 1h30m (as /wMesTimer)\n"
        "  --timer-stop             stop the countdown\n"
        "                           A running clock of the profile makes these changes\n"
        "                           itself; otherwise they are written to the store.\n"
        "  --grab FILE              paint the clock once into a PNG file\n"
        "  --window NAME[:ARG]      with --grab: lay out that window instead of the clock\n"
        "                           and write its picture (clock, settings[:PAGE], ...)\n"
        "  --wake-status            print the next wake from sleep, the ring it is for\n"
        "                           and how it is armed (timerfd, helper or cannot: why)\n"
        "  --version                print the version\n"
        "  --help                   print this help\n"
        "\n"
        "Timer (a clock already running takes the request over):\n"
        "  /wMesTimer N [unit]      count down N units; the number alone means minutes;\n"
        "                           units: sec, min, hour, day or 秒, 分, 時間, 日\n"
        "  /wMesTimer /stop         stop the countdown\n"
        "  examples: /wMesTimer 3   /wMesTimer 90 sec   /wMesTimer 2 hour   /wMesTimer 1 日\n"
        "\n"
        "Session bus: the running clock owns jp.dornwerk.Marvolin and serves\n"
        "/jp/dornwerk/Marvolin with the interface jp.dornwerk.Marvolin1 (ListAlarms,\n"
        "AddAlarm, SetAlarmOn, RemoveAlarm, StartTimer, StopTimer, TimerRemaining,\n"
        "ShowWindow, Quit, ProfileFolder; signals AlarmRang, TimerEnded, AlarmsChanged).\n"
        "\n"
        "With \"マウスを近づけると時計を消す\" on, the clock fades away when the mouse comes\n"
        "near; hold Shift while moving onto it to keep it visible and reach its menu.\n");
}
