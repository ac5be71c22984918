/*
 * Picks a way to wake the computer from sleep at a given moment and hands it back as a WakeAlarm.
 * MakeWakeAlarm tries a timerfd held by this process, then an installed helper process that takes
 * commands on its standard input, and otherwise returns an object that refuses to arm and keeps
 * the reason as text. Arm takes UTC seconds since the epoch, which RealTimeOfLocal derives from a
 * local time; zero or less disarms. The wake lasts no longer than the object that armed it.
 */
#include "platform/wake_alarm.h"

#include "platform/civil_time.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimeZone>

#include <cerrno>
#include <sys/timerfd.h>
#include <unistd.h>

#ifndef MARVOLIN_WAKE_HELPER_SUBDIR
#error "MARVOLIN_WAKE_HELPER_SUBDIR must name the installed helper folder relative to the program's"
#endif

namespace {

const QString kHelperName = QStringLiteral("marvolin-wake");
// Applies separately to the start and to each wait for output, so the constructor can block for
// longer than this in total.
constexpr int kHelperStartMs = 3000;

// These errors mean that the machine or kernel offers no such clock, which a helper could not
// change either. A missing right gives EPERM and is not among them.
bool NoWakeClock(int error) { return error == EINVAL || error == EOPNOTSUPP || error == ENODEV; }

QString NoWakeClockReason() {
    return QStringLiteral("このコンピューターにはスリープ中に時刻で起こす時計（RTC のアラーム）がありません");
}

class OwnTimer final : public WakeAlarm {
public:
    explicit OwnTimer(int fd) : fd_(fd) {}
    ~OwnTimer() override { close(fd_); }
    Way way() const override { return Way::Timerfd; }
    QString cannotReason() const override { return {}; }
    bool Arm(std::int64_t utcSeconds) override {
        // A zero it_value disarms a timerfd, so Arm(0) and Arm(-5) both cancel the wake. On
        // failure armed_ keeps the last accepted time.
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(utcSeconds > 0 ? utcSeconds : 0);
        if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr) != 0) return false;
        armed_ = utcSeconds > 0 ? utcSeconds : 0;
        return true;
    }
    std::int64_t armed() const override { return armed_; }

private:
    int fd_;
    std::int64_t armed_ = 0;
};

// Stands in when no way works, so callers always get an object and never a null pointer.
class Cannot final : public WakeAlarm {
public:
    explicit Cannot(QString reason) : reason_(std::move(reason)) {}
    Way way() const override { return Way::Cannot; }
    QString cannotReason() const override { return reason_; }
    bool Arm(std::int64_t) override { return false; }
    std::int64_t armed() const override { return 0; }

private:
    QString reason_;
};

// The helper process, told one line per wake. Its answers are read and
// dropped as they come; the first line says whether it holds a timer.
class Helper final : public WakeAlarm {
public:
    explicit Helper(const QString& path) : path_(path) {
        process_.setProgram(path);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QIODevice::ReadWrite);
        if (!process_.waitForStarted(kHelperStartMs)) {
            reason_ = QStringLiteral("%1 を起動できません（%2）").arg(path, process_.errorString());
            return;
        }
        QByteArray first;
        while (!first.contains('\n') && process_.waitForReadyRead(kHelperStartMs)) first += process_.readAll();
        first = first.left(first.indexOf('\n')).trimmed();
        if (first == "ready") {
            ready_ = true;
            // Keeps later answers from piling up in the process's buffer; it runs from the event
            // loop.
            QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_, [this] { process_.readAll(); });
            return;
        }
        // "cannot: no CAP_WAKE_ALARM" loses its 8-character prefix here and matches the first case
        // below.
        const QByteArray why = first.startsWith("cannot: ") ? first.mid(8) : first;
        if (why == "no CAP_WAKE_ALARM")
            reason_ = QStringLiteral("時計にも %1 にも CAP_WAKE_ALARM がありません（「sudo setcap cap_wake_alarm+ep %1」で付けると起こせます）")
                          .arg(path);
        else if (why.startsWith("no wake-up clock"))
            reason_ = NoWakeClockReason();
        else
            reason_ = QStringLiteral("%1 がタイマーを作れません（%2）")
                          .arg(path, why.isEmpty() ? QStringLiteral("応答なし") : QString::fromUtf8(why));
        Stop();
    }
    ~Helper() override { Stop(); }

    bool Usable() const { return ready_; }
    QString Reason() const { return reason_; }

    Way way() const override { return ready_ ? Way::Helper : Way::Cannot; }
    QString cannotReason() const override { return reason_; }
    bool Arm(std::int64_t utcSeconds) override {
        // Nothing restarts a helper that has ended: from here on way() reports Cannot, with this
        // reason.
        if (!ready_ || process_.state() != QProcess::Running) {
            ready_ = false;
            reason_ = QStringLiteral("%1 が終了しました").arg(path_);
            return false;
        }
        // Arm(1700000000) sends "arm 1700000000", Arm(0) sends "disarm". armed_ then records what
        // was sent, not an answer from the helper.
        const QByteArray line = utcSeconds > 0 ? "arm " + QByteArray::number(utcSeconds) + "\n" : QByteArray("disarm\n");
        if (process_.write(line) != line.size()) return false;
        process_.waitForBytesWritten(1000);
        armed_ = utcSeconds > 0 ? utcSeconds : 0;
        return true;
    }
    std::int64_t armed() const override { return armed_; }

private:
    // Runs after a failed handshake and again on destruction, where the second call finds the
    // process gone and returns at once.
    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        // The helper ends when its input closes.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(1000)) {
            process_.kill();
            process_.waitForFinished(1000);
        }
    }
    QString path_;
    QProcess process_;
    bool ready_ = false;
    QString reason_;
    std::int64_t armed_ = 0;
};

}  // namespace

// The order is the search order: beside the program first, then the installed helper folder.
QStringList WakeHelperPlaces(const QString& programDir) {
    const QDir dir(programDir);
    return {dir.absoluteFilePath(kHelperName),
            QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(MARVOLIN_WAKE_HELPER_SUBDIR "/") + kHelperName))};
}

std::unique_ptr<WakeAlarm> MakeWakeAlarm(const QString& programDir) {
    const int fd = timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC | TFD_NONBLOCK);
    if (fd >= 0) return std::make_unique<OwnTimer>(fd);
    if (NoWakeClock(errno)) return std::make_unique<Cannot>(NoWakeClockReason());
    for (const QString& place : WakeHelperPlaces(programDir)) {
        const QFileInfo info(place);
        if (!info.isFile() || !info.isExecutable()) continue;
        auto helper = std::make_unique<Helper>(info.absoluteFilePath());
        // The first executable found settles the matter, so the user reads why that helper failed
        // rather than that none was found.
        if (helper->Usable()) return helper;
        return std::make_unique<Cannot>(helper->Reason());
    }
    return std::make_unique<Cannot>(
        QStringLiteral("時計に CAP_WAKE_ALARM がなく、%1 も見つかりません（パッケージから入れると %1 に cap_wake_alarm が付きます）")
            .arg(kHelperName));
}

QString WakeWayText(const WakeAlarm& wake) {
    switch (wake.way()) {
    case WakeAlarm::Way::Timerfd: return QStringLiteral("timerfd");
    case WakeAlarm::Way::Helper: return QStringLiteral("helper");
    case WakeAlarm::Way::Cannot: break;
    }
    return QStringLiteral("cannot: ") + wake.cannotReason();
}

// Adds the real distance between the two local times to the computer's present time. With clocks
// going forward an hour overnight, 23:00 to 07:00 is 7 hours, so 25200 seconds are added, not
// 28800.
std::int64_t RealTimeOfLocal(std::int64_t localSeconds, std::int64_t nowLocalSeconds) {
    const auto utcOf = [](std::int64_t local) {
        const civil::SystemTime t = civil::FromSeconds(local);
        const QDateTime d(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond),
                          QTimeZone::systemTimeZone());
        return d.isValid() ? d.toSecsSinceEpoch() : local;
    };
    return QDateTime::currentSecsSinceEpoch() + (utcOf(localSeconds) - utcOf(nowLocalSeconds));
}
