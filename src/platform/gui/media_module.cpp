// Finding, loading and checking the media module.
#include "platform/gui/media_module.h"

#include "platform/gui/media_module_abi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#ifndef MARVOLIN_MEDIA_MODULE_SUBDIR
#error "MARVOLIN_MEDIA_MODULE_SUBDIR must name the installed module folder relative to the program's"
#endif

QStringList MediaModuleFolders(const QString& programFolder) {
    const QDir dir(programFolder);
    return {dir.absolutePath(), QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(MARVOLIN_MEDIA_MODULE_SUBDIR)))};
}

MediaModule::MediaModule(QStringList folders, Report report)
    : folders_(std::move(folders)), report_(std::move(report)) {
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

    library_.setFileName(path);
    // Every symbol now, so that a broken module is refused here rather than
    // failing in the middle of a play; and no unloading, not even at exit,
    // while players it made may still be deleted.
    library_.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (!library_.load()) return QStringLiteral("%1 cannot be loaded (%2)").arg(path, library_.errorString());
    const auto version = reinterpret_cast<media_module::VersionFunction>(library_.resolve(media_module::kVersionEntry));
    const auto makeMediaPlayer =
        reinterpret_cast<media_module::MakeMediaPlayerFunction>(library_.resolve(media_module::kMakeMediaPlayerEntry));
    const auto makeSoundPlayer =
        reinterpret_cast<media_module::MakeSoundPlayerFunction>(library_.resolve(media_module::kMakeSoundPlayerEntry));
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
