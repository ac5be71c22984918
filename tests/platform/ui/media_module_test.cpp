// The program's players and the media module they load: nothing is loaded
// before a play that has a file to open; the module is taken from the first
// folder that holds one; a module that is missing, broken, of another build
// or without its entry points is refused with one message, and both players
// then stay silent as for a file that cannot be played.
#include "platform/gui/media_module.h"
#include "platform/ui/service_probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// True when a library whose file name contains `name` is mapped into this process.
bool Mapped(const char* name) {
    // The name is searched for in the whole list of mappings, so part of a path is enough. A list
    // that cannot be opened also gives false, so the checks that expect true after the first play
    // are the ones that show the list is readable.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

MediaPlayRequest Request(const QString& file) {
    MediaPlayRequest r;
    r.file = file;
    return r;
}

// Adds nothing to its base but a suite name of its own; the skip without a sound server, the wait
// for silence, Wav() and dir all come from there.
class MediaModuleLoadTest : public probe::SoundServerTest {};

TEST_F(MediaModuleLoadTest, TheSoundLibrariesAreLoadedOnlyByTheFirstPlayWithAFile) {
    // A mapped library says nothing about who loaded it, and BuildMediaModule() is one object for
    // the whole process, so the test means something only while no earlier test has played.
    if (Mapped("marvolin-media.so")) GTEST_SKIP() << "an earlier test of this process loaded the module";
    auto media = MakeMediaPlayer(probe::BuildMediaModule());
    auto sound = MakeSoundPlayer(probe::BuildMediaModule());
    // Questions and stops on idle players must be answered without the module, since the checks
    // below expect it to be still unmapped.
    EXPECT_FALSE(media->IsActive(0));
    EXPECT_FALSE(media->AnyActive());
    EXPECT_EQ(media->LengthMs(0), 0);
    EXPECT_FALSE(sound->IsPlaying());
    media->CloseAll();
    sound->Stop();
    // A name with no file behind it fails in both players before they turn to the module.
    EXPECT_FALSE(media->Play(0, Request(dir.File("missing.wav"))));
    EXPECT_FALSE(sound->PlayAndWait(dir.File("missing.wav"), 1000));
    EXPECT_FALSE(Mapped("marvolin-media.so"));
    EXPECT_FALSE(Mapped("libQt6Multimedia"));

    ASSERT_TRUE(sound->Play(Wav("a.wav", 300)));
    EXPECT_TRUE(Mapped("marvolin-media.so"));
    EXPECT_TRUE(Mapped("libQt6Multimedia"));
    EXPECT_TRUE(sound->IsPlaying());
    sound->Stop();
    // The server drops a stopped stream with a delay, so the count is polled for up to 3 seconds.
    EXPECT_TRUE(probe::WaitFor([] { return probe::SinkInputs() == 0; }, 3000));
}

// The build id of a library file.
QByteArray BuildIdOf(const QString& path) {
    // ElfBuildId reads from an open descriptor, which is closed here afterwards. A file that
    // cannot be opened gives an empty id.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const QByteArray id = fd >= 0 ? ElfBuildId(fd) : QByteArray();
    if (fd >= 0) close(fd);
    return id;
}

TEST(MediaModule, TheFirstFolderHoldingAModuleIsUsedAndAnyFaultRefusesIt) {
    TempProfile dir;
    const auto folderWith = [&](const QString& name, const QByteArray& bytes, int folderMode = 0700) {
        const QString folder = dir.File(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        dir.Write(name + QStringLiteral("/marvolin-media.so"), bytes);
        // The mode is set explicitly after the folder is made because the umask trims the mode of
        // a new folder: with a umask of 022, 0777 would come out as 0755 and the folder would not
        // be open to every user.
        chmod(QFile::encodeName(folder).constData(), mode_t(folderMode));
        return folder;
    };
    const QString build = QStringLiteral(MARVOLIN_MEDIA_MODULE_DIR);
    const QString otherBuild = QStringLiteral(MARVOLIN_FAKE_MEDIA_MODULES "/media_other_build");
    const QString noEntries = QStringLiteral(MARVOLIN_FAKE_MEDIA_MODULES "/media_no_entries");
    const QString marks = QStringLiteral(MARVOLIN_FAKE_MEDIA_MODULES "/media_marks_load/marvolin-media.so");
    QFile real(build + QStringLiteral("/marvolin-media.so"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray module = real.readAll();
    QFile fake(marks);
    ASSERT_TRUE(fake.open(QIODevice::ReadOnly));
    const QByteArray marking = fake.readAll();
    // Changing the copy detaches it, so `module` keeps the real bytes for the cut case. Flipping
    // one bit always gives a different machine number; for x86-64 the byte 0x3e becomes 0x7e.
    QByteArray otherMachine = module;
    otherMachine[18] = char(otherMachine[18] ^ 0x40);  // e_machine
    // An ELF file starts with 0x7f and then "ELF", so here the first byte fits and the second does
    // not.
    const QString junk = folderWith("junk", QByteArray(512, '\x7f'));
    // The first half still has its ELF header, so this gets past the check that refuses junk and
    // fails on its length.
    const QString cut = folderWith("cut", module.left(module.size() / 2));
    const QString machine = folderWith("machine", otherMachine);
    // The next three folders hold the same bytes, so a different outcome can come only from the
    // folder's mode or the file's owner.
    const QString open = folderWith("open", marking, 0777);
    const QString trusted = folderWith("trusted", marking);
    const QString theirs = folderWith("theirs", marking);
    // Only root can give a file to another user, so the case for `theirs` is added further down
    // under the same condition.
    const bool root = getuid() == 0;
    if (root) {
        ASSERT_EQ(chown(QFile::encodeName(theirs + "/marvolin-media.so").constData(), 65534, 65534), 0);
    }
    const QString linked = dir.File("linked");
    ASSERT_TRUE(QDir().mkpath(linked));
    // The link leads to this build's real module, so a refusal is due to the link and not to the
    // contents.
    ASSERT_EQ(symlink(QFile::encodeName(real.fileName()).constData(),
                      QFile::encodeName(linked + "/marvolin-media.so").constData()), 0);
    const QByteArray own = kMediaModuleBuildId;
    struct Case {
        const char* what;
        QStringList folders;
        // The id the module is expected to carry. Giving a fake's own id lets it past that check
        // to a later one: the other build is refused for its build id under `own`, but for its
        // version under its own id.
        QByteArray buildId;
        QString refusal;       // empty: the module loads
        bool runs = false;     // the marking module's code ran
    };
    const std::vector<Case> cases = {
        {"a folder without a module is passed over", {dir.File("none"), build}, own, {}},
        {"the first module found wins", {build, otherBuild}, own, {}},
        {"missing", {dir.File("none")}, own, "marvolin-media.so was not found in " + dir.File("none")},
        {"not a library", {junk, build}, own, junk + "/marvolin-media.so is no shared library (not an ELF file)"},
        {"cut short", {cut}, own, cut + "/marvolin-media.so is incomplete ("},
        {"built for another machine", {machine}, own, machine + "/marvolin-media.so is built for another machine ("},
        {"another build", {otherBuild}, own, "/media_other_build/marvolin-media.so comes from another build (build id "},
        {"another version", {otherBuild}, BuildIdOf(otherBuild + "/marvolin-media.so"),
         "is of version 0.0.0 of another build, but the program is of version "},
        {"no entry points", {noEntries}, BuildIdOf(noEntries + "/marvolin-media.so"),
         noEntries + "/marvolin-media.so lacks the entry points of a media module"},
        {"a module that passes the checks runs its code", {trusted}, BuildIdOf(marks), "lacks the entry points", true},
        {"a folder every user may write", {open}, BuildIdOf(marks), "is not safe to load: its folder " + open +
         " may be written by every user"},
        {"a link", {linked}, own, linked + "/marvolin-media.so cannot be opened ("},
    };
    std::vector<Case> all = cases;
    if (root)
        all.push_back({"another user's file", {theirs}, BuildIdOf(marks), theirs + "/marvolin-media.so belongs to another user"});
    const QString mark = dir.File("loaded");
    // Set before the first load, because the marking library reads the variable in a constructor
    // that runs while it is being loaded.
    qputenv("MARVOLIN_FAKE_MODULE_MARK", QFile::encodeName(mark));
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        // A mark left by the case that runs the code would make the following cases look as if
        // they had run it too.
        QFile::remove(mark);
        QStringList reports;
        // Each case gets a new object, so no load result or report carries over from the case
        // before.
        MediaModule module(c.folders, [&](const QString& m) { reports << m; }, c.buildId);
        const bool loads = c.refusal.isEmpty();
        EXPECT_EQ(module.Load(), loads);
        // The second call must repeat the answer without a second report; the count below is still
        // one.
        EXPECT_EQ(module.Load(), loads);
        EXPECT_EQ(module.MakeSoundPlayer() != nullptr, loads);
        EXPECT_EQ(module.MakeMediaPlayer() != nullptr, loads);
        EXPECT_EQ(QFileInfo::exists(mark), c.runs);
        if (loads) {
            EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
        } else {
            // Stops the test on a wrong count, since reports[0] is read next.
            ASSERT_EQ(reports.size(), 1);
            EXPECT_THAT(reports[0].toStdString(), StartsWith("marvolin: the media module "));
            EXPECT_THAT(reports[0].toStdString(), HasSubstr(c.refusal.toStdString()));
            EXPECT_THAT(reports[0].toStdString(), EndsWith("; sounds and videos will not play"));
        }
    }
    qunsetenv("MARVOLIN_FAKE_MODULE_MARK");
}

// Only places fixed when the program was built and installed: a build
// folder's parent, which every user may write, is never looked in.
TEST(MediaModule, OnlyTheProgramsFolderAndTheInstalledFolderAreLookedIn) {
    const QStringList fromBuild = MediaModuleFolders(QStringLiteral("/tmp/shared/build"));
    ASSERT_GE(fromBuild.size(), 2);
    EXPECT_EQ(fromBuild[0], "/tmp/shared/build");
    // The parent here is /tmp/shared. Comparing only the start of the path also catches names such
    // as /tmp/shared/lib64.
    for (const QString& folder : fromBuild) EXPECT_FALSE(folder.startsWith("/tmp/shared/lib")) << folder.toStdString();
    EXPECT_TRUE(fromBuild[1].startsWith(u'/'));
    EXPECT_TRUE(fromBuild[1].endsWith("/marvolin"));
    // An installed program under another root finds the module of that root.
    const QStringList installed = MediaModuleFolders(QStringLiteral("/stage/usr/bin"));
    EXPECT_TRUE(installed.last().startsWith("/stage/usr/lib")) << installed.join(", ").toStdString();
}

TEST(MediaModule, WithoutAModuleBothPlayersStaySilentAndOneMessageIsGiven) {
    TempProfile dir;
    QStringList reports;
    // The folder exists but has no module in it, and both players share this one object, so its
    // reports cover the two together.
    MediaModule module({dir.Path()}, [&](const QString& m) { reports << m; });
    auto media = MakeMediaPlayer(module);
    auto sound = MakeSoundPlayer(module);
    // One counter serves both listeners, as neither may be called.
    int notices = 0;
    media->SetModeListener([&](int, PlayerMode) { ++notices; });
    media->SetPositionListener([&](int, std::int64_t, std::int64_t) { ++notices; });

    // Nothing to open is answered without looking for the module.
    EXPECT_FALSE(media->Play(0, Request(QString())));
    EXPECT_FALSE(sound->Play(dir.File("missing.wav")));
    EXPECT_TRUE(reports.isEmpty());

    const QString wav = dir.File(QStringLiteral("a.wav"));
    // The file has to be real: a missing one is turned down before the module is looked for, as
    // just shown, and would give no report.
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
    // Runs the event loop for a moment so that a notice queued by the calls above would arrive
    // before the count is checked.
    probe::Spin(100);
    EXPECT_EQ(notices, 0);
    // Four plays through two players failed on the same missing module, yet only the first may
    // report it.
    EXPECT_EQ(reports.size(), 1) << reports.join(u'\n').toStdString();
}

}  // namespace
