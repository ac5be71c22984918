// Recording stand-ins for the media player, the desktop opener and the
// session, for the tests of the alarm check and its actions.
#pragma once

#include "platform/gui/media_player.h"
#include "platform/gui/session.h"
#include "platform/gui/shell_open.h"

#include <map>
#include <vector>

// A slot stays active after a successful Play until a test or the tested code closes it; no sound
// ends by itself.
class FakeMediaPlayer : public MediaPlayer {
public:
    struct PlayCall {
        int slot;
        MediaPlayRequest request;
    };
    std::vector<PlayCall> plays;
    std::vector<int> closes;
    std::map<int, bool> active;
    // When false, Play still records the request but leaves the slot inactive, even if it was
    // active before.
    bool playSucceeds = true;

    bool Play(int slot, const MediaPlayRequest& r) override {
        plays.push_back({slot, r});
        active[slot] = playSucceeds;
        return playSucceeds;
    }
    bool IsActive(int slot) const override {
        // Looks the slot up with find, because operator[] would insert an entry and can't be used
        // in a const method.
        auto it = active.find(slot);
        return it != active.end() && it->second;
    }
    void Close(int slot) override {
        closes.push_back(slot);
        active[slot] = false;
    }
    void CloseAll() override {
        for (auto& [slot, on] : active) on = false;
        // Closing everything leaves one 999 in the list instead of an entry for each slot, so
        // tests can tell it from single closes.
        closes.push_back(999);
    }
    bool AnyActive() const override {
        for (const auto& [slot, on] : active)
            if (on) return true;
        return false;
    }
    // Only noted: resuming doesn't make a slot active.
    void Resume(int slot) override { resumed.push_back(slot); }
    std::int64_t LengthMs(int) const override { return 0; }
    bool HasVideo(int) const override { return false; }
    void SetModeListener(ModeListener) override {}
    void SetPositionListener(PositionListener) override {}
    std::vector<int> resumed;
};

class FakeShell : public Shell {
public:
    std::vector<ShellOpenRequest> opened;
    QString failure;  // non-empty: every Open fails with this reason
    // The request is recorded before the outcome is decided, so failed opens appear in the list
    // too.
    bool Open(const ShellOpenRequest& r) override {
        opened.push_back(r);
        return failure.isEmpty();
    }
    QString LastFailure() const override { return failure; }
};

class FakeSession : public Session {
public:
    bool allowed = true;
    std::vector<PowerAction> runs;
    // One switch answers for every action. Run doesn't consult it, so an action that is run while
    // not allowed is still recorded and reported as done.
    bool Can(PowerAction) const override { return allowed; }
    bool Run(PowerAction a) override {
        runs.push_back(a);
        return true;
    }
    QString LogonName() const override { return QStringLiteral("taro"); }
};
