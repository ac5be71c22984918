// The program's short-sound player: until the first sound that has a file to
// play it is a silent player; that sound loads the media module and from then
// on every call goes to the module's real player. Without a module every play
// fails as for a file that cannot be played.
#include "platform/gui/sound_player.h"

#include "platform/gui/media_module.h"
#include "platform/gui/media_source.h"

namespace {

class LoadingSoundPlayer final : public SoundPlayer {
public:
    explicit LoadingSoundPlayer(MediaModule& module) : module_(module) {}

    bool Play(const QString& file) override {
        SoundPlayer* real = Real(file);
        return real && real->Play(file);
    }
    bool PlayAndWait(const QString& file, int limitMs) override {
        SoundPlayer* real = Real(file);
        return real && real->PlayAndWait(file, limitMs);
    }
    void Stop() override {
        if (real_) real_->Stop();
    }
    bool IsPlaying() const override { return real_ && real_->IsPlaying(); }

private:
    // The real player, loaded for a file that there is to play.
    SoundPlayer* Real(const QString& file) {
        if (!real_ && !media_source::LocalSource(file).isEmpty()) real_ = module_.MakeSoundPlayer();
        return real_.get();
    }

    MediaModule& module_;
    std::unique_ptr<SoundPlayer> real_;
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeSoundPlayer(MediaModule& module) {
    return std::make_unique<LoadingSoundPlayer>(module);
}

std::unique_ptr<SoundPlayer> MakeSoundPlayer() { return MakeSoundPlayer(MediaModule::Program()); }
