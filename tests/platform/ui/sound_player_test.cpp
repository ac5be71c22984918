// The real sound player, loaded from this build's media module by the
// program's player, on the tests' sound server: a played wave file shows up
// as a stream on the null sink; broken and missing files stay silent; a new
// sound cuts the old one; the waiting form keeps to its limit.
#include "platform/gui/sound_player.h"
#include "platform/ui/service_probe.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class SoundPlayerTest : public probe::SoundServerTest {
protected:
    void SetUp() override {
        SoundServerTest::SetUp();
        if (NotReady()) return;
        player = MakeSoundPlayer(probe::BuildMediaModule());
    }
    void TearDown() override {
        player.reset();
        SoundServerTest::TearDown();
    }
    std::unique_ptr<SoundPlayer> player;
};

TEST_F(SoundPlayerTest, AWaveFilePlaysIntoTheSoundServerAndEnds) {
    ASSERT_TRUE(player->Play(Wav("a.wav", 800)));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 1; }, 5000)) << "no stream on the sink";
    EXPECT_TRUE(probe::WaitFor([this] { return !player->IsPlaying(); }, 5000)) << "the sound did not end";
}

TEST_F(SoundPlayerTest, MissingEmptyAndUndecodableFilesAreSilent) {
    EXPECT_FALSE(player->Play(QString()));
    EXPECT_FALSE(player->Play(dir.File("missing.wav")));
    EXPECT_FALSE(player->Play(dir.Path()));  // a folder
    EXPECT_FALSE(player->Play(QStringLiteral("https://example.invalid/a.wav")));
    EXPECT_FALSE(player->IsPlaying());

    const QString junk = dir.Write("junk.wav", QByteArray(4096, '\x5a'));
    player->Play(junk);
    EXPECT_TRUE(probe::WaitFor([this] { return !player->IsPlaying(); }, 5000));
    probe::Spin(300);
    EXPECT_EQ(probe::SinkInputs(), 0);
    // The player still works after a broken file.
    ASSERT_TRUE(player->Play(Wav("b.wav", 600)));
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 1; }, 5000));
}

TEST_F(SoundPlayerTest, ANewSoundCutsTheOneStillPlaying) {
    ASSERT_TRUE(player->Play(Wav("long.wav", 6000)));
    ASSERT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 1; }, 5000));
    ASSERT_TRUE(player->Play(Wav("short.wav", 400)));
    // Only the new sound's stream remains, and it ends long before the first would have.
    probe::Spin(300);
    EXPECT_LE(probe::SinkInputs(), 1);
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 0; }, 4000));

    ASSERT_TRUE(player->Play(Wav("again.wav", 6000)));
    ASSERT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 1; }, 5000));
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 0; }, 3000));
}

TEST_F(SoundPlayerTest, TheWaitingFormReturnsAtTheSoundsEndOrAtItsLimit) {
    // A short sound: the call returns after it ended.
    ASSERT_TRUE(player->PlayAndWait(Wav("short.wav", 500), 8000));
    EXPECT_FALSE(player->IsPlaying());

    // A long sound is cut at the limit instead of holding the caller.
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(player->PlayAndWait(Wav("long.wav", 20000), 1500));
    EXPECT_LT(t.elapsed(), 15000);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 0; }, 3000));

    // Nothing to play: no wait at all.
    EXPECT_FALSE(player->PlayAndWait(dir.File("missing.wav"), 8000));
}

}  // namespace
