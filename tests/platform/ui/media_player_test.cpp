// The real slot players, loaded from this build's media module by the
// program's player (with the listeners set before the first play): sound
// files play as streams on the tests' sound server, the end of playback is
// reported (and only the end), a stop from the program is silent, broken and
// missing files leave the slot empty, and a video gets a window sized by the
// zoom and kept on the clock's monitor.
#include "platform/gui/media_player.h"
#include "platform/ui/service_probe.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Writes a small motion-JPEG AVI of `frames` frames, `w` x `h`, 10 frames a second.
bool WriteMjpegAvi(const QString& path, int w, int h, int frames) {
    std::vector<QByteArray> jpegs;
    for (int i = 0; i < frames; ++i) {
        QImage img(w, h, QImage::Format_RGB32);
        // The hue moves on by 37 degrees a frame and wraps at 360, so neighbouring frames differ
        // clearly.
        img.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        if (!img.save(&buf, "JPEG")) return false;
        // RIFF chunks start at even offsets. The pad byte is added to the frame itself, so the
        // chunk size, the index and the running offset below all count it alike.
        if (bytes.size() % 2) bytes.append('\0');
        jpegs.push_back(bytes);
    }
    auto u32 = [](QByteArray& b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); };
    auto u16 = [](QByteArray& b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); };
    // A chunk is a four-letter id, the body's length and the body; the length leaves out the eight
    // bytes of id and length. A list is a chunk whose body starts with its type, so there the
    // type's four bytes are counted.
    auto chunk = [&](const char* id, const QByteArray& body) { QByteArray c(id, 4); u32(c, quint32(body.size())); return c + body; };
    auto list = [&](const char* type, const QByteArray& body) { return chunk("LIST", QByteArray(type, 4) + body); };
    quint32 maxFrame = 0;
    // The largest frame serves as the suggested buffer size and, times 10 frames a second, as the
    // highest data rate in the header.
    for (const auto& j : jpegs) maxFrame = std::max<quint32>(maxFrame, quint32(j.size()));

    QByteArray avih;
    u32(avih, 100000); u32(avih, maxFrame * 10); u32(avih, 0); u32(avih, 0x10);  // us/frame, rate, pad, has index
    u32(avih, quint32(frames)); u32(avih, 0); u32(avih, 1); u32(avih, maxFrame);
    u32(avih, quint32(w)); u32(avih, quint32(h)); for (int i = 0; i < 4; ++i) u32(avih, 0);
    QByteArray strh("vidsMJPG", 8);
    u32(strh, 0); u16(strh, 0); u16(strh, 0); u32(strh, 0); u32(strh, 1); u32(strh, 10);  // scale 1, rate 10
    u32(strh, 0); u32(strh, quint32(frames)); u32(strh, maxFrame); u32(strh, 0xffffffff); u32(strh, 0);
    u16(strh, 0); u16(strh, 0); u16(strh, quint16(w)); u16(strh, quint16(h));
    QByteArray strf;
    // The 40-byte bitmap header: its own size, width, height, one plane, 24 bits a pixel, the
    // codec, the size of the unpacked picture at three bytes a pixel, and four unused fields.
    u32(strf, 40); u32(strf, quint32(w)); u32(strf, quint32(h)); u16(strf, 1); u16(strf, 24);
    strf += "MJPG"; u32(strf, quint32(w * h * 3)); for (int i = 0; i < 4; ++i) u32(strf, 0);
    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi, idx;
    // Index offsets count from the list's "movi" type word, whose four bytes come before the first
    // frame. After a frame of 1000 bytes the next one is at 4 + 8 + 1000 = 1012.
    quint32 offset = 4;
    for (const auto& j : jpegs) {
        movi += chunk("00dc", j);
        // The flag 0x10 marks a key frame; every JPEG can be decoded without its neighbours.
        idx += "00dc"; u32(idx, 0x10); u32(idx, offset); u32(idx, quint32(j.size()));
        offset += 8 + quint32(j.size());
    }
    const QByteArray body = QByteArray("AVI ") + hdrl + list("movi", movi) + chunk("idx1", idx);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(chunk("RIFF", body)) > 0;
}

class MediaPlayerTest : public probe::SoundServerTest {
protected:
    void SetUp() override {
        SoundServerTest::SetUp();
        if (NotReady()) return;
        player = MakeMediaPlayer(probe::BuildMediaModule());
        player->SetModeListener([this](int slot, PlayerMode m) { modes.push_back({slot, m}); });
        player->SetPositionListener([this](int slot, std::int64_t pos, std::int64_t) {
            if (pos > 0) positions.push_back(slot);
        });
    }
    void TearDown() override {
        player.reset();
        SoundServerTest::TearDown();
    }
    MediaPlayRequest Request(const QString& file) {
        MediaPlayRequest r;
        r.file = file;
        return r;
    }
    int Count(int slot, PlayerMode m) const {
        int n = 0;
        for (const auto& [s, mode] : modes) n += s == slot && mode == m;
        return n;
    }

    std::unique_ptr<MediaPlayer> player;
    std::vector<std::pair<int, PlayerMode>> modes;
    std::vector<int> positions;
};

TEST_F(MediaPlayerTest, ASoundPlaysToItsEndAndTheEndIsReportedOnce) {
    ASSERT_TRUE(player->Play(0, Request(Wav("a.wav", 1200))));
    EXPECT_TRUE(player->IsActive(0));
    EXPECT_TRUE(player->AnyActive());
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 1; }, 5000)) << "no stream on the sink";
    ASSERT_TRUE(probe::WaitFor([this] { return Count(0, PlayerMode::Stopped) > 0; }, 8000));
    // The end leaves the slot free, so a repeating owner can start it again.
    EXPECT_FALSE(player->IsActive(0));
    EXPECT_FALSE(player->AnyActive());
    EXPECT_GT(Count(0, PlayerMode::Playing), 0);
    EXPECT_FALSE(positions.empty());
    // Leaves time for a second, wrong report to arrive before the count is checked.
    probe::Spin(300);
    EXPECT_EQ(Count(0, PlayerMode::Stopped), 1);
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 0; }, 3000));
}

TEST_F(MediaPlayerTest, SlotsPlayTogetherAndStopSilently) {
    const QString wav = Wav("long.wav", 8000);
    ASSERT_TRUE(player->Play(3, Request(wav)));
    ASSERT_TRUE(player->Play(MediaPlayer::TimerSlot, Request(wav)));
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 2; }, 5000));

    player->Close(3);
    EXPECT_FALSE(player->IsActive(3));
    EXPECT_TRUE(player->IsActive(MediaPlayer::TimerSlot));
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 1; }, 3000));

    // Playing again in a busy slot replaces its player.
    ASSERT_TRUE(player->Play(MediaPlayer::TimerSlot, Request(wav)));
    // A wait for one stream could pass at once on the old player's stream. Spinning for a fixed
    // time lets the old stream go and the new one start before they are counted.
    probe::Spin(500);
    EXPECT_EQ(probe::SinkInputs(), 1);

    player->CloseAll();
    EXPECT_FALSE(player->AnyActive());
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 0; }, 3000));
    // Reports arrive through the event loop, so a late one gets its chance before the counts are
    // checked to be 0.
    probe::Spin(300);
    // A stop by the program is never taken for the end of playback.
    EXPECT_EQ(Count(3, PlayerMode::Stopped), 0);
    EXPECT_EQ(Count(MediaPlayer::TimerSlot, PlayerMode::Stopped), 0);
}

TEST_F(MediaPlayerTest, MissingAndUndecodableFilesLeaveTheSlotEmpty) {
    EXPECT_FALSE(player->Play(0, Request(QString())));
    EXPECT_FALSE(player->Play(0, Request(dir.File("missing.mp3"))));
    EXPECT_FALSE(player->IsActive(0));

    // The file exists, so Play accepts it; that it cannot be decoded shows later, when the slot
    // empties by itself.
    ASSERT_TRUE(player->Play(1, Request(dir.Write("junk.wav", QByteArray(8192, '\x33')))));
    EXPECT_TRUE(probe::WaitFor([this] { return !player->IsActive(1); }, 5000));
    probe::Spin(300);
    EXPECT_EQ(probe::SinkInputs(), 0);
    // No end is reported, so a repeating alarm does not retry a broken file forever.
    EXPECT_EQ(Count(1, PlayerMode::Stopped), 0);
}

TEST_F(MediaPlayerTest, AVideoWindowIsZoomedPlacedAtTheClockAndKeptOnItsMonitor) {
    const QString avi = dir.File("clip.avi");
    // 30 frames at 10 a second give three seconds of video.
    ASSERT_TRUE(WriteMjpegAvi(avi, 160, 120, 30));
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();

    struct Case {
        int zoom;
        QPoint clock;
        QSize size;
    };
    // Sizes are the 160 x 120 clip times the zoom: 50 percent gives 80 x 60, 200 percent gives 320
    // x 240.
    const Case cases[] = {
        {50, area.topLeft() + QPoint(40, 30), {80, 60}},
        {200, area.bottomRight() - QPoint(10, 10), {320, 240}},  // pulled back onto the monitor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        MediaPlayRequest r = Request(avi);
        r.videoZoomPercent = c.zoom;
        r.clockX = c.clock.x();
        r.clockY = c.clock.y();
        ASSERT_TRUE(player->Play(MediaPlayer::TestSlot, r));
        QWidget* window = nullptr;
        ASSERT_TRUE(probe::WaitFor(
            [&] {
                // The player does not hand out its window, so it is found among the visible
                // top-level windows by its caption.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->windowTitle() == MediaCaption(avi)) window = w;
                return window != nullptr;
            },
            8000))
            << "no video window";
        EXPECT_TRUE(player->HasVideo(MediaPlayer::TestSlot));
        EXPECT_EQ(window->size(), c.size);
        EXPECT_TRUE(area.contains(window->frameGeometry()));
        // The exact place is checked just where the whole video fits at the clock. The second case
        // starts 10 pixels from the far corner, so it has to be moved and the check above covers
        // it.
        if (area.contains(QRect(c.clock, c.size))) {
            EXPECT_EQ(window->frameGeometry().topLeft(), c.clock);
        }
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);

        // Closing the window by hand ends the slot without an end report.
        window->close();
        // Also needed before the next round: both cases use the same caption, so the old window
        // must be gone before the new one is looked for.
        EXPECT_TRUE(probe::WaitFor([this] { return !player->IsActive(MediaPlayer::TestSlot); }, 3000));
        EXPECT_EQ(Count(MediaPlayer::TestSlot, PlayerMode::Stopped), 0);
    }
}

TEST(MediaCaption, NamesTheFullPathButLeavesUrlsAndShortTextsAlone) {
    const QString s = QStringLiteral(" - マルボリン");
    EXPECT_EQ(MediaCaption(QStringLiteral("/music/a.wav")), QStringLiteral("/music/a.wav") + s);
    // A relative file name is completed from the current folder, while a text as short as "abc" is
    // shown unchanged, as is a URL.
    EXPECT_EQ(MediaCaption(QStringLiteral("a.wav")), QDir::current().absoluteFilePath(QStringLiteral("a.wav")) + s);
    EXPECT_EQ(MediaCaption(QStringLiteral("https://x.invalid/a.mp3")), QStringLiteral("https://x.invalid/a.mp3") + s);
    EXPECT_EQ(MediaCaption(QStringLiteral("abc")), QStringLiteral("abc") + s);
}

}  // namespace
