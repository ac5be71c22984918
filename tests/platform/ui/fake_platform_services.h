// Fakes of the sound, media, shell, session and screen-saver interfaces for
// unit tests: each records what it was asked to do and answers from plain
// fields the test sets. Header-only, Qt Core only, so logic tests of any
// subsystem can include it ("platform/ui/fake_platform_services.h").
#pragma once

#include "platform/gui/media_player.h"
#include "platform/gui/screen_saver.h"
#include "platform/gui/session.h"
#include "platform/gui/shell_open.h"
#include "platform/gui/sound_player.h"

#include <QFileInfo>
#include <QStringList>
#include <map>
#include <vector>

class FakeSoundPlayer : public SoundPlayer {
public:
    struct Call {
        QString file;
        bool waited = false;
        int limitMs = 0;
    };
    std::vector<Call> calls;      // every Play / PlayAndWait, in order
    bool playing = false;
    bool startResult = true;      // answer for a file that is not empty

    bool Play(const QString& file) override { return Record(file, false, 0); }
    bool PlayAndWait(const QString& file, int limitMs) override { return Record(file, true, limitMs); }
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }

    QStringList Files() const {
        QStringList out;
        for (const auto& c : calls) out << c.file;
        return out;
    }

private:
    bool Record(const QString& file, bool waited, int limitMs) {
        calls.push_back({file, waited, limitMs});
        playing = !file.isEmpty() && startResult && !waited;
        return !file.isEmpty() && startResult;
    }
};

class FakeMediaPlayer : public MediaPlayer {
public:
    struct Call {
        int slot;
        MediaPlayRequest request;
    };
    std::vector<Call> plays;        // every Play, in order
    std::vector<int> closes;        // every Close (CloseAll adds each closed slot)
    std::map<int, bool> active;     // slots holding a player
    std::map<int, bool> video;
    std::map<int, std::int64_t> length;
    std::vector<int> resumes;
    bool playResult = true;
    ModeListener modeListener;
    PositionListener positionListener;

    bool Play(int slot, const MediaPlayRequest& request) override {
        plays.push_back({slot, request});
        active[slot] = playResult && !request.file.isEmpty();
        return active[slot];
    }
    bool IsActive(int slot) const override {
        auto it = active.find(slot);
        return it != active.end() && it->second;
    }
    void Close(int slot) override {
        closes.push_back(slot);
        active[slot] = false;
    }
    void CloseAll() override {
        for (auto& [slot, on] : active)
            if (on) Close(slot);
    }
    bool AnyActive() const override {
        for (const auto& [slot, on] : active)
            if (on) return true;
        return false;
    }
    void Resume(int slot) override { resumes.push_back(slot); }
    std::int64_t LengthMs(int slot) const override {
        auto it = length.find(slot);
        return it == length.end() ? 0 : it->second;
    }
    bool HasVideo(int slot) const override {
        auto it = video.find(slot);
        return it != video.end() && it->second;
    }
    void SetModeListener(ModeListener l) override { modeListener = std::move(l); }
    void SetPositionListener(PositionListener l) override { positionListener = std::move(l); }

    // Plays the end of the slot's media as the real player reports it.
    void FinishPlayback(int slot) {
        active[slot] = false;
        if (modeListener) modeListener(slot, PlayerMode::Stopped);
    }
};

class FakeShell : public Shell {
public:
    std::vector<ShellOpenRequest> opens;
    bool result = true;
    bool Open(const ShellOpenRequest& request) override {
        opens.push_back(request);
        return result;
    }
};

class FakeSession : public Session {
public:
    std::map<PowerAction, bool> allowed{{PowerAction::Suspend, true},
                                        {PowerAction::PowerOff, true},
                                        {PowerAction::Reboot, true},
                                        {PowerAction::LogOff, true}};
    std::vector<PowerAction> runs;   // actions that ran (allowed ones only)
    QString logonName = QStringLiteral("tester");

    bool Can(PowerAction a) const override { return allowed.at(a); }
    bool Run(PowerAction a) override {
        if (!Can(a)) return false;
        runs.push_back(a);
        return true;
    }
    QString LogonName() const override { return logonName; }
};

class FakeScreenSaver : public ScreenSaver {
public:
    bool configured = true;
    bool running = false;
    int wakes = 0;     // Wake calls while running
    int starts = 0;
    int screenShows = 0;
    void ShowScreen() override { ++screenShows; }
    bool IsConfigured() const override { return configured; }
    bool IsRunning() const override { return running; }
    void Wake() override {
        if (!running) return;
        ++wakes;
        running = false;
    }
    bool Start() override {
        if (!configured) return false;
        ++starts;
        running = true;
        return true;
    }
};
