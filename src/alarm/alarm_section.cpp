#include "alarm/alarm_section.h"

#include "alarm/alarm_holiday_rule.h"
#include "alarm/alarm_list_text.h"
#include "alarm/alarm_record_text.h"

#include <algorithm>
#include <array>
#include <future>
#include <system_error>
#include <vector>

namespace {

const QString& S() { return kAlarmSection; }

// Strings of the section are read into 261-unit buffers (260 characters).
constexpr int kStringCapacity = 261;
// The joined message buffer holds 260 units: 259 characters.
constexpr int kJoinedMessageLength = 259;

// Without a folder table the path passes unchanged in both directions. Text written with tokens
// needs a folder table again on reading to become a path.
QString ToToken(const QString& path, const KnownFolders* folders) {
    return folders ? PathToFolderToken(path, *folders) : path;
}
QString FromToken(const QString& path, const KnownFolders* folders) {
    return folders ? FolderTokenToPath(path, *folders) : path;
}

// The small numbers most values are, made once and shared by every key that
// holds one.
const QString& SmallNumber(int n) {
    static const std::array<QString, 256> numbers = [] {
        std::array<QString, 256> made;
        for (int i = 0; i < 256; ++i) made[static_cast<std::size_t>(i)] = QString::number(i);
        return made;
    }();
    return numbers[static_cast<std::size_t>(n)];
}

// Where the section is written. A section new to the file (`fresh`) takes
// every key at its end unlooked-for: each key written here is written once.
struct SectionOut {
    ProfileFile& file;
    bool fresh = false;
};

void Put(const SectionOut& f, const QString& key, const QString& text) {
    if (f.fresh) f.file.AppendNewKey(S(), key, text);
    else f.file.WriteString(S(), key, text);
}
void Put(const SectionOut& f, const QString& key, qint64 n) {
    Put(f, key, n >= 0 && n < 256 ? SmallNumber(static_cast<int>(n)) : QString::number(n));
}

// The profile reader's number as the platform's unsigned result.
std::uint32_t GetU(const ProfileFile& f, const QString& key, std::uint32_t current) {
    // The unsigned result keeps the callers' remainders from going negative: -1 becomes
    // 4294967295, and % 1000 then gives 295, not -1. Callers pass 16-bit fields through uint16_t
    // first, so a negative current value is not sign-extended.
    return static_cast<std::uint32_t>(f.GetInt(S(), key, static_cast<int>(current)));
}

// The callback may be empty; progress is then simply not reported.
void Progress(const SectionProgress& p, int steps) {
    if (p) p(steps);
}

void WriteSignal(const SectionOut& f, const SignalSettings& s, const KnownFolders* folders) {
    Put(f, QStringLiteral("SignalON"), s.SignalON);
    Put(f, QStringLiteral("SignalN"), s.SignalN);
    Put(f, QStringLiteral("SignalON30"), s.SignalON30);
    Put(f, QStringLiteral("SignalWAV"), ToToken(s.SignalWAV, folders).left(kSignalPathCapacity - 1));
    Put(f, QStringLiteral("SignalWAV3"), ToToken(s.SignalWAV3, folders).left(kSignalPathCapacity - 1));
}

void ReadSignal(const ProfileFile& f, SignalSettings& s, const KnownFolders* folders) {
    // Out-of-range values wrap instead of being clamped: a stored 7 becomes 2.
    s.SignalN = static_cast<std::int16_t>(GetU(f, QStringLiteral("SignalN"), static_cast<std::uint16_t>(s.SignalN)) % 5);
    s.SignalON = static_cast<std::int16_t>(GetU(f, QStringLiteral("SignalON"), static_cast<std::uint16_t>(s.SignalON)) % 3);
    // A stored 2 means on with SignalN 1. This overrides the SignalN read just above, so SignalN
    // has to be read first.
    if (s.SignalON == 2) {
        s.SignalON = 1;
        s.SignalN = 1;
    }
    s.SignalON30 = static_cast<std::int16_t>(GetU(f, QStringLiteral("SignalON30"), static_cast<std::uint16_t>(s.SignalON30)) & 1);
    for (auto [key, field] : {std::pair{QStringLiteral("SignalWAV"), &s.SignalWAV},
                              std::pair{QStringLiteral("SignalWAV3"), &s.SignalWAV3}}) {
        // A missing key leaves the current path alone instead of emptying it.
        if (!f.HasKey(S(), key)) continue;
        *field = FromToken(f.GetString(S(), key, QString(), kStringCapacity), folders).left(kSignalPathCapacity - 1);
    }
}

void WriteTimer(const SectionOut& f, const TimerValues& t, std::int32_t TimerFlag, const KnownFolders* folders) {
    Put(f, QStringLiteral("TimerTime"), t.TimerTime);
    Put(f, QStringLiteral("TimerUnit"), t.TimerUnit);
    Put(f, QStringLiteral("TimerWAV"), ToToken(t.TimerFile, folders).left(259));
    Put(f, QStringLiteral("TimerAviDisp"),
        CommaList({static_cast<std::int16_t>(t.TimerVideoSize), t.TimerOpenWithApp, t.TimerRepeat, t.TimerMovieSpare}));
    Put(f, QStringLiteral("TimerParam"), t.TimerParam.left(259));
    Put(f, QStringLiteral("TimerMBox"), t.TimerMBox);
    Put(f, QStringLiteral("TimerDo"), CommaList({static_cast<std::int16_t>(t.TimerDo), 0, 0}));
    Put(f, QStringLiteral("TimerFlag"), static_cast<std::int64_t>(TimerFlag));
    Put(f, QStringLiteral("TimerWake"), t.TimerWake);
}

void ReadTimer(const ProfileFile& f, TimerValues& t, std::int32_t& TimerFlag, const KnownFolders* folders) {
    t.TimerTime = static_cast<std::int16_t>(GetU(f, QStringLiteral("TimerTime"), static_cast<std::uint16_t>(t.TimerTime)) % 1000);
    t.TimerUnit = static_cast<std::int16_t>(GetU(f, QStringLiteral("TimerUnit"), static_cast<std::uint16_t>(t.TimerUnit)) & 3);
    if (f.HasKey(S(), QStringLiteral("TimerWAV")))
        t.TimerFile = FromToken(f.GetString(S(), QStringLiteral("TimerWAV"), QString(), 260), folders).left(259);
    if (f.HasKey(S(), QStringLiteral("TimerAviDisp"))) {
        const std::vector<int> n = ReadListNumbers(f.GetString(S(), QStringLiteral("TimerAviDisp"), QString(), 30), {0, 0, 0, 0});
        t.TimerVideoSize = static_cast<std::int16_t>(n[0]);
        t.TimerOpenWithApp = static_cast<std::int16_t>(n[1]);
        t.TimerRepeat = static_cast<std::int16_t>(n[2]);
        t.TimerMovieSpare = static_cast<std::int16_t>(n[3]);
    }
    t.TimerParam = f.GetString(S(), QStringLiteral("TimerParam"), QString(), 260);
    t.TimerMBox = static_cast<std::int16_t>(GetU(f, QStringLiteral("TimerMBox"), static_cast<std::uint16_t>(t.TimerMBox)) & 1);
    if (f.HasKey(S(), QStringLiteral("TimerDo")))
        t.TimerDo = static_cast<std::int16_t>(ReadListNumbers(f.GetString(S(), QStringLiteral("TimerDo"), QString(), 30), {0})[0]);
    TimerFlag = static_cast<std::int32_t>(GetU(f, QStringLiteral("TimerFlag"), static_cast<std::uint32_t>(TimerFlag)));
    t.TimerWake = static_cast<std::int16_t>(GetU(f, QStringLiteral("TimerWake"), static_cast<std::uint16_t>(t.TimerWake)) & 1);
}

// A key of an alarm: its prefix and the field's name, made in one piece
// (twenty keys for every alarm of a file).
QString Key(QStringView prefix, QStringView field) {
    QString key(prefix.size() + field.size(), Qt::Uninitialized);
    QChar* out = key.data();
    std::copy_n(prefix.constData(), prefix.size(), out);
    std::copy_n(field.data(), field.size(), out + prefix.size());
    return key;
}

// The key of message line k (k > 0): the message key and three digits.
QString LineKey(const QString& key, int k) {
    const char16_t digits[3] = {static_cast<char16_t>(u'0' + k / 100 % 10), static_cast<char16_t>(u'0' + k / 10 % 10),
                                static_cast<char16_t>(u'0' + k % 10)};
    return Key(key, QStringView(digits, 3));
}

// A section that was in the file before may hold lines of an earlier,
// longer message.
void WriteMessage(const SectionOut& f, const QString& key, const QString& message) {
    // Mostly a message of one line, written as it is.
    const QStringList lines = message.contains(QLatin1String("\r\n")) ? MessageLines(message) : QStringList();
    if (lines.isEmpty()) Put(f, key, message);
    for (int k = 0; k < lines.size(); ++k) Put(f, k == 0 ? key : LineKey(key, k), lines[k]);
    // Lines a longer message left behind would come back on reading.
    for (int k = std::max<int>(static_cast<int>(lines.size()), 1); !f.fresh && k < kMaxMessageLines; ++k) {
        const QString lineKey = LineKey(key, k);
        if (f.file.HasKey(S(), lineKey)) f.file.DeleteKey(S(), lineKey);
    }
    Put(f, Key(key, u"Num"), std::max<qsizetype>(lines.size(), 1));
}

QString ReadMessage(const ProfileFile& f, const QString& key) {
    // Without a "Num" key the message is empty, even if line keys exist. The clamp also bounds the
    // loop when the stored count is negative or huge.
    const int count = std::clamp(f.GetInt(S(), key + QStringLiteral("Num"), 0), 0, kMaxMessageLines);
    QString message;
    for (int k = 0; k < count; ++k) {
        if (k > 0) message += QStringLiteral("\r\n");
        const QString lineKey = k == 0 ? key : key + QStringLiteral("%1").arg(k, 3, 10, QChar(u'0'));
        message += f.GetString(S(), lineKey, QString(), kStringCapacity);
        // Further lines could not survive the final cut. Lines of 200 and 100 characters join to
        // 302 with the line break, so 57 characters of the second remain.
        if (message.size() >= kJoinedMessageLength) break;
    }
    return message.left(kJoinedMessageLength);
}

void WriteAlarm(const SectionOut& f, QStringView p, const AlarmEntry& e, const KnownFolders* folders) {
    Put(f, Key(p, u"Group"), e.Group);
    Put(f, Key(p, u"ON"), e.ON);
    Put(f, Key(p, u"Type"), e.Type);
    Put(f, Key(p, u"MesTimer"), e.MesTimer);
    Put(f, Key(p, u"Year"), e.Year);
    Put(f, Key(p, u"Time"), TimeListText(e, true));
    Put(f, Key(p, u"Week"), e.Week);
    Put(f, Key(p, u"BetWeen"), BetweenListText(e));
    Put(f, Key(p, u"Random"), RandomListText(e));
    WriteMessage(f, Key(p, u"MES"), e.MES);
    Put(f, Key(p, u"WAV"), ToToken(e.File, folders));
    Put(f, Key(p, u"Param"), e.Param);
    Put(f, Key(p, u"Next"), static_cast<std::int32_t>(NextLow(e.Next)));
    Put(f, Key(p, u"Next2"), static_cast<std::int32_t>(NextHigh(e.Next)));
    Put(f, Key(p, u"AviDisp"), MovieListText(e));
    Put(f, Key(p, u"Do"), DoListText(e));
    Put(f, Key(p, u"ATime"), LateListText(e));
    Put(f, Key(p, u"Zone"), ZoneListText(e));
    // Absent means 0 for the holiday rule, the wake and a snooze: a file gets each value
    // only when it is set, or when it already holds one to overwrite.
    // A section new to the file holds none (each alarm's keys are its own).
    if (e.Holiday != 0 || !f.fresh) {
        const QString holidayKey = Key(p, u"Holiday");
        if (e.Holiday != 0 || f.file.HasKey(S(), holidayKey)) Put(f, holidayKey, e.Holiday);
    }
    if (e.Wake != 0 || !f.fresh) {
        const QString wakeKey = Key(p, u"Wake");
        if (e.Wake != 0 || f.file.HasKey(S(), wakeKey)) Put(f, wakeKey, e.Wake);
    }
    if (e.Snooze != 0 || !f.fresh) {
        const QString snoozeKey = Key(p, u"Snooze");
        if (e.Snooze != 0 || f.file.HasKey(S(), snoozeKey))
            Put(f, snoozeKey, static_cast<std::int32_t>(SnoozeDword(e.Snooze)));
    }
}

AlarmEntry ReadAlarm(const ProfileFile& f, const QString& p, int index, const AlarmEntry& templ,
                     const KnownFolders* folders) {
    AlarmEntry e = templ;
    // Each key name is made in one buffer that keeps its room, rather than
    // as a new string for every value read.
    QString buffer = p;
    buffer.reserve(p.size() + 16);
    const auto key = [&](const char* name) -> const QString& {
        buffer.resize(p.size());
        buffer.append(QLatin1StringView(name));
        return buffer;
    };
    const auto num = [&](const char* name, auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        field = static_cast<T>(f.GetInt(S(), key(name), field));
    };
    const auto list = [&](const char* name, const QString& defaultText) {
        return f.GetString(S(), key(name), defaultText, kStringCapacity);
    };
    e.Group = f.HasKey(S(), key("Group")) ? static_cast<std::int16_t>(GetU(f, key("Group"), 0) % 10) : DefaultAlarmGroup(index);
    num("ON", e.ON);
    num("Type", e.Type);
    num("MesTimer", e.MesTimer);
    e.Year = static_cast<std::int16_t>(GetU(f, key("Year"), static_cast<std::uint16_t>(e.Year)) % 65535);
    ApplyTimeList(e, list("Time", kDefaultTimeList));
    num("Week", e.Week);
    ApplyBetweenList(e, list("BetWeen", kDefaultBetweenList));
    ApplyRandomList(e, list("Random", kDefaultRandomList));
    e.MES = ReadMessage(f, key("MES"));
    e.File = FromToken(list("WAV", e.File), folders).left(kAlarmTextCapacity - 1);
    e.Param = list("Param", e.Param);
    const std::uint32_t low = GetU(f, key("Next"), NextLow(e.Next));
    const std::uint32_t high = GetU(f, key("Next2"), NextHigh(e.Next));
    e.Next = JoinNext(low, high);
    ApplyMovieList(e, list("AviDisp", kDefaultMovieList));
    ApplyDoList(e, list("Do", kDefaultDoList));
    ApplyLateList(e, list("ATime", kDefaultLateList));
    ApplyZoneList(e, list("Zone", kDefaultZoneList));
    e.Holiday = ValidHolidayRule(f.GetInt(S(), key("Holiday"), 0));
    e.Wake = static_cast<std::int16_t>(f.GetInt(S(), key("Wake"), e.Wake) != 0);
    e.Snooze = GetU(f, key("Snooze"), SnoozeDword(e.Snooze));
    CorrectReadAlarm(e);
    return e;
}

}  // namespace

QString AlarmSectionPrefix(int number, int alarmVersion) {
    if (alarmVersion < 9000 || number < 0 || number > 99999) return QStringLiteral("Alarm%1").arg(number, alarmVersion < 9000 ? 0 : 5, 10, QChar(u'0'));
    // "Alarm00042": made by hand, once for every alarm of a file.
    char16_t text[10] = {u'A', u'l', u'a', u'r', u'm'};
    for (int k = 9; k >= 5; --k, number /= 10) text[k] = static_cast<char16_t>(u'0' + number % 10);
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

// Only a full CR LF pair separates lines. An empty message yields one empty line, not none, and
// lines past the limit are dropped.
QStringList MessageLines(const QString& message) {
    QStringList lines = message.split(QStringLiteral("\r\n"));
    if (lines.size() > kMaxMessageLines) lines = lines.mid(0, kMaxMessageLines);
    return lines;
}

void WriteAlarmSection(ProfileFile& file, const AlarmStoreData& data, std::int32_t TimerFlag,
                       const AlarmSectionParts& parts, const KnownFolders* folders, const SectionProgress& progress) {
    const SectionOut out{file, !file.HasSection(S())};
    Put(out, QStringLiteral("AppType"), 3);
    Put(out, QStringLiteral("AppVersion"), kAlarmVersion);
    Put(out, QStringLiteral("UniCode"), 21845);
    Progress(progress, 3);
    if (parts.signal) {
        WriteSignal(out, data.signal, folders);
        Progress(progress, 5);
    }
    if (parts.timer) {
        WriteTimer(out, data.timer, TimerFlag, folders);
        Progress(progress, 8);
    }
    if (parts.alarms) {
        const AlarmTable& table = data.table;
        Put(out, QStringLiteral("AlarmNumber"), table.Count());
        Put(out, QStringLiteral("AlarmVersion"), kAlarmVersion);
        Progress(progress, 2);
        file.ReserveKeys(S(), table.Count() * 20);  // eighteen values and a message of a line or two
        for (int i = 0; i < table.Count(); ++i) {
            // "Alarm00042" on the stack: every key of the alarm is made from it.
            char16_t prefix[10] = {u'A', u'l', u'a', u'r', u'm'};
            for (int k = 9, n = i + 1; k >= 5; --k, n /= 10) prefix[k] = static_cast<char16_t>(u'0' + n % 10);
            const QString wide = i + 1 > 99999 ? AlarmSectionPrefix(i + 1) : QString();
            WriteAlarm(out, wide.isNull() ? QStringView(prefix, 10) : QStringView(wide),
                       table.entries[static_cast<std::size_t>(i)], folders);
            Progress(progress, 19);
        }
        Put(out, QStringLiteral("WakeLead"), table.WakeLead);
    }
}

namespace {

// The highest alarm number that has a key in the section ("Alarm00042ON"
// counts as 42; in older files the number runs until the field's name).
int HighestAlarmNumber(const ProfileFile& f, int alarmVersion) {
    // Every key of the section is looked at (ten thousand alarms have two
    // hundred thousand): the prefix is compared by hand, ASCII letters in
    // either case, and a key met twice counts once as much as once.
    int highest = 0;
    f.ForEachKeyLine(S(), [&](const QString& key) {
        static constexpr char16_t kAlarm[] = u"alarm";
        if (key.size() < 6) return;
        for (int i = 0; i < 5; ++i)
            if ((key[i].unicode() | 0x20) != kAlarm[i]) return;
        qsizetype end = 5;
        const qsizetype limit = alarmVersion < 9000 ? key.size() : std::min<qsizetype>(key.size(), 10);
        while (end < limit && key[end].isDigit() && key[end].unicode() < 128) ++end;
        if (end == 5 || (alarmVersion >= 9000 && end != 10)) return;
        // At most six ASCII digits: the number is read by hand.
        int n = 0;
        for (qsizetype i = 5; i < std::min<qsizetype>(end, 11); ++i) n = n * 10 + (key[i].unicode() - u'0');
        highest = std::max(highest, n);
    });
    return highest;
}

// True when the file has keys of alarm `number` (the count a file claims,
// mostly): then no alarm number the section holds is needed to cap it.
bool HoldsAlarm(const ProfileFile& f, int number, int alarmVersion) {
    const QString prefix = AlarmSectionPrefix(number, alarmVersion);
    for (const char* field : {"ON", "Time", "Type"})
        if (f.HasKey(S(), prefix + QLatin1String(field))) return true;
    return false;
}

}  // namespace

AlarmSectionParts AlarmSectionHolds(const ProfileFile& f) {
    const auto any = [&f](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (f.HasKey(S(), QLatin1String(key))) return true;
        return false;
    };
    AlarmSectionParts held;
    held.signal = any({"SignalON", "SignalN", "SignalON30", "SignalWAV", "SignalWAV3"});
    held.timer = any({"TimerTime", "TimerUnit", "TimerWAV", "TimerAviDisp", "TimerParam", "TimerMBox", "TimerDo",
                      "TimerFlag"});
    held.alarms = any({"AlarmNumber"}) ||
                  HighestAlarmNumber(f, f.GetInt(S(), QStringLiteral("AlarmVersion"), 9000)) > 0;
    return held;
}

void ReadAlarmSection(const ProfileFile& f, AlarmStoreData& data, std::int32_t& TimerFlag,
                      const AlarmSectionParts& parts, const KnownFolders* folders, const ScheduleContext& ctx,
                      const SectionProgress& progress) {
    // The file's kind and version are read for completeness; only the alarm
    // version changes how the file is read (its key prefix).
    f.GetInt(S(), QStringLiteral("AppType"), 3);
    f.GetInt(S(), QStringLiteral("AppVersion"), 9000);
    const int alarmVersion = f.GetInt(S(), QStringLiteral("AlarmVersion"), 9000);
    Progress(progress, 3);
    if (parts.signal) {
        ReadSignal(f, data.signal, folders);
        Progress(progress, 5);
    }
    if (parts.timer) {
        ReadTimer(f, data.timer, TimerFlag, folders);
        Progress(progress, 8);
    }
    if (parts.alarms) {
        AlarmTable& table = data.table;
        // A count that is not a positive 16-bit number is damage: the default size.
        int count = static_cast<std::int16_t>(f.GetInt(S(), QStringLiteral("AlarmNumber"), kDefaultAlarmNumber));
        if (count <= 0) count = kDefaultAlarmNumber;
        // A count larger than the default table holds only the alarms the
        // file has keys for: a file that claims 32,767 alarms in two lines
        // does not become 32,767 alarms.
        if (count > kDefaultAlarmNumber && !HoldsAlarm(f, count, alarmVersion))
            count = std::clamp(HighestAlarmNumber(f, alarmVersion), kDefaultAlarmNumber, count);
        table.Allocate(count);
        Progress(progress, 2);
        const auto readRun = [&](int from, int to) {
            for (int i = from; i < to; ++i)
                table.entries[static_cast<std::size_t>(i)] =
                    ReadAlarm(f, AlarmSectionPrefix(i + 1, alarmVersion), i, table.Template, folders);
        };
        // A large table is read in a few runs at once, each on a thread of
        // its own and into its own entries (the file is only read). The
        // progress is told from here: alarm by alarm for this thread's run,
        // the others' as they are done.
        constexpr int kAlarmsPerRun = 2500;
        const int runs = std::clamp(count / kAlarmsPerRun, 1, 4);
        const int perRun = (count + runs - 1) / runs;
        std::vector<std::future<void>> others;
        for (int r = 1; r < runs; ++r) {
            const int from = r * perRun, to = std::min(count, (r + 1) * perRun);
            try {
                others.push_back(std::async(std::launch::async, readRun, from, to));
            } catch (const std::system_error&) {
                readRun(from, to);  // no thread to be had: here, then
            }
        }
        for (int i = 0; i < std::min(count, perRun); ++i) {
            readRun(i, i + 1);
            Progress(progress, 19);
        }
        for (std::future<void>& run : others) run.get();
        for (int i = std::min(count, perRun); i < count; ++i) Progress(progress, 19);
        for (int i = 0; i < count; ++i) {
            AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
            if (e.Next == 0) e.Next = NextRingTime(table, i, ctx);
        }
        table.WakeLead = ClampWakeLead(f.GetInt(S(), QStringLiteral("WakeLead"), table.WakeLead));
    }
}
