// The program's slot players: until the first play that has a file to open
// they are an empty player; that play loads the media module and from then on
// every call goes to the module's real player. Listeners set before are
// handed on to it. Without a module every play fails as for a file that
// cannot be opened, and the slots stay empty.
#include "platform/gui/media_player.h"

#include "platform/gui/media_module.h"
#include "platform/gui/media_source.h"

namespace {

class LoadingMediaPlayer final : public MediaPlayer {
public:
    explicit LoadingMediaPlayer(MediaModule& module) : module_(module) {}

    bool Play(int slot, const MediaPlayRequest& request) override {
        // Nothing to open: the answer of the real player, without loading it.
        if (!real_ && media_source::LocalSource(request.file).isEmpty()) return false;
        MediaPlayer* real = Real();
        return real && real->Play(slot, request);
    }

    bool IsActive(int slot) const override { return real_ && real_->IsActive(slot); }
    void Close(int slot) override {
        if (real_) real_->Close(slot);
    }
    void CloseAll() override {
        if (real_) real_->CloseAll();
    }
    bool AnyActive() const override { return real_ && real_->AnyActive(); }
    void Resume(int slot) override {
        if (real_) real_->Resume(slot);
    }
    std::int64_t LengthMs(int slot) const override { return real_ ? real_->LengthMs(slot) : 0; }
    bool HasVideo(int slot) const override { return real_ && real_->HasVideo(slot); }

    void SetModeListener(ModeListener listener) override {
        if (real_)
            real_->SetModeListener(std::move(listener));
        else
            modeListener_ = std::move(listener);
    }
    void SetPositionListener(PositionListener listener) override {
        if (real_)
            real_->SetPositionListener(std::move(listener));
        else
            positionListener_ = std::move(listener);
    }

private:
    MediaPlayer* Real() {
        if (!real_ && (real_ = module_.MakeMediaPlayer())) {
            real_->SetModeListener(std::move(modeListener_));
            real_->SetPositionListener(std::move(positionListener_));
        }
        return real_.get();
    }

    MediaModule& module_;
    std::unique_ptr<MediaPlayer> real_;
    ModeListener modeListener_;
    PositionListener positionListener_;
};

}  // namespace

std::unique_ptr<MediaPlayer> MakeMediaPlayer(MediaModule& module) {
    return std::make_unique<LoadingMediaPlayer>(module);
}

std::unique_ptr<MediaPlayer> MakeMediaPlayer() { return MakeMediaPlayer(MediaModule::Program()); }
