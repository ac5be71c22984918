// The program's players and the media module they load: nothing is loaded
// before a play that has a file to open; the module is taken from the first
// folder that holds one; a module that is missing, broken, of another build
// or without its entry points is refused with one message, and both players
// then stay silent as for a file that cannot be played.
#include "platform/gui/media_module.h"
#include "platform/ui/service_probe.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// True when a library whose file name contains `name` is mapped into this process.
bool Mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

MediaPlayRequest Request(const QString& file) {
    MediaPlayRequest r;
    r.file = file;
    return r;
}

class MediaModuleLoadTest : public probe::SoundServerTest {};

TEST_F(MediaModuleLoadTest, TheSoundLibrariesAreLoadedOnlyByTheFirstPlayWithAFile) {
    if (Mapped("marvolin-media.so")) GTEST_SKIP() << "an earlier test of this process loaded the module";
    auto media = MakeMediaPlayer(probe::BuildMediaModule());
    auto sound = MakeSoundPlayer(probe::BuildMediaModule());
    EXPECT_FALSE(media->IsActive(0));
    EXPECT_FALSE(media->AnyActive());
    EXPECT_EQ(media->LengthMs(0), 0);
    EXPECT_FALSE(sound->IsPlaying());
    media->CloseAll();
    sound->Stop();
    EXPECT_FALSE(media->Play(0, Request(dir.File("missing.wav"))));
    EXPECT_FALSE(sound->PlayAndWait(dir.File("missing.wav"), 1000));
    EXPECT_FALSE(Mapped("marvolin-media.so"));
    EXPECT_FALSE(Mapped("libQt6Multimedia"));

    ASSERT_TRUE(sound->Play(Wav("a.wav", 300)));
    EXPECT_TRUE(Mapped("marvolin-media.so"));
    EXPECT_TRUE(Mapped("libQt6Multimedia"));
    EXPECT_TRUE(sound->IsPlaying());
    sound->Stop();
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 0; }, 3000));
}

TEST(MediaModule, TheFirstFolderHoldingAModuleIsUsedAndAnyFaultRefusesIt) {
    TempProfile dir;
    const QString junk = dir.File(QStringLiteral("junk"));
    ASSERT_TRUE(QDir().mkpath(junk));
    dir.Write(QStringLiteral("junk/marvolin-media.so"), QByteArray(512, '\x7f'));
    const QString build = QStringLiteral(MARVOLIN_MEDIA_MODULE_DIR);
    const QString otherBuild = QStringLiteral(MARVOLIN_FAKE_MEDIA_MODULES "/media_other_build");
    const QString noEntries = QStringLiteral(MARVOLIN_FAKE_MEDIA_MODULES "/media_no_entries");
    struct Case {
        const char* what;
        QStringList folders;
        QString refusal;  // empty: the module loads
    };
    const Case cases[] = {
        {"a folder without a module is passed over", {dir.File("none"), build}, {}},
        {"the first module found wins", {build, otherBuild}, {}},
        {"missing", {dir.File("none")}, "marvolin-media.so was not found in " + dir.File("none")},
        {"not a library", {junk, build}, junk + "/marvolin-media.so cannot be loaded ("},
        {"another build", {otherBuild}, "is of version 0.0.0 of another build, but the program is of version "},
        {"no entry points", {noEntries}, noEntries + "/marvolin-media.so lacks the entry points of a media module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList reports;
        MediaModule module(c.folders, [&](const QString& m) { reports << m; });
        const bool loads = c.refusal.isEmpty();
        EXPECT_EQ(module.Load(), loads);
        EXPECT_EQ(module.Load(), loads);
        EXPECT_EQ(module.MakeSoundPlayer() != nullptr, loads);
        EXPECT_EQ(module.MakeMediaPlayer() != nullptr, loads);
        if (loads) {
            EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(reports.size(), 1);
            EXPECT_THAT(reports[0].toStdString(), StartsWith("marvolin: the media module "));
            EXPECT_THAT(reports[0].toStdString(), HasSubstr(c.refusal.toStdString()));
            EXPECT_THAT(reports[0].toStdString(), EndsWith("; sounds and videos will not play"));
        }
    }
}

TEST(MediaModule, WithoutAModuleBothPlayersStaySilentAndOneMessageIsGiven) {
    TempProfile dir;
    QStringList reports;
    MediaModule module({dir.Path()}, [&](const QString& m) { reports << m; });
    auto media = MakeMediaPlayer(module);
    auto sound = MakeSoundPlayer(module);
    int notices = 0;
    media->SetModeListener([&](int, PlayerMode) { ++notices; });
    media->SetPositionListener([&](int, std::int64_t, std::int64_t) { ++notices; });

    // Nothing to open is answered without looking for the module.
    EXPECT_FALSE(media->Play(0, Request(QString())));
    EXPECT_FALSE(sound->Play(dir.File("missing.wav")));
    EXPECT_TRUE(reports.isEmpty());

    const QString wav = dir.File(QStringLiteral("a.wav"));
    ASSERT_TRUE(WriteToneWave(wav, 300));
    EXPECT_FALSE(media->Play(0, Request(wav)));
    EXPECT_FALSE(media->Play(MediaPlayer::TimerSlot, Request(wav)));
    EXPECT_FALSE(sound->Play(wav));
    EXPECT_FALSE(sound->PlayAndWait(wav, 1000));
    EXPECT_FALSE(media->IsActive(0));
    EXPECT_FALSE(media->AnyActive());
    EXPECT_FALSE(media->HasVideo(0));
    EXPECT_FALSE(sound->IsPlaying());
    media->Resume(0);
    media->Close(0);
    sound->Stop();
    probe::Spin(100);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(reports.size(), 1) << reports.join(u'\n').toStdString();
}

}  // namespace
