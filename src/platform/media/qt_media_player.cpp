// The slot players on Qt Multimedia. Each slot owns a QMediaPlayer with its
// audio output and a hidden video window; the window is shown only when the
// media turns out to carry a picture, sized by the zoom from the first frame,
// placed at the clock and kept on the clock's monitor.
#include "platform/media/qt_players.h"

#include "platform/gui/media_source.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>
#include <map>

namespace {

// The video window. Closing it by hand ends its slot's player.
class VideoWindow final : public QVideoWidget {
public:
    // Play sets this and Destroy empties it before the window goes, so tearing a slot down cannot
    // pass for a close by hand.
    std::function<void()> onUserClose;

protected:
    void closeEvent(QCloseEvent* e) override {
        e->accept();
        if (onUserClose) onUserClose();
    }
};

// Moves `r` so that it lies inside `area` as far as it fits (top-left wins
// when it is larger).
QRect KeepInside(QRect r, const QRect& area) {
    // The order decides who wins: left and top are set last. With an area 100 wide from 0 and a
    // rectangle 120 wide at 50, the right edge first moves to 99, which puts the left at -20; the
    // left then returns to 0 and the excess hangs over on the right.
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

class QtMediaPlayer final : public MediaPlayer {
public:
    ~QtMediaPlayer() override {
        // Deletes at once instead of by deleteLater, so nothing here depends on the event loop
        // running again.
        for (auto& [slot, p] : slots_) Destroy(p, false);
    }

    bool Play(int slot, const MediaPlayRequest& request) override {
        // The old media ends even when the new file turns out to have no usable source; a false
        // result leaves the slot empty.
        Close(slot);
        // Close raises the serial of an occupied slot too: a first Play gets 1, a second finds 2
        // after Close and takes 3. Work queued under 1 then no longer matches.
        const int serial = ++serials_[slot];
        const QUrl source = media_source::LocalSource(request.file);
        if (source.isEmpty()) return false;

        Slot& s = slots_[slot];
        s.serial = serial;
        s.zoom = request.videoZoomPercent;
        s.clock = QPoint(request.clockX, request.clockY);
        s.player = new QMediaPlayer;
        s.output = new QAudioOutput(s.player);
        // Volume runs from 0 to 1000: 250 gives 0.25, and 1500 is held at 1.0.
        s.output->setVolume(float(std::clamp(request.volume, 0, 1000)) / 1000.0f);
        s.player->setAudioOutput(s.output);

        s.window = new VideoWindow;
        s.window->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        s.window->setAttribute(Qt::WA_ShowWithoutActivating);
        s.window->setWindowTitle(MediaCaption(request.file));
        s.window->setWindowIcon(QApplication::windowIcon());
        s.window->onUserClose = [this, slot, serial] { Later(slot, serial, [this, slot] { Close(slot); }); };
        s.player->setVideoOutput(s.window);

        QMediaPlayer* player = s.player;
        QObject::connect(player, &QMediaPlayer::errorOccurred, player, [this, slot, serial] {
            // Silent: the slot is simply empty afterwards.
            Later(slot, serial, [this, slot] { Close(slot); });
        });
        // A bad file may raise both an error and InvalidMedia. The first queued Close changes the
        // serial, which drops the second.
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                         [this, slot, serial](QMediaPlayer::MediaStatus st) {
                             if (st == QMediaPlayer::InvalidMedia)
                                 Later(slot, serial, [this, slot] { Close(slot); });
                             else if (st == QMediaPlayer::EndOfMedia)
                                 Later(slot, serial, [this, slot] { Ended(slot); });
                         });
        QObject::connect(player, &QMediaPlayer::playbackStateChanged, player,
                         [this, slot, serial](QMediaPlayer::PlaybackState st) {
                             if (st == QMediaPlayer::StoppedState) return;  // reported at the end of media
                             const PlayerMode m = st == QMediaPlayer::PlayingState ? PlayerMode::Playing
                                                                                    : PlayerMode::Paused;
                             Later(slot, serial, [this, slot, m] { NotifyMode(slot, m); });
                         });
        QObject::connect(player, &QMediaPlayer::positionChanged, player, [this, slot, serial](qint64 pos) {
            Later(slot, serial, [this, slot, pos] {
                auto it = slots_.find(slot);
                if (it != slots_.end() && positionListener_)
                    positionListener_(slot, pos, it->second.player->duration());
            });
        });
        // Each valid frame queues a call, but only the first one shows the window. Only the size
        // is captured, so no frame is kept alive by the queue.
        QObject::connect(s.window->videoSink(), &QVideoSink::videoFrameChanged, s.window,
                         [this, slot, serial](const QVideoFrame& frame) {
                             if (!frame.isValid()) return;
                             const QSize size = frame.size();
                             Later(slot, serial, [this, slot, size] { ShowVideo(slot, size); });
                         });

        // The source is set after the connections, so a failure reported during loading is still
        // heard. True means only that playing was asked for; a later failure empties the slot.
        player->setSource(source);
        player->play();
        return true;
    }

    bool IsActive(int slot) const override { return slots_.count(slot) != 0; }

    void Close(int slot) override {
        auto it = slots_.find(slot);
        if (it == slots_.end()) return;
        // The entry is copied out and erased before the teardown, so anything that asks about the
        // slot meanwhile finds it empty. The copy now carries the pointers to be freed.
        Slot s = it->second;
        slots_.erase(it);
        ++serials_[slot];  // drops notifications still queued for it
        Destroy(s, true);
    }

    void CloseAll() override {
        while (!slots_.empty()) Close(slots_.begin()->first);
    }

    bool AnyActive() const override { return !slots_.empty(); }

    void Resume(int slot) override {
        auto it = slots_.find(slot);
        if (it != slots_.end()) it->second.player->play();
    }

    std::int64_t LengthMs(int slot) const override {
        auto it = slots_.find(slot);
        // An empty slot and a negative duration both give 0.
        return it == slots_.end() ? 0 : std::max<std::int64_t>(0, it->second.player->duration());
    }

    bool HasVideo(int slot) const override {
        auto it = slots_.find(slot);
        return it != slots_.end() && it->second.player->hasVideo();
    }

    void SetModeListener(ModeListener l) override { modeListener_ = std::move(l); }
    void SetPositionListener(PositionListener l) override { positionListener_ = std::move(l); }

private:
    // Holds plain pointers and frees nothing itself; Destroy must be called once for the player
    // and window. The output is the player's child and goes with it.
    struct Slot {
        int serial = 0;
        int zoom = 100;
        QPoint clock;
        bool shown = false;
        QMediaPlayer* player = nullptr;
        QAudioOutput* output = nullptr;
        VideoWindow* window = nullptr;
    };

    // Runs `work` from the event loop, and only while the slot still holds
    // the player that asked for it.
    void Later(int slot, int serial, std::function<void()> work) {
        QMetaObject::invokeMethod(
            &context_,
            [this, slot, serial, work = std::move(work)] {
                // Serials outlive their slots and are never erased, so a number cannot come round
                // again with a new player.
                if (serials_[slot] == serial) work();
            },
            Qt::QueuedConnection);
    }

    void Ended(int slot) {
        // Closed before the listener is told, so the listener can start new media in this slot
        // without having it closed afterwards.
        Close(slot);
        NotifyMode(slot, PlayerMode::Stopped);
    }

    void NotifyMode(int slot, PlayerMode m) {
        if (modeListener_) modeListener_(slot, m);
    }

    void ShowVideo(int slot, QSize natural) {
        auto it = slots_.find(slot);
        if (it == slots_.end() || it->second.shown) return;
        Slot& s = it->second;
        s.shown = true;
        if (natural.isValid()) {
            // 640 by 360 at zoom 50 gives 320 by 180. A zoom of 0 or less means natural size, and
            // the window is then not placed at the clock.
            const int zoom = s.zoom > 0 ? s.zoom : 100;
            s.window->resize(std::max(1, natural.width() * zoom / 100), std::max(1, natural.height() * zoom / 100));
        }
        if (s.zoom > 0) s.window->move(s.clock);
        s.window->show();
        if (s.zoom > 0) {
            // Pull the whole window, frame included, back onto the monitor
            // that holds the clock's corner.
            QScreen* screen = QGuiApplication::screenAt(s.clock);
            if (!screen) screen = QGuiApplication::primaryScreen();
            if (screen) {
                // Read after show(), since the frame's borders are not known before the window is
                // on screen.
                const QRect frame = s.window->frameGeometry();
                // Measured from the clock's corner, wherever the window was really put. On a 1920
                // by 1080 area at 0,0, a 400 by 300 frame at 1800,900 moves to 1520,780.
                const QRect inside = KeepInside(QRect(s.clock, frame.size()), screen->availableGeometry());
                if (inside.topLeft() != s.clock) s.window->move(inside.topLeft());
            }
        }
        s.window->raise();
    }

    static void Destroy(Slot& s, bool later) {
        if (s.player) {
            // Signals are cut first, as stopping and clearing the source would otherwise report
            // state changes for a slot being closed.
            s.player->disconnect();
            s.player->stop();
            s.player->setSource(QUrl());
            s.player->setVideoOutput(nullptr);
        }
        if (s.window) {
            s.window->onUserClose = nullptr;
            s.window->hide();
        }
        if (later) {
            if (s.player) s.player->deleteLater();
            if (s.window) s.window->deleteLater();
        } else {
            delete s.player;
            delete s.window;
        }
        // Null pointers make a second Destroy of the same slot harmless.
        s = Slot{};
    }

    // Receiver of all queued work; calls still pending are discarded when it is destroyed with
    // this object.
    QObject context_;
    std::map<int, Slot> slots_;
    std::map<int, int> serials_;
    ModeListener modeListener_;
    PositionListener positionListener_;
};

}  // namespace

std::unique_ptr<MediaPlayer> MakeQtMediaPlayer() { return std::make_unique<QtMediaPlayer>(); }
