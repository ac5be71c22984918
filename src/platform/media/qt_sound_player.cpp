// The short-sound player on Qt Multimedia: each sound gets a fresh player, and
// starting one deletes the one before, so the previous sound is cut at once
// and no late signal of an old sound can touch the new one.
#include "platform/media/qt_players.h"

#include "platform/gui/media_source.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

class QtSoundPlayer final : public SoundPlayer {
public:
    ~QtSoundPlayer() override { delete player_.data(); }

    bool Play(const QString& file) override { return Start(file) != nullptr; }

    bool PlayAndWait(const QString& file, int limitMs) override {
        QMediaPlayer* player = Start(file);
        if (!player) return false;
        QEventLoop loop;
        QElapsedTimer elapsed;
        elapsed.start();
        // Polled rather than signalled: the player may end, fail or be
        // replaced in any order of its signals, and each of those ends the wait.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (player_ != player || !IsPlaying() || elapsed.hasExpired(std::max(0, limitMs))) loop.quit();
        });
        poll.start(20);
        // The clock is closing or the computer is going to sleep: keep the
        // user's clicks and keys out of the wait, as a blocking play would.
        if (player_ == player && IsPlaying()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (player_ == player) Stop();
        return true;
    }

    void Stop() override {
        if (!player_) return;
        QMediaPlayer* old = player_;
        player_ = nullptr;
        old->disconnect();
        old->stop();
        // Dropping the source ends the player's stream on the sound server at
        // once rather than when the deferred deletion comes round.
        old->setSource(QUrl());
        old->deleteLater();
    }

    bool IsPlaying() const override {
        if (!player_) return false;
        if (player_->error() != QMediaPlayer::NoError) return false;
        const auto status = player_->mediaStatus();
        return status != QMediaPlayer::EndOfMedia && status != QMediaPlayer::InvalidMedia &&
               status != QMediaPlayer::NoMedia;
    }

private:
    QMediaPlayer* Start(const QString& file) {
        Stop();
        const QUrl source = media_source::LocalSource(file);
        if (source.isEmpty()) return nullptr;
        auto* player = new QMediaPlayer;
        auto* output = new QAudioOutput(player);
        output->setVolume(1.0f);
        player->setAudioOutput(output);
        // A sound that cannot be decoded stays silent; its player is dropped
        // so that IsPlaying() turns false.
        // A finished sound gives its stream back to the sound server. Both are
        // queued, so the player is never torn down inside its own signal.
        QObject::connect(player, &QMediaPlayer::errorOccurred, player, [this, player] { StopLater(player); });
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                         [this, player](QMediaPlayer::MediaStatus st) {
                             if (st == QMediaPlayer::EndOfMedia || st == QMediaPlayer::InvalidMedia)
                                 StopLater(player);
                         });
        player->setSource(source);
        player->play();
        player_ = player;
        return player;
    }

    void StopLater(QMediaPlayer* player) {
        QMetaObject::invokeMethod(player, [this, player] { if (player_ == player) Stop(); }, Qt::QueuedConnection);
    }

    QPointer<QMediaPlayer> player_;
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeQtSoundPlayer() { return std::make_unique<QtSoundPlayer>(); }
