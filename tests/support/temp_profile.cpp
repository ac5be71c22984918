/*
 * Creates a uniquely named folder under the system's temporary path and writes test files into it;
 * the source folder comes from the environment and is empty when unset.
 */
#include "support/temp_profile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

TempProfile::TempProfile() : dir_(QDir::tempPath() + "/marvolin-test-XXXXXX") {}

QString TempProfile::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open is passed over, so the path is returned even when no file was written.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    return path;
}

QString SourceDir() {
    const QByteArray env = qgetenv("MARVOLIN_SOURCE_DIR");
    return env.isEmpty() ? QString() : QString::fromLocal8Bit(env);
}
