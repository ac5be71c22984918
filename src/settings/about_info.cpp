/*
 * Turns durations, dates and kernel data into display text and whole numbers. The /proc readers
 * parse only the first line of their file and give nullopt for a malformed field, so a caller can
 * tell a failed reading from zero. Their paths are parameters, so other files can stand in for the
 * kernel's.
 */
#include "settings/about_info.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QThread>
#include <sys/utsname.h>
#include <unistd.h>

QString DurationText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t days = seconds / 86400;
    // Example: 93784 seconds give 1 day, 2 hours, 03 minutes, 04 seconds. Only minutes and seconds
    // are padded.
    const int h = int(seconds / 3600 % 24), m = int(seconds / 60 % 60), s = int(seconds % 60);
    return QStringLiteral("%1日と、%2時間%3分%4秒、")
        .arg(days)
        .arg(h)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .left(254);
}

QString DateTimeText(const QDateTime& t) {
    // A fixed locale keeps the date Japanese whatever the user's locale is.
    static const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    return japanese.toString(t.date(), QLocale::LongFormat).left(39) + u' ' +
           t.time().toString(QStringLiteral("H:mm:ss")).left(39);
}

KernelFacts ReadKernelFacts() {
    utsname u{};
    if (uname(&u) != 0) return {};
    return {QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release), QString::fromLocal8Bit(u.machine)};
}

QString KernelText(const KernelFacts& k, int pointerBits) {
    return QStringLiteral("%1 %2, %3, %4,")
        .arg(k.name, k.release, k.machine, pointerBits >= 64 ? QStringLiteral("64bit") : QStringLiteral("32bit"));
}

std::optional<std::int64_t> UpSeconds(const QString& uptimeFile) {
    QFile f(uptimeFile);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    bool ok = false;
    // The line's first number is the up time; its fraction is dropped, so 12345.67 gives 12345.
    const double up = QString::fromLatin1(f.readLine()).section(u' ', 0, 0).toDouble(&ok);
    if (!ok || up < 0) return std::nullopt;
    return std::int64_t(up);
}

std::optional<std::int64_t> CpuSeconds(const QString& statFile, int processors, long ticksPerSecond) {
    QFile f(statFile);
    if (!f.open(QIODevice::ReadOnly) || processors <= 0 || ticksPerSecond <= 0) return std::nullopt;
    // simplified() folds the run of blanks after "cpu", which would otherwise split into an empty
    // field and shift the indexes below.
    const QStringList fields = QString::fromLatin1(f.readLine()).simplified().split(u' ');
    if (fields.size() < 9 || fields[0] != QLatin1String("cpu")) return std::nullopt;
    // user nice system idle iowait irq softirq steal: everything but idle and iowait.
    std::int64_t busy = 0;
    for (int i : {1, 2, 3, 6, 7, 8}) {
        bool ok = false;
        busy += fields[i].toLongLong(&ok);
        if (!ok) return std::nullopt;
    }
    // Example: 80000 busy ticks at 100 per second on 4 processors give 200 seconds.
    return busy / ticksPerSecond / processors;
}

std::optional<std::int64_t> CpuSeconds() {
    // sysconf() returns -1 on failure, which the check on ticksPerSecond turns into nullopt.
    return CpuSeconds(QStringLiteral("/proc/stat"), QThread::idealThreadCount(), sysconf(_SC_CLK_TCK));
}
