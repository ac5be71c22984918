#include "alarm/alarm_store.h"

#include "alarm/alarm_holiday_rule.h"
#include "alarm/alarm_list_text.h"
#include "alarm/alarm_record_values.h"
#include "alarm/alarm_record_text.h"
#include "platform/key_snapshot.h"
#include "platform/sound_theme.h"
#include "zone/system_zone_table.h"
#include "zone/zone_store.h"
#include "zone/zone_time.h"

#include <algorithm>
#include <future>
#include <limits>
#include <system_error>
#include <vector>

namespace {

// A text value cut to `maxChars`; false leaves `out` as it was.
bool ReadText(const Registry& r, const QString& key, const QString& name, int maxChars, QString& out) {
    return r.ReadCutString(key, name, maxChars, out);
}

// Ignoring the result of ReadText is deliberate: on failure it leaves `text` alone, so the default
// text comes back. The huge limit means that a list is not cut, as a cut could split a number in
// the middle.
QString ReadList(const Registry& r, const QString& key, const QString& name, const QString& defaultText) {
    QString text = defaultText;
    ReadText(r, key, name, std::numeric_limits<int>::max(), text);
    return text;
}

template <typename T>
bool ReadNumber(const Registry& r, const QString& key, const QString& name, T& out) {
    std::uint32_t v = 0;
    if (!r.ReadDword(key, name, v)) return false;
    // The cast undoes the sign extension done by Dword: a 16-bit -1 is stored as 0xFFFFFFFF and
    // narrows to -1 again.
    out = static_cast<T>(v);
    return true;
}

// 16-bit fields go out sign-extended.
std::uint32_t Dword(int v) { return static_cast<std::uint32_t>(v); }

// The last part of an alarm's key: its number with at least two digits,
// made in one piece (once for every alarm of a table).
QString AlarmKeyName(int number) {
    if (number < 0) return QString::number(number);
    char16_t digits[10];
    int k = 10;
    do {
        digits[--k] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    if (k == 9) digits[--k] = u'0';
    return QString(reinterpret_cast<const QChar*>(digits + k), 10 - k);
}
}  // namespace

QString AlarmSubKey(int number) { return kAlarmKey + u'\\' + AlarmKeyName(number); }

void ReadSignalKey(const Registry& r, SignalSettings& s) {
    std::uint32_t v = 0;
    // The remainder is taken while the value is still unsigned, so the result lies in 0..4
    // whatever was stored; 7 becomes 2.
    if (r.ReadDword(kSignalKey, QStringLiteral("SignalN"), v)) s.SignalN = static_cast<std::int16_t>(v % 5);
    if (r.ReadDword(kSignalKey, QStringLiteral("SignalON"), v)) {
        s.SignalON = static_cast<std::int16_t>(v % 3);
        // An older form kept the counted chime as SignalON 2.
        if (s.SignalON == 2) {
            // This replaces the SignalN read just above, so SignalN has to be read before
            // SignalON; the other way round, the stored SignalN would undo the conversion.
            s.SignalON = 1;
            s.SignalN = 1;
        }
    }
    if (r.ReadDword(kSignalKey, QStringLiteral("SignalON30"), v)) s.SignalON30 = static_cast<std::int16_t>(v % 2);
    ReadText(r, kSignalKey, QStringLiteral("SignalWAV"), kSignalPathCapacity - 1, s.SignalWAV);
    ReadText(r, kSignalKey, QStringLiteral("SignalWAV3"), kSignalPathCapacity - 1, s.SignalWAV3);
}

// `&=` does not short-circuit, so a refused write makes the result false but the remaining values
// are still tried. The other write functions here work the same way.
bool WriteSignalKey(Registry& r, const SignalSettings& s) {
    bool ok = r.CreateKey(kSignalKey);
    ok &= r.WriteDword(kSignalKey, QStringLiteral("SignalON"), Dword(s.SignalON));
    ok &= r.WriteDword(kSignalKey, QStringLiteral("SignalN"), Dword(s.SignalN));
    ok &= r.WriteDword(kSignalKey, QStringLiteral("SignalON30"), Dword(s.SignalON30));
    ok &= r.WriteString(kSignalKey, QStringLiteral("SignalWAV"), s.SignalWAV);
    ok &= r.WriteString(kSignalKey, QStringLiteral("SignalWAV3"), s.SignalWAV3);
    return ok;
}

void ReadTimerKey(const Registry& r, TimerValues& t) {
    std::uint32_t v = 0;
    if (r.ReadDword(kTimerKey, QStringLiteral("TimerTime"), v)) t.TimerTime = static_cast<std::int16_t>(v % 1000);
    if (r.ReadDword(kTimerKey, QStringLiteral("TimerUnit"), v)) t.TimerUnit = static_cast<std::int16_t>(v % 4);
    ReadText(r, kTimerKey, QStringLiteral("TimerFile"), kTimerPathCapacity - 1, t.TimerFile);
    const std::vector<int> movie = ReadListNumbers(ReadList(r, kTimerKey, QStringLiteral("TimerMovieDisp"),
                                                            QStringLiteral("2,0,0,0,")),
                                                   {2, 0, 0, 0});
    t.TimerVideoSize = static_cast<std::int16_t>(movie[0]);
    t.TimerOpenWithApp = static_cast<std::int16_t>(movie[1]);
    t.TimerRepeat = static_cast<std::int16_t>(movie[2]);
    t.TimerMovieSpare = static_cast<std::int16_t>(movie[3]);
    ReadText(r, kTimerKey, QStringLiteral("TimerParam"), kTimerPathCapacity - 1, t.TimerParam);
    if (r.ReadDword(kTimerKey, QStringLiteral("TimerMBox"), v)) t.TimerMBox = static_cast<std::int16_t>(v % 2);
    t.TimerDo = ReadListNumbers(ReadList(r, kTimerKey, QStringLiteral("TimerDo"), QStringLiteral("0,0,")), {0})[0];
    if (r.ReadDword(kTimerKey, QStringLiteral("TimerWake"), v)) t.TimerWake = static_cast<std::int16_t>(v % 2);
}

bool WriteTimerKey(Registry& r, const TimerValues& t) {
    bool ok = r.CreateKey(kTimerKey);
    ok &= r.WriteDword(kTimerKey, QStringLiteral("TimerTime"), Dword(t.TimerTime));
    ok &= r.WriteDword(kTimerKey, QStringLiteral("TimerUnit"), Dword(t.TimerUnit));
    ok &= r.WriteString(kTimerKey, QStringLiteral("TimerFile"), t.TimerFile);
    ok &= r.WriteString(kTimerKey, QStringLiteral("TimerMovieDisp"),
                        CommaList({static_cast<std::int16_t>(t.TimerVideoSize), t.TimerOpenWithApp, t.TimerRepeat,
                                   t.TimerMovieSpare}));
    ok &= r.WriteString(kTimerKey, QStringLiteral("TimerParam"), t.TimerParam);
    ok &= r.WriteDword(kTimerKey, QStringLiteral("TimerMBox"), Dword(t.TimerMBox));
    ok &= r.WriteString(kTimerKey, QStringLiteral("TimerDo"), CommaList({static_cast<std::int16_t>(t.TimerDo), 0, 0}));
    ok &= r.WriteDword(kTimerKey, QStringLiteral("TimerWake"), Dword(t.TimerWake));
    return ok;
}

namespace {

using F = AlarmValue;

// A number field: the value's 32 bits, cast as the field takes them.
template <typename T>
bool ReadNumber(const AlarmRecordValues& rec, AlarmValue field, T& out) {
    std::uint32_t v = 0;
    if (!rec[field] || !DwordOf(*rec[field], v)) return false;
    out = static_cast<T>(v);
    return true;
}

bool ReadText(const AlarmRecordValues& rec, AlarmValue field, int maxChars, QString& out) {
    return rec[field] && CutTextOf(*rec[field], maxChars, out);
}

// A list value read into `apply`; a missing one leaves the fields of the
// stored base, which holds the lists' defaults already.
template <typename Apply>
void ReadListInto(const AlarmRecordValues& rec, AlarmValue field, AlarmEntry& e, Apply apply) {
    QString text;
    if (ReadText(rec, field, std::numeric_limits<int>::max(), text)) apply(e, text);
}

// The alarm's stored values over `e`, which starts as StoredAlarmBase.
void ReadAlarmValues(const AlarmRecordValues& rec, int index, AlarmEntry& e) {
    std::uint32_t v = 0;
    e.Group = ReadNumber(rec, F::Group, v) ? static_cast<std::int16_t>(v % 10) : DefaultAlarmGroup(index);
    ReadNumber(rec, F::ON, e.ON);
    ReadNumber(rec, F::Type, e.Type);
    ReadNumber(rec, F::MesTimer, e.MesTimer);
    ReadNumber(rec, F::Year, e.Year);
    ReadListInto(rec, F::Time, e, ApplyTimeList);
    ReadNumber(rec, F::Week, e.Week);
    ReadListInto(rec, F::BetWeen, e, ApplyBetweenList);
    ReadListInto(rec, F::Random, e, ApplyRandomList);
    ReadText(rec, F::MES, kAlarmTextCapacity - 1, e.MES);
    ReadText(rec, F::File, kAlarmTextCapacity - 1, e.File);
    ReadText(rec, F::Param, kAlarmTextCapacity - 1, e.Param);
    std::uint32_t low = 0, high = 0;
    ReadNumber(rec, F::Next, low);
    ReadNumber(rec, F::Next2, high);
    e.Next = JoinNext(low, high);
    ReadListInto(rec, F::MovieDisp, e, ApplyMovieList);
    ReadListInto(rec, F::Do, e, ApplyDoList);
    ReadListInto(rec, F::ATime, e, ApplyLateList);
    ReadListInto(rec, F::Zone, e, ApplyZoneList);
    if (ReadNumber(rec, F::Holiday, v)) e.Holiday = ValidHolidayRule(v);
    if (ReadNumber(rec, F::Wake, v)) e.Wake = static_cast<std::int16_t>(v != 0);
    std::uint32_t snooze = 0;
    if (ReadNumber(rec, F::Snooze, snooze)) e.Snooze = snooze;
    CorrectReadAlarm(e);
}

}  // namespace

AlarmEntry ReadAlarmEntry(const Registry& r, const QString& key, int index, const AlarmEntry& base) {
    const QList<RegValue> values = r.Values(key);
    AlarmEntry e = StoredAlarmBase(base);
    ReadAlarmValues(AlarmRecordValues(values), index, e);
    return e;
}

// Writes the values of one key that differ from what it holds, so that saving
// a table that barely changed costs one read per alarm, not eighteen writes.
// What differs is written at the end, in the order given, in one call.
class ChangedValueWriter {
public:
    // Reads what the key holds from the store now.
    ChangedValueWriter(const Registry& r, const QString& key) : key_(key), old_(r, key) {
        exists_ = old_.KeyExists(key);
    }
    // `held`: the key's values read already. Nothing is read from the store
    // then: what differs can be found on another thread.
    ChangedValueWriter(const Registry& r, const QString& key, QList<RegValue> held, bool exists)
        : key_(key), old_(r, key, std::move(held), exists), exists_(exists) {}
    void Dword(const QString& name, std::uint32_t v) {
        const auto o = old_.Read(key_, name);
        if (o && o->type == RegType::Dword && o->dword == v) return;
        Put(name, RegType::Dword).dword = v;
    }
    // A value whose absence means `absent`: not added to a key that lacks it
    // while it holds that value, so that stores keep the values they had.
    void DwordUnlessAbsent(const QString& name, std::uint32_t v, std::uint32_t absent) {
        const auto o = old_.Read(key_, name);
        if (!o && v == absent) return;
        if (o && o->type == RegType::Dword && o->dword == v) return;
        Put(name, RegType::Dword).dword = v;
    }
    void Text(const QString& name, const QString& text) {
        const auto o = old_.Read(key_, name);
        if (o && o->type == RegType::Sz && o->text == text) return;
        Put(name, RegType::Sz).text = text;
    }
    bool Exists() const { return exists_; }
    QList<RegValue> TakeChanged() { return std::move(changed_); }
    // Makes the key when it was not there and writes what differs; true
    // when the key and every write succeeded.
    bool Finish(Registry& r) { return WriteChanged(r, key_, exists_, changed_); }
    static bool WriteChanged(Registry& r, const QString& key, bool exists, const QList<RegValue>& changed) {
        if (!exists && !r.CreateKey(key)) return false;
        return changed.isEmpty() || r.WriteValues(key, changed);
    }

private:
    RegValue& Put(const QString& name, RegType type) {
        if (changed_.isEmpty()) changed_.reserve(24);
        RegValue& v = changed_.emplaceBack();
        v.name = name;
        v.type = type;
        return v;
    }
    QString key_;
    KeySnapshot old_;
    QList<RegValue> changed_;
    bool exists_ = false;
};

namespace {

void WriteAlarmValues(ChangedValueWriter& w, const AlarmEntry& e);

}  // namespace

bool WriteAlarmEntry(Registry& r, const QString& key, const AlarmEntry& e) {
    ChangedValueWriter w(r, key);
    WriteAlarmValues(w, e);
    return w.Finish(r);
}

namespace {

void WriteAlarmValues(ChangedValueWriter& w, const AlarmEntry& e) {
    w.Dword(QStringLiteral("AlarmGroup"), Dword(e.Group));
    w.Dword(QStringLiteral("AlarmON"), Dword(e.ON));
    w.Dword(QStringLiteral("AlarmType"), Dword(e.Type));
    w.Dword(QStringLiteral("AlarmMesTimer"), Dword(e.MesTimer));
    w.Dword(QStringLiteral("AlarmYear"), Dword(e.Year));
    w.Text(QStringLiteral("AlarmTime"), TimeListText(e, false));
    w.Dword(QStringLiteral("AlarmWeek"), Dword(e.Week));
    w.Text(QStringLiteral("AlarmBetWeen"), BetweenListText(e));
    w.Text(QStringLiteral("AlarmRandom"), RandomListText(e));
    w.Text(QStringLiteral("AlarmMES"), e.MES);
    w.Text(QStringLiteral("AlarmFile"), e.File);
    w.Text(QStringLiteral("AlarmParam"), e.Param);
    w.Dword(QStringLiteral("AlarmNext"), NextLow(e.Next));
    w.Dword(QStringLiteral("AlarmNext2"), NextHigh(e.Next));
    w.Text(QStringLiteral("AlarmMovieDisp"), MovieListText(e));
    w.Text(QStringLiteral("AlarmDo"), DoListText(e));
    w.Text(QStringLiteral("AlarmATime"), LateListText(e));
    w.Text(QStringLiteral("AlarmZone"), ZoneListText(e));
    w.DwordUnlessAbsent(QStringLiteral("AlarmHoliday"), Dword(e.Holiday), 0);
    w.DwordUnlessAbsent(QStringLiteral("AlarmWake"), Dword(e.Wake), 0);
    w.DwordUnlessAbsent(QStringLiteral("AlarmSnooze"), SnoozeDword(e.Snooze), 0);
}

}  // namespace

DesktopSounds FindDesktopSounds(const QStringList& dataFolders) {
    return {SoundThemeFile(QStringLiteral("alarm-clock-elapsed"), dataFolders),
            SoundThemeFile(QStringLiteral("bell"), dataFolders), SoundThemeFile(QStringLiteral("complete"), dataFolders)};
}

AlarmEntry NewAlarmWithSound(const AlarmEntry& tmpl, const QString& sound) {
    AlarmEntry e = tmpl;
    if (!sound.isEmpty()) {
        e.File = sound;
        e.Repeat = 1;
    }
    return e;
}

void ReadAlarmKey(const Registry& r, AlarmTable& table, const ScheduleContext& ctx) {
    RegistryReadScope scope(r);
    std::uint32_t version = 8000;  // read and not used further
    r.ReadDword(kAlarmKey, QStringLiteral("AlarmVersion"), version);
    std::uint32_t stored = kDefaultAlarmNumber;
    r.ReadDword(kAlarmKey, QStringLiteral("AlarmNumber"), stored);
    // The count is a 16-bit number; a damaged one that is not a positive count
    // keeps the default size rather than leaving the clock without alarms.
    int count = static_cast<std::int16_t>(stored);
    if (count <= 0) count = kDefaultAlarmNumber;
    table.Allocate(count);
    // Every alarm's values come in one pass rather than a query each.
    QHash<QString, QList<RegValue>> records = r.SubKeyValues(kAlarmKey);
    const AlarmEntry base = StoredAlarmBase(table.Template);  // the same for every alarm
    AlarmRecordValues::Names names;
    for (int i = 0; i < count; ++i) {
        // Each record is let go once read, so that its memory holds the next.
        const QList<RegValue> values = records.take(AlarmKeyName(i + 1));
        const AlarmRecordValues rec(values, names);
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        e = base;
        ReadAlarmValues(rec, i, e);
        // A file and a repeat switch never stored are a new alarm's: the
        // desktop's alarm sound until stopped. A stored empty file stays empty.
        if (!rec[F::File]) e.File = table.NewAlarm.File;
        if (!rec[F::MovieDisp]) e.Repeat = table.NewAlarm.Repeat;
    }
    for (int i = 0; i < count; ++i) {
        AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (e.Next == 0) e.Next = NextRingTime(table, i, ctx);
    }
    if (r.ReadDword(kAlarmKey, QStringLiteral("WakeLead"), stored)) table.WakeLead = ClampWakeLead(stored);
}

bool WriteAlarmKey(Registry& r, const AlarmTable& table) {
    bool ok = r.CreateKey(kAlarmKey);
    ok &= r.WriteDword(kAlarmKey, QStringLiteral("AlarmVersion"), kAlarmVersion);
    ok &= r.WriteDword(kAlarmKey, QStringLiteral("AlarmNumber"), Dword(table.Count()));
    ok &= r.WriteDword(kAlarmKey, QStringLiteral("WakeLead"), Dword(table.WakeLead));
    // What every alarm's key holds, read in one pass rather than a look-up
    // for each. What differs is found first, for a large table in a few runs
    // at once, each on a thread of its own (the store is not touched there);
    // then it is written here, alarm by alarm in order.
    const QHash<QString, QList<RegValue>> held = r.SubKeyValues(kAlarmKey);
    const int count = table.Count();
    struct Change {
        QString key;
        QList<RegValue> values;
        bool exists = false;
    };
    std::vector<Change> changes(static_cast<std::size_t>(count));
    const auto diffRun = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const QString name = AlarmKeyName(i + 1);
            Change& c = changes[static_cast<std::size_t>(i)];
            c.key = kAlarmKey + u'\\' + name;
            const auto it = held.constFind(name);
            c.exists = it != held.cend();
            ChangedValueWriter w(r, c.key, c.exists ? *it : QList<RegValue>(), c.exists);
            WriteAlarmValues(w, table.entries[static_cast<std::size_t>(i)]);
            c.values = w.TakeChanged();
        }
    };
    // A block of alarms at a time, so that the memory of one block's changes
    // serves the next. While a block is written, what differs in the next
    // is found on other threads.
    constexpr int kAlarmsPerBlock = 2048, kAlarmsPerRun = 512;
    const auto startRun = [&](std::vector<std::future<void>>& runs, int from, int to) {
        try {
            runs.push_back(std::async(std::launch::async, diffRun, from, to));
        } catch (const std::system_error&) {
            diffRun(from, to);  // no thread to be had: here, then
        }
    };
    // Splits a block into runs; the first is done here when `here` is set.
    const auto diffBlock = [&](int block, bool here, std::vector<std::future<void>>& runs) {
        const int end = std::min(count, block + kAlarmsPerBlock);
        const int n = std::clamp((end - block) / kAlarmsPerRun, 1, 4);
        const int perRun = (end - block + n - 1) / n;
        for (int run = here ? 1 : 0; run < n; ++run) {
            const int from = block + run * perRun, to = std::min(end, block + (run + 1) * perRun);
            if (from < to) startRun(runs, from, to);
        }
        if (here) diffRun(block, std::min(end, block + perRun));
    };
    std::vector<std::future<void>> pending;
    if (count > 0) diffBlock(0, true, pending);
    for (int block = 0; block < count; block += kAlarmsPerBlock) {
        const int end = std::min(count, block + kAlarmsPerBlock);
        for (std::future<void>& run : pending) run.get();
        pending.clear();
        if (end < count) diffBlock(end, false, pending);
        for (int i = block; i < end; ++i) {
            Change& c = changes[static_cast<std::size_t>(i)];
            ok &= ChangedValueWriter::WriteChanged(r, c.key, c.exists, c.values);
            c = Change();  // let go once written
        }
    }
    return ok;
}

ScheduleContext LoadAlarmStoreBeforeTable(const AlarmLoadInputs& in, AlarmStoreData& data) {
    RegistryReadScope scope(in.registry);
    ReadZoneStore(in.registry, in.zoneTable, in.zones);
    const bool deferred = in.deferZoneTable &&
                          DeferSystemZones(in.systemZones, in.clock, in.adjustOffset, in.ZoneDisp, in.zoneTable, in.zones);
    if (!deferred) LoadSystemZones(in.systemZones, in.clock, in.adjustOffset, in.ZoneDisp, in.zoneTable);
    RefreshComputerBias(in.clock, in.zoneTable);
    if (!deferred) {
        ResolveZoneKeys(in.zoneTable, in.zones);
        UpdateZoneOffsets(in.zoneTable, in.clock, in.zones);
    }

    ScheduleContext ctx;
    ctx.ClockSeconds = in.computeClockSeconds ? in.computeClockSeconds() : in.clock.LocalSeconds() + in.adjustOffset;
    ctx.ComputerBias = in.zoneTable.ComputerBias;
    ctx.zones = &in.zones;
    ctx.random = in.random;
    ctx.holidays = in.holidays;

    // The desktop's sounds stand for values never stored; a stored value,
    // empty or not, is read over them.
    if (!in.sounds.bell.isEmpty()) data.signal.SignalWAV = in.sounds.bell;
    if (!in.sounds.complete.isEmpty()) data.signal.SignalWAV3 = in.sounds.complete;
    if (!in.sounds.alarm.isEmpty()) data.timer.TimerFile = in.sounds.alarm;
    data.table.NewAlarm = NewAlarmWithSound(data.table.Template, in.sounds.alarm);
    ReadSignalKey(in.registry, data.signal);
    ReadTimerKey(in.registry, data.timer);
    return ctx;
}

void LoadAlarmTable(Registry& registry, AlarmTable& table, const ScheduleContext& ctx) {
    RegistryReadScope scope(registry);
    ReadAlarmKey(registry, table, ctx);
    table.ClearPlayerSlots();
}

void LoadAlarmStore(const AlarmLoadInputs& in, AlarmStoreData& data) {
    // One read transaction for the whole load, whatever the number of alarms.
    RegistryReadScope scope(in.registry);
    const ScheduleContext ctx = LoadAlarmStoreBeforeTable(in, data);
    LoadAlarmTable(in.registry, data.table, ctx);
}

// The commit is called even after a refused write, so each BeginBatch has its partner. With
// `withAlarms` false the Alarm key is not touched.
bool SaveAlarmStore(Registry& r, const AlarmStoreData& data, bool withAlarms) {
    r.BeginBatch();
    bool ok = WriteSignalKey(r, data.signal);
    ok &= WriteTimerKey(r, data.timer);
    if (withAlarms) ok &= WriteAlarmKey(r, data.table);
    ok &= r.CommitBatch();
    return ok;
}

// `i` is the 0-based table index; one outside the table returns false before anything is written.
// Both halves go out together because neither means anything alone: 4294967296 is low 0 and high
// 1, and a new low half beside an old high one would be a different time.
bool WriteNextTime(Registry& r, const AlarmTable& table, int i) {
    if (i < 0 || i >= table.Count()) return false;
    const QString key = AlarmSubKey(i + 1);
    const std::int64_t next = table.entries[static_cast<std::size_t>(i)].Next;
    r.BeginBatch();
    bool ok = r.CreateKey(key);
    ok &= r.WriteDword(key, QStringLiteral("AlarmNext"), NextLow(next));
    ok &= r.WriteDword(key, QStringLiteral("AlarmNext2"), NextHigh(next));
    ok &= r.CommitBatch();
    return ok;
}

bool WriteSnoozeTime(Registry& r, const AlarmTable& table, int i) {
    if (i < 0 || i >= table.Count()) return false;
    const QString key = AlarmSubKey(i + 1);
    r.BeginBatch();
    bool ok = r.CreateKey(key);
    ok &= r.WriteDword(key, QStringLiteral("AlarmSnooze"), SnoozeDword(table.entries[static_cast<std::size_t>(i)].Snooze));
    ok &= r.CommitBatch();
    return ok;
}
