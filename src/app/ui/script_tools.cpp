/*
 * Carries out the alarm and countdown requests of the command line, either through a running clock
 * or on the store. The alarm tools take the profile lock first: if another process holds it, the
 * change goes over the session bus, otherwise the lock stays held while the store is written. The
 * countdown tools work the other way round, sending their request first and trying the lock only
 * when no clock took it. Problems found here are printed through Fail and become exit status 1.
 */
#include "app/ui/script_tools.h"

#include "alarm/alarm_tools.h"
#include "app/timer_tools.h"
#include "app/ui/clock_bus_types.h"
#include "platform/profile_lock.h"
#include "platform/single_instance.h"
#include "timer/timer_duration.h"
#include "timer/timer_text.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

// Resolves symbolic links, so that two spellings of one folder compare equal. canonicalFilePath is
// empty for a path that does not exist; such a path is only tidied, "/a/b/../c" becoming "/a/c".
QString SameFolderForm(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// Calls a method of the profile's running clock on the session bus. The
// clock is never started by the call, and it must be the clock of this
// profile: the bus name belongs to one clock of the session.
std::optional<QDBusMessage> CallClock(const ToolContext& ctx, const QString& method, const QVariantList& args,
                                      QString& problem) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        problem = QStringLiteral("a clock of this profile is running, but there is no session bus to reach it");
        return std::nullopt;
    }
    // The alarm records travel as a custom type, which must be registered before a reply holding
    // them can be converted.
    RegisterClockBusTypes();
    const auto call = [&bus](const QString& name, const QVariantList& arguments) {
        QDBusMessage m = QDBusMessage::createMethodCall(QString::fromLatin1(kClockBusName), QString::fromLatin1(kClockBusPath),
                                                        QString::fromLatin1(kClockBusInterface), name);
        m.setArguments(arguments);
        m.setAutoStartService(false);
        // Blocks the tool until the clock replies, for at most 30 seconds; a timeout comes back as
        // an error message, not as a reply.
        return bus.call(m, QDBus::Block, 30000);
    };
    // Asked before every request, so a change is never sent to a clock that names another folder.
    // A tool that makes two requests makes this check twice.
    const QDBusMessage folder = call(QStringLiteral("ProfileFolder"), {});
    if (folder.type() != QDBusMessage::ReplyMessage) {
        problem = QStringLiteral("a clock of this profile is running, but it does not answer on the session bus (%1)")
                      .arg(folder.errorMessage());
        return std::nullopt;
    }
    const QString theirs = folder.arguments().value(0).toString();
    if (SameFolderForm(theirs) != SameFolderForm(ctx.profileDir)) {
        problem = QStringLiteral("a clock of this profile is running, but the session bus name %1 belongs to the "
                                 "clock of the profile %2")
                      .arg(QString::fromLatin1(kClockBusName), theirs);
        return std::nullopt;
    }
    const QDBusMessage reply = call(method, args);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        problem = reply.errorMessage();
        return std::nullopt;
    }
    return reply;
}

// Fetches the whole list and searches it by alarm number, not by position. An empty result leaves
// the reason in `problem`, whether the call failed or the number is not in the list.
std::optional<AlarmScriptRecord> ClockRecord(const ToolContext& ctx, std::uint32_t number, QString& problem) {
    const auto reply = CallClock(ctx, QStringLiteral("ListAlarms"), {}, problem);
    if (!reply) return std::nullopt;
    const auto records = qdbus_cast<QList<AlarmScriptRecord>>(reply->arguments().value(0));
    for (const AlarmScriptRecord& r : records)
        if (r.number == number) return r;
    problem = QStringLiteral("the running clock has no alarm %1").arg(number);
    return std::nullopt;
}

int Fail(ToolContext& ctx, const QString& option, const QString& problem) {
    ctx.err << "marvolin: " << option << ": " << problem << "\n";
    return 1;
}

// The fields of --add-alarm TIME and its options.
std::optional<QVariantMap> AddAlarmFields(ToolContext& ctx) {
    QVariantMap f;
    f.insert(QStringLiteral("time"), ctx.args.value(0));
    const auto& o = ctx.options;
    // Only options that were given enter the map, so the receiver can tell a missing one from an
    // empty one. Their texts go on unparsed.
    for (const char* name : {"repeat", "days", "message"})
        if (o.contains(QLatin1String(name))) f.insert(QLatin1String(name), o.value(QLatin1String(name)));
    if (o.contains(QStringLiteral("sound"))) {
        QString file = o.value(QStringLiteral("sound"));
        // An address with "://" is passed on as it stands. Anything else must be an existing file
        // and is made absolute, since the running clock may have another working directory:
        // "bell.wav" given in /home/u becomes /home/u/bell.wav.
        if (!file.contains(QStringLiteral("://"))) {
            const QFileInfo info(file);
            if (!info.exists()) {
                Fail(ctx, QStringLiteral("--sound"), QStringLiteral("there is no file %1").arg(file));
                return std::nullopt;
            }
            file = info.absoluteFilePath();
        }
        f.insert(QStringLiteral("file"), file);
    }
    if (o.contains(QStringLiteral("group"))) {
        bool ok = false;
        const int group = o.value(QStringLiteral("group")).toInt(&ok);
        if (!ok) {
            Fail(ctx, QStringLiteral("--group"), QStringLiteral("\"%1\" is not a number from 1 to 10").arg(o.value(QStringLiteral("group"))));
            return std::nullopt;
        }
        f.insert(QStringLiteral("group"), group);
    }
    if (o.contains(QStringLiteral("wake"))) f.insert(QStringLiteral("wake"), true);
    return f;
}

// Whether a clock of the profile runs. When none does, the lock is held in
// `lock` while the tool writes the store, so that no clock starts meanwhile.
bool ClockRuns(const ToolContext& ctx, std::optional<ProfileLock>& lock) {
    QDir().mkpath(ctx.profileDir);
    // The lock is built in the caller's variable, so it lasts until the caller returns, past its
    // write to the store. Making it local here would release it too early.
    lock.emplace(ctx.profileDir);
    return lock->state() == ProfileLock::State::HeldByOther;
}

}  // namespace

int RunAddAlarmTool(ToolContext& ctx) {
    // The fields are checked before the lock is tried, so a bad option ends the tool without
    // touching the profile.
    const std::optional<QVariantMap> fields = AddAlarmFields(ctx);
    if (!fields) return 1;
    std::optional<ProfileLock> lock;
    if (!ClockRuns(ctx, lock)) return AddAlarmToStore(ctx, *fields);
    QString problem;
    const auto reply = CallClock(ctx, QStringLiteral("AddAlarm"), {*fields}, problem);
    if (!reply) return Fail(ctx, QStringLiteral("--add-alarm"), problem);
    const std::uint32_t number = reply->arguments().value(0).toUInt();
    // The new alarm is read back by the number the clock returned, so the printed line shows what
    // the clock holds rather than what was typed.
    const auto record = ClockRecord(ctx, number, problem);
    if (!record) return Fail(ctx, QStringLiteral("--add-alarm"), problem);
    ctx.out << AlarmLine(*record, QStringLiteral("added by the running clock")) << "\n";
    return 0;
}

int RunRemoveAlarmTool(ToolContext& ctx) {
    bool ok = false;
    const qlonglong number = ctx.args.value(0).toLongLong(&ok);
    // Text that is not a number fails through `ok`; 0 and negative numbers are refused as well,
    // before the lock is tried.
    if (!ok || number < 1)
        return Fail(ctx, QStringLiteral("--remove-alarm"), QStringLiteral("\"%1\" is not an alarm number").arg(ctx.args.value(0)));
    std::optional<ProfileLock> lock;
    if (!ClockRuns(ctx, lock)) return RemoveAlarmFromStore(ctx, number);
    QString problem;
    // Read before the removal, because the description printed at the end can no longer be fetched
    // once the alarm is gone. An unknown number also ends here with its own message.
    const auto record = ClockRecord(ctx, static_cast<std::uint32_t>(number), problem);
    if (!record) return Fail(ctx, QStringLiteral("--remove-alarm"), problem);
    if (!CallClock(ctx, QStringLiteral("RemoveAlarm"), {QVariant::fromValue(static_cast<uint>(number))}, problem))
        return Fail(ctx, QStringLiteral("--remove-alarm"), problem);
    ctx.out << QStringLiteral("alarm %1 (%2) removed by the running clock").arg(number).arg(record->description.trimmed())
            << "\n";
    return 0;
}

namespace {

// The countdown request of "/wMesTimer": handed to the running clock, which
// asks before it replaces or stops a running countdown; else stored.
int TimerRequestTool(ToolContext& ctx, const QString& option, std::int64_t seconds, int unitFlag) {
    InstanceRequest request;
    request.kind = InstanceRequest::Timer;
    request.unitFlag = unitFlag;
    request.value = seconds;
    // Sent and NotTaken both end the tool; only NoClock goes on to the store.
    switch (SingleInstance(ctx.profileDir).SendToRunning(request)) {
    case SingleInstance::Delivery::Sent:
        // Zero seconds is the stop request, so it has no length to print.
        if (seconds > 0)
            ctx.out << "timer " << FormatTimerLength(unitFlag, seconds) << " handed to the running clock\n";
        else
            ctx.out << "timer stop handed to the running clock\n";
        return 0;
    case SingleInstance::Delivery::NotTaken:
        return Fail(ctx, option, QStringLiteral("a clock of this profile is running but did not take the request"));
    case SingleInstance::Delivery::NoClock: break;
    }
    // No answer to the request does not prove that no clock runs. The lock decides: if another
    // process holds it, the store is left alone, otherwise it is kept until StoreTimerRequest
    // returns.
    std::optional<ProfileLock> lock;
    if (ClockRuns(ctx, lock))
        return Fail(ctx, option, QStringLiteral("a clock of this profile is running but does not answer"));
    return StoreTimerRequest(ctx, seconds, unitFlag);
}

}  // namespace

int RunTimerTool(ToolContext& ctx) {
    QString problem;
    // The parser explains a refused text in `problem`, and nothing is sent or stored in that case.
    const std::optional<TimerDuration> d = ParseTimerDuration(ctx.args.value(0), &problem);
    if (!d) return Fail(ctx, QStringLiteral("--timer"), problem);
    return TimerRequestTool(ctx, QStringLiteral("--timer"), d->seconds, d->unitFlag);
}

// Shares the path of --timer; the length of 0 is what makes it a stop.
int RunTimerStopTool(ToolContext& ctx) { return TimerRequestTool(ctx, QStringLiteral("--timer-stop"), 0, 0x20); }
