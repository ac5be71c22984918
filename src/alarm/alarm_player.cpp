#include "alarm/alarm_player.h"

#include "alarm/file_kind.h"

#include <QFileInfo>

#include <optional>

PlayOrOpenArgs AlarmPlayArgs(const AlarmEntry& e, int restart, int volume) {
    PlayOrOpenArgs a;
    a.file = e.File;
    a.videoSize = e.VideoSize;
    a.openWithApp = e.OpenWithApp;
    a.param = e.Param;
    a.windowState = e.WindowState;
    a.restart = restart;
    a.volume = volume;
    return a;
}

PlayOrOpenArgs TimerPlayArgs(const TimerValues& t, int restart, int volume) {
    PlayOrOpenArgs a;
    a.file = t.TimerFile;
    a.videoSize = t.TimerVideoSize;
    a.openWithApp = t.TimerOpenWithApp;
    a.param = t.TimerParam;
    a.windowState = t.TimerDo;
    a.restart = restart;
    a.volume = volume;
    return a;
}

int PlayOrOpen(MediaPlayer& media, Shell& shell, int slot, const PlayOrOpenArgs& args, QString* failure) {
    if (failure) failure->clear();
    const QString trimmed = args.file.trimmed();
    // A missing file is named as the reason, whatever the player says.
    const bool missing =
        !trimmed.isEmpty() && !HasUrlScheme(trimmed) && QFileInfo(trimmed).isAbsolute() && !QFileInfo::exists(trimmed);
    const auto fail = [failure, missing](const QString& reason) {
        if (failure) *failure = missing ? QStringLiteral("ファイルが見つかりません。") : reason;
    };
    const int code = FileKind(args.file);
    const int found = FileCategory(code);
    int category = found;
    if (args.openWithApp != 0 && ((found >= 1 && found <= 3) || found == 5 || found == 6)) category = 5;

    if (category >= 1 && category <= 3) {
        if (args.restart == 1 && media.IsActive(slot)) media.Close(slot);
        if (media.IsActive(slot)) {
            // A second play of the same owner stops the first (the test buttons toggle).
            media.Close(slot);
            return category;
        }
        MediaPlayRequest request;
        request.file = args.file;
        request.volume = args.volume;
        request.videoZoomPercent = VideoZoomPercent(args.videoSize);
        request.clockX = args.clockX;
        request.clockY = args.clockY;
        // A file that cannot play leaves the slot empty.
        if (!media.Play(slot, request)) fail(QStringLiteral("このファイルは再生できません（形式に対応していないか、音声の出力先がありません）。"));
        return category;
    }

    // A document, or a web address, that no name rule knows is opened by the
    // desktop like any other file; only a name that is neither on the disk
    // nor an address is left alone.
    if (category == 6) {
        const QFileInfo info(args.file);
        if (!HasUrlScheme(args.file) && !info.isFile()) {
            if (!trimmed.isEmpty()) fail(QStringLiteral("ファイルが見つかりません。"));
            return 0;
        }
    }

    if (category == 4 || category == 5 || category == 6 || category == -1) {
        ShellOpenRequest request;
        request.file = args.file;
        const int slash = args.file.lastIndexOf(u'/');
        if (slash >= 0 && !HasUrlScheme(args.file)) request.directory = args.file.left(slash + 1);
        if (!args.param.isEmpty() && found != 4 && found != -1) request.verb = args.param;
        if (found == 4) request.parameters = args.param;
        request.windowState = args.windowState >= 0 && args.windowState <= 3
                                  ? static_cast<ShellWindowState>(args.windowState)
                                  : ShellWindowState::Normal;
        if (!shell.Open(request)) {
            const QString why = shell.LastFailure();
            fail(why.isEmpty() ? QStringLiteral("開くことができませんでした。") : why);
        }
        return category;
    }
    return 0;
}

namespace {

// The end of an owner's playback: a repeating owner's file starts again from
// the start, at full volume and with its video at the clock; any other owner's
// player is closed.
void PlayAgainOrClose(MediaPlayer& media, Shell& shell, int slot, std::optional<PlayOrOpenArgs> again,
                      const PlayerOwners& owners) {
    if (again) {
        again->clockX = owners.clockX;
        again->clockY = owners.clockY;
        PlayOrOpen(media, shell, slot, *again);
    } else if (media.IsActive(slot)) {
        media.Close(slot);
    }
}

}  // namespace

void OnPlayerMode(MediaPlayer& media, Shell& shell, int slot, PlayerMode mode, const PlayerOwners& owners) {
    if (mode == PlayerMode::Seeking) {
        media.Resume(slot);
        return;
    }
    if (mode != PlayerMode::Stopped) return;

    if (slot >= 0) {
        const AlarmTable* table = owners.alarms;
        std::optional<PlayOrOpenArgs> again;
        if (table && slot < table->Count() && table->entries[static_cast<std::size_t>(slot)].Repeat)
            again = AlarmPlayArgs(table->entries[static_cast<std::size_t>(slot)], 1, 1000);
        PlayAgainOrClose(media, shell, slot, again, owners);
    } else if (slot == MediaPlayer::TimerSlot) {
        std::optional<PlayOrOpenArgs> again;
        if (owners.timer && owners.timer->TimerRepeat) again = TimerPlayArgs(*owners.timer, 1, 1000);
        PlayAgainOrClose(media, shell, slot, again, owners);
    } else if (slot == MediaPlayer::SpareSlot) {
        media.Close(slot);
    } else if (slot == MediaPlayer::TestSlot) {
        media.Close(slot);
        if (owners.testPlayEnded) owners.testPlayEnded();
    }
}

void StopAllPlayers(MediaPlayer& media) { media.CloseAll(); }
