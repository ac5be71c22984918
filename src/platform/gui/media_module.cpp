// Finding, loading and checking the media module.
#include "platform/gui/media_module.h"

#include "platform/gui/media_module_abi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

#ifndef MARVOLIN_MEDIA_MODULE_SUBDIR
#error "MARVOLIN_MEDIA_MODULE_SUBDIR must name the installed module folder relative to the program's"
#endif

#ifndef MARVOLIN_MEDIA_MODULE_INSTALLED
#error "MARVOLIN_MEDIA_MODULE_INSTALLED must name the installed module folder"
#endif

QStringList MediaModuleFolders(const QString& programFolder) {
    const QDir dir(programFolder);
    QStringList folders{dir.absolutePath(), QStringLiteral(MARVOLIN_MEDIA_MODULE_INSTALLED)};
    // Only a program in an installed bin folder looks beside it: a build
    // folder's parent may be a folder every user can write.
    const QString bin = QStringLiteral(MARVOLIN_INSTALL_BINDIR);
    const QString own = dir.absolutePath();
    if (bin.startsWith(u'/') ? own == QDir::cleanPath(bin) : own.endsWith(u'/' + QDir::cleanPath(bin))) {
        const QString relative = QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(MARVOLIN_MEDIA_MODULE_SUBDIR)));
        if (!folders.contains(relative)) folders << relative;
    }
    return folders;
}

MediaModule::MediaModule(QStringList folders, Report report, QByteArray buildId)
    : folders_(std::move(folders)), report_(std::move(report)), buildId_(std::move(buildId)) {
    if (!report_)
        report_ = [](const QString& message) { std::fprintf(stderr, "%s\n", qUtf8Printable(message)); };
}

MediaModule& MediaModule::Program() {
    static MediaModule module(MediaModuleFolders(QCoreApplication::applicationDirPath()));
    return module;
}

bool MediaModule::Load() {
    if (state_ == State::NotTried) {
        const QString refusal = Refusal();
        state_ = refusal.isEmpty() ? State::Loaded : State::Refused;
        if (!refusal.isEmpty())
            report_(QStringLiteral("marvolin: the media module %1; sounds and videos will not play").arg(refusal));
    }
    return state_ == State::Loaded;
}

// Loads the first module file found; empty when it can be used, otherwise
// what is wrong with it.
QString MediaModule::Refusal() {
    QString path;
    for (const QString& folder : folders_) {
        const QString candidate = QDir(folder).filePath(QLatin1String(media_module::kFileName));
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty())
        return QStringLiteral("%1 was not found in %2")
            .arg(QLatin1String(media_module::kFileName), folders_.join(QStringLiteral(", ")));

    const ModuleFile file = OpenModuleFile(path, buildId_);
    if (file.fd < 0) return file.refusal;
    // Loaded from the descriptor that was checked, so that what is mapped is
    // the file that passed. Every symbol now, so that a broken module is
    // refused here rather than failing in the middle of a play; and never
    // unloaded, not even at exit, while players it made may still be deleted.
    // The descriptor stays open: the loader knows a library by the name it
    // was loaded under, and a number used again would name this one.
    const QByteArray byDescriptor = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(file.fd);
    library_ = dlopen(byDescriptor.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    const char* error = library_ ? nullptr : dlerror();
    if (!library_) close(file.fd);
    if (!library_) return QStringLiteral("%1 cannot be loaded (%2)").arg(path, QString::fromLocal8Bit(error ? error : "?"));
    const auto version = reinterpret_cast<media_module::VersionFunction>(dlsym(library_, media_module::kVersionEntry));
    const auto makeMediaPlayer =
        reinterpret_cast<media_module::MakeMediaPlayerFunction>(dlsym(library_, media_module::kMakeMediaPlayerEntry));
    const auto makeSoundPlayer =
        reinterpret_cast<media_module::MakeSoundPlayerFunction>(dlsym(library_, media_module::kMakeSoundPlayerEntry));
    if (!version || !makeMediaPlayer || !makeSoundPlayer)
        return QStringLiteral("%1 lacks the entry points of a media module").arg(path);
    const QLatin1String found(version());
    if (found != QLatin1String(media_module::kVersion))
        return QStringLiteral("%1 is of version %2, but the program is of version %3")
            .arg(path, found, QLatin1String(media_module::kVersion));
    makeMediaPlayer_ = makeMediaPlayer;
    makeSoundPlayer_ = makeSoundPlayer;
    return {};
}

std::unique_ptr<MediaPlayer> MediaModule::MakeMediaPlayer() {
    if (!Load()) return nullptr;
    return std::unique_ptr<MediaPlayer>(makeMediaPlayer_());
}

std::unique_ptr<SoundPlayer> MediaModule::MakeSoundPlayer() {
    if (!Load()) return nullptr;
    return std::unique_ptr<SoundPlayer>(makeSoundPlayer_());
}
