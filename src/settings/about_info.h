// The texts of the information page "情報": the duration and date-time
// texts, and the facts of the computer read from the kernel (its name and
// release, boot and up time, the processors' busy time).
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// "%d日と、%d時間%02d分%02d秒、" of a number of whole seconds.
QString DurationText(std::int64_t seconds);
// The date in the long Japanese form, a blank, the time with seconds.
QString DateTimeText(const QDateTime& t);

struct KernelFacts {
    QString name, release, machine;   // uname
};
KernelFacts ReadKernelFacts();
// "Linux 6.1.0-18-amd64, x86_64, 64bit," : the kernel row of the page.
QString KernelText(const KernelFacts& k, int pointerBits);

// Whole seconds since boot (/proc/uptime); nullopt when unreadable.
std::optional<std::int64_t> UpSeconds(const QString& uptimeFile = QStringLiteral("/proc/uptime"));
// The busy time of all processors divided by their number, in seconds, from
// the first line of /proc/stat (user, nice, system, irq, softirq, steal in
// clock ticks of `ticksPerSecond`); nullopt when unreadable.
std::optional<std::int64_t> CpuSeconds(const QString& statFile, int processors, long ticksPerSecond);
std::optional<std::int64_t> CpuSeconds();
