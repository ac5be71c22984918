// One clock per profile: the hand-over of requests and what the socket refuses.
#include "platform/local_connection.h"
#include "platform/profile_lock.h"
#include "platform/single_instance.h"

#include "support/temp_profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test a runtime folder and a profile of its own, so no test meets a clock of the
// session or of another test. Several SingleInstance objects in one process play the separate
// starts. Requests reach the receiving one only while the event loop runs, so the tests send
// first, then call SpinUntil, then look at what came.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A private runtime folder of the test's own.
        ASSERT_TRUE(runtime_.isValid());
        // The rights that a runtime folder must have: open to its owner only.
        chmod(QFile::encodeName(runtime_.path()).constData(), 0700);
        // Must be set before a test makes its first SingleInstance, as the socket's path follows
        // from it.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }
    // Runs the event loop until `done` or about two seconds have passed.
    template <class F>
    static void SpinUntil(F done) {
        // Running out of time is not reported, so callers check the condition again afterwards.
        // Events are processed in slices of at most 20 milliseconds, so `done` is asked often.
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Both folders are members so that they outlive the instances in the test's body, which still
    // use files inside them when they go.
    QTemporaryDir runtime_;
    TempProfile profile_;
};

TEST(InstanceRequestWire, RoundTripAndRefusals) {
    const InstanceRequest timer{InstanceRequest::Timer, 32, 300, QString()};
    EXPECT_EQ(DecodeInstanceRequest(EncodeInstanceRequest(timer)), timer);
    // A settings file to load: its path may hold blanks, line breaks and any script.
    const InstanceRequest load{InstanceRequest::LoadSettingsFile, 0, 0x1FF, QStringLiteral("/home/a/設定 ファイル\n;x.ini")};
    EXPECT_EQ(DecodeInstanceRequest(EncodeInstanceRequest(load)), load);
    EXPECT_EQ(DecodeInstanceRequest(EncodeInstanceRequest({})), InstanceRequest{});
    // A calendar to import, into group 10 or the first group with room.
    for (const int group : {9, -1}) {
        // The two ends of what a caller may ask for: 9 is the tenth group counted from 0, and -1
        // leaves the choice to the clock.
        const InstanceRequest ics{InstanceRequest::ImportCalendar, 0, group, QStringLiteral("/home/a/予定 表.ics")};
        EXPECT_EQ(DecodeInstanceRequest(EncodeInstanceRequest(ics)), ics);
    }
    // The whole line must fit the form exactly: missing line end, wrong case, a trailing blank, an
    // extra number, a sign or an exponent all refuse it. Paths travel as hex digits, so a line
    // break in a name cannot end the request early; an odd count of digits or a letter outside hex
    // is refused too.
    for (const char* bad : {"", "MARVOLIN/1 RAISE", "MARVOLIN/1 TIMER 32 300", "marvolin/1 RAISE\n",
                            "MARVOLIN/1 TIMER 33 300\n", "MARVOLIN/1 TIMER 32 90000001\n", "MARVOLIN/1 TIMER 32 -5\n",
                            "MARVOLIN/1 TIMER 32 3e2\n", "MARVOLIN/1 TIMER 32 300 7\n", "MARVOLIN/1 RAISE \n",
                            "GET / HTTP/1.0\n",
                            "MARVOLIN/1 LOAD 0 2f61\n", "MARVOLIN/1 LOAD 512 2f61\n", "MARVOLIN/1 LOAD 3 6162\n",
                            "MARVOLIN/1 LOAD 3 2f6\n", "MARVOLIN/1 LOAD 3 2fzz\n", "MARVOLIN/1 LOAD 3 2f00\n",
                            "MARVOLIN/1 LOAD 3 2fff\n", "MARVOLIN/1 LOAD 3\n",
                            "MARVOLIN/1 ICS 11 2f61\n", "MARVOLIN/1 ICS 1 6162\n", "MARVOLIN/1 ICS 1\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DecodeInstanceRequest(QByteArray(bad)).has_value());
    }
    // A line end alone does not make a request: 4096 letters before it are refused as well.
    EXPECT_FALSE(DecodeInstanceRequest(QByteArray(4096, 'A') + '\n').has_value());
}

TEST_F(SingleInstanceTest, SecondStartHandsOverAndOtherProfilesAreSeparate) {
    SingleInstance first(profile_.Path());
    // An empty request is enough to claim with, since there is no running clock to give it to.
    // ASSERT is used because all that follows needs this clock to listen.
    ASSERT_EQ(first.ClaimOrHandOver({}), SingleInstance::Claim::Primary);
    EXPECT_TRUE(first.SocketPath().startsWith(runtime_.path()));
    QFileInfo socketFile(first.SocketPath());
    // On Linux, connecting to a socket file needs the right to write to it, so without these bits
    // neither the group nor others can send requests.
    EXPECT_EQ(socketFile.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());

    std::vector<InstanceRequest> got;
    QObject::connect(&first, &SingleInstance::requestReceived, [&](const InstanceRequest& r) { got.push_back(r); });

    SingleInstance second(profile_.Path());
    // HandedOver comes back although the first clock's loop has not run yet: the request waits in
    // the socket until SpinUntil lets the first clock read it.
    EXPECT_EQ(second.ClaimOrHandOver({InstanceRequest::Timer, 32, 300, QString()}), SingleInstance::Claim::HandedOver);
    SpinUntil([&] { return !got.empty(); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (InstanceRequest{InstanceRequest::Timer, 32, 300, QString()}));

    // A request that only a running clock may take is sent, never claimed.
    const InstanceRequest load{InstanceRequest::LoadSettingsFile, 0, 3, QStringLiteral("/tmp/a.ini")};
    // SendToRunning is made for requests that make sense only to a running clock. It must not
    // leave its caller as the clock of the profile, so it has a result of its own instead of a
    // Claim.
    EXPECT_EQ(SingleInstance(profile_.Path()).SendToRunning(load), SingleInstance::Delivery::Sent);
    SpinUntil([&] { return got.size() == 2; });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], load);

    TempProfile other;
    SingleInstance elsewhere(other.Path());
    TempProfile idle;
    EXPECT_EQ(SingleInstance(idle.Path()).SendToRunning(load), SingleInstance::Delivery::NoClock);  // nobody listens there
    // Primary although `first` is still listening: the socket depends on the profile, not only on
    // the user.
    EXPECT_EQ(elsewhere.ClaimOrHandOver({}), SingleInstance::Claim::Primary);
}

// The start claims on a helper thread while the toolkit starts, and serves
// once its event loop exists: a second start in between is held in the
// socket's queue and its request arrives after Serve().
TEST_F(SingleInstanceTest, AClaimOnAnotherThreadServesItsQueuedRequestsOnceAsked) {
    SingleInstance first(profile_.Path());
    // The `false` holds back the serving. get() waits for the helper thread to finish, so `first`
    // is never used by two threads at once.
    ASSERT_EQ(std::async(std::launch::async, [&] { return first.ClaimOrHandOver({}, false); }).get(),
              SingleInstance::Claim::Primary);
    std::vector<InstanceRequest> got;
    QObject::connect(&first, &SingleInstance::requestReceived, [&](const InstanceRequest& r) { got.push_back(r); });

    const InstanceRequest timer{InstanceRequest::Timer, 16, 90, QString()};
    // The socket already listens after the claim, so this start is not taken for the first one
    // even though nobody reads yet.
    EXPECT_EQ(SingleInstance(profile_.Path()).ClaimOrHandOver(timer), SingleInstance::Claim::HandedOver);
    // Called on the test's thread, whose event loop SpinUntil runs; the queued request is read
    // from there.
    first.Serve();
    SpinUntil([&] { return !got.empty(); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], timer);
}

TEST_F(SingleInstanceTest, GarbageIsIgnoredAndTheClockStillListens) {
    SingleInstance first(profile_.Path());
    ASSERT_EQ(first.ClaimOrHandOver({}), SingleInstance::Claim::Primary);
    std::vector<InstanceRequest> got;
    QObject::connect(&first, &SingleInstance::requestReceived, [&](const InstanceRequest& r) { got.push_back(r); });

    // A number far too large, a flood of line ends, and raw bytes. The last needs its length
    // given, as it begins with a zero byte, at which a plain C string would end.
    for (const QByteArray& junk : {QByteArray("MARVOLIN/1 TIMER 32 99999999999\n"), QByteArray(100000, '\n'),
                                   QByteArray("\x00\x01\x02", 3)}) {
        LocalConnection::Reach reach;
        const auto s = LocalConnection::Connect(first.SocketPath(), 1000, &reach);
        ASSERT_TRUE(s);
        s->Write(junk, 1000);
        // The clock sends nothing back: the end of the connection is all there is to read.
        bool closed = false;
        // Connected before the reading starts, so an early end of the connection is not missed.
        QObject::connect(s.get(), &LocalConnection::ended, [&] { closed = true; });
        s->ReadOneLine(1);
        // Waiting for the clock to close each connection means the junk has been dealt with before
        // `got` is checked.
        SpinUntil([&] { return closed; });
    }
    EXPECT_TRUE(got.empty());

    SingleInstance second(profile_.Path());
    EXPECT_EQ(second.ClaimOrHandOver({}), SingleInstance::Claim::HandedOver);
    SpinUntil([&] { return !got.empty(); });
    ASSERT_EQ(got.size(), 1u);
    // The empty request arrives as Raise: a second start without a wish of its own asks the
    // running clock to show itself.
    EXPECT_EQ(got[0].kind, InstanceRequest::Raise);
}

TEST_F(SingleInstanceTest, StaleSocketOfACrashedClockIsTakenOver) {
    QString path;
    {
        SingleInstance gone(profile_.Path());
        // The path is only asked for, not claimed. It depends on the profile and the runtime
        // folder, so `next` will arrive at the same one.
        path = gone.SocketPath();
    }
    QFile stale(path);
    // An ordinary file is enough here: connecting to it fails as it does for a dead socket, and a
    // new socket cannot be bound while the name is taken. The claim must therefore remove it
    // first.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));  // a leftover file nobody listens on
    stale.close();
    SingleInstance next(profile_.Path());
    EXPECT_EQ(next.ClaimOrHandOver({}), SingleInstance::Claim::Primary);
}

// The claim file of a start that died in its claim (any build's) holds up no
// later start, and a claim leaves no file behind.
TEST_F(SingleInstanceTest, AClaimFileLeftByADeadStartIsTakenAndRemoved) {
    SingleInstance next(profile_.Path());
    // The claim is guarded by a file beside the socket, named after it with ".lock" added.
    const QString lock = next.SocketPath() + QStringLiteral(".lock");
    QFile left(lock);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("999999999\nmarvolin\nsomehost\n");
    left.close();
    EXPECT_EQ(next.ClaimOrHandOver({}), SingleInstance::Claim::Primary);
    // Also shows that the file of the successful claim itself is gone, not just that the old one
    // was passed over.
    EXPECT_FALSE(QFile::exists(lock));
}

TEST_F(SingleInstanceTest, IdleConnectionsAreCappedAndASecondStartStillGetsThrough) {
    SingleInstance first(profile_.Path());
    ASSERT_EQ(first.ClaimOrHandOver({}), SingleInstance::Claim::Primary);
    std::vector<InstanceRequest> got;
    QObject::connect(&first, &SingleInstance::requestReceived, [&](const InstanceRequest& r) { got.push_back(r); });
    std::vector<std::unique_ptr<LocalConnection>> idle;
    // Three times as many connections as the clock keeps, none of which sends a request.
    for (int i = 0; i < 3 * SingleInstance::kMaxConnections; ++i) {
        LocalConnection::Reach reach;
        // Kept in the vector so that this side holds them open; otherwise they would end at once
        // and the limit would not be tested.
        idle.push_back(LocalConnection::Connect(first.SocketPath(), 1000, &reach));
    }
    // The condition is never true, so this runs the loop for the full two seconds and gives the
    // clock time to take in the whole crowd.
    SpinUntil([] { return false; });
    // At most, not exactly: the clock may also have dropped some of the idle connections by now.
    EXPECT_LE(first.ConnectionCount(), SingleInstance::kMaxConnections);
    EXPECT_EQ(SingleInstance(profile_.Path()).ClaimOrHandOver({}), SingleInstance::Claim::HandedOver);
    SpinUntil([&] { return !got.empty(); });
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(SingleInstanceTest, ASocketFileRemovedByOthersIsMadeAgain) {
    SingleInstance first(profile_.Path());
    ASSERT_EQ(first.ClaimOrHandOver({}), SingleInstance::Claim::Primary);
    // Removing the name does not close the socket: the clock goes on listening, but nobody can
    // find it. Without the repair below, the next start would see no clock and become a second one
    // for the same profile.
    ASSERT_TRUE(QFile::remove(first.SocketPath()));
    // Called directly, so the test does not depend on when the clock would look by itself.
    first.CheckSocketFile();
    std::vector<InstanceRequest> got;
    QObject::connect(&first, &SingleInstance::requestReceived, [&](const InstanceRequest& r) { got.push_back(r); });
    EXPECT_EQ(SingleInstance(profile_.Path()).ClaimOrHandOver({}), SingleInstance::Claim::HandedOver);
    SpinUntil([&] { return !got.empty(); });
    EXPECT_EQ(got.size(), 1u);
}

TEST(RuntimeFolder, AFallbackNameTakenByAnotherUserOrALinkIsPassedOver) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray oldTmp = qgetenv("TMPDIR"), oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // Without this variable the folder is sought in the temporary folder, under the name built
    // below and then with -1, -2 and so on added.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString base = tmp.path() + QStringLiteral("/marvolin-%1").arg(getuid());
    const QString mine = tmp.path() + QStringLiteral("/mine");
    ASSERT_EQ(mkdir(QFile::encodeName(mine).constData(), 0700), 0);

    // A link to a private folder of the user's is still not taken.
    ASSERT_EQ(symlink(QFile::encodeName(mine).constData(), QFile::encodeName(base).constData()), 0);
    // The target is private and belongs to the right user, so it is the link itself that rules the
    // name out.
    EXPECT_EQ(SingleInstance::RuntimeFolder(), base + QStringLiteral("-1"));
    // Only root can give a folder to another user, so this half is left out for ordinary users.
    if (getuid() == 0) {
        // A folder another user made first, with every right for the user.
        const QByteArray theirs = QFile::encodeName(base + QStringLiteral("-1"));
        // mkdir fails on a name that exists, so the empty folder has to go before another user's
        // can stand in its place.
        rmdir(theirs.constData());  // made by the call above
        ASSERT_EQ(mkdir(theirs.constData(), 0700), 0);
        // Set separately, since the mode given to mkdir is reduced by the process's umask. With
        // these rights the folder would be usable, so only its owner can be the reason to pass it
        // over.
        ASSERT_EQ(chmod(theirs.constData(), 0777), 0);
        ASSERT_EQ(chown(theirs.constData(), 65534, 65534), 0);
        const QString chosen = SingleInstance::RuntimeFolder();
        EXPECT_EQ(chosen, base + QStringLiteral("-2"));
        struct stat st{};
        // lstat looks at the entry itself and not at what a link points to.
        ASSERT_EQ(lstat(QFile::encodeName(chosen).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // The folder now exists and must be recognised as the user's own. Going on to -3 would
        // part a second start from the running clock.
        EXPECT_EQ(SingleInstance::RuntimeFolder(), chosen);  // every start finds the same
    }
    qputenv("TMPDIR", oldTmp);
    if (!oldRuntime.isEmpty()) qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

TEST(ProfileLock, HeldByOneHolderAtATimeAndNeverThroughALink) {
    TempProfile profile;
    {
        const ProfileLock first(profile.Path());
        EXPECT_EQ(first.state(), ProfileLock::State::Held);
        // Refused even within the same process. A classic fcntl lock would be granted again to its
        // own process, so this also pins that the lock belongs to the holder object.
        EXPECT_EQ(ProfileLock(profile.Path()).state(), ProfileLock::State::HeldByOther);
    }
    EXPECT_EQ(ProfileLock(profile.Path()).state(), ProfileLock::State::Held);  // let go with its holder

    TempProfile linked;
    // Nothing exists at the target, so opening the lock file through the link would create it; the
    // last check makes sure that did not happen.
    const QString target = linked.Path() + QStringLiteral("/elsewhere");
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(linked.Path() + "/clock.lock").constData()), 0);
    EXPECT_EQ(ProfileLock(linked.Path()).state(), ProfileLock::State::Unavailable);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Runtime and temporary folders of any length: the socket path always fits
// a socket address, so the clock listens, and a second start finds it.
TEST(SingleInstanceFolders, LongFoldersStillGiveASocketThatASecondStartFinds) {
    const QByteArray oldTmp = qgetenv("TMPDIR"), oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    // A folder whose path is exactly `length` characters long.
    const auto folderOf = [&](int length) {
        QString path = top.path() + u'/';
        path += QString(length - path.size(), u'r');
        EXPECT_TRUE(QDir().mkpath(path));
        chmod(QFile::encodeName(path).constData(), 0700);
        return path;
    };
    const QString longRuntime = folderOf(86), longTemp = folderOf(97);
    // An empty `runtime` or `temp` means that the variable is unset for the case, not set to an
    // empty text.
    struct Case {
        const char* what;
        QString runtime, temp;
    } cases[] = {
        {"an 86-character runtime folder", longRuntime, QString::fromLocal8Bit(oldTmp)},
        {"no runtime folder and a 97-character temporary folder", QString(), longTemp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runtime.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
        else qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        if (c.temp.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", QFile::encodeName(c.temp));
        TempProfile profile;
        SingleInstance first(profile.Path());
        ASSERT_EQ(first.ClaimOrHandOver({}), SingleInstance::Claim::Primary) << first.SocketPath().toStdString();
        // A Linux socket address has 108 bytes for the path, including the zero byte at its end,
        // so the path itself must be shorter. It is measured encoded, in bytes rather than
        // characters.
        EXPECT_LT(QFile::encodeName(first.SocketPath()).size(), 108);
        std::vector<InstanceRequest> got;
        QObject::connect(&first, &SingleInstance::requestReceived, [&](const InstanceRequest& r) { got.push_back(r); });
        EXPECT_EQ(SingleInstance(profile.Path()).ClaimOrHandOver({}), SingleInstance::Claim::HandedOver);
        // The same wait as SpinUntil, written out because this test does not use the fixture.
        QElapsedTimer t;
        t.start();
        while (got.empty() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(got.size(), 1u);
    }
    // An empty old value is treated as unset, so the tests that follow do not see a variable with
    // an empty path.
    if (oldTmp.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", oldTmp);
    if (oldRuntime.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// Another user who takes every fixed name of the row does not stop the
// hand-over: the clock listens in a fresh private folder and records it in
// the profile, where the second start finds it.
TEST(SingleInstanceFolders, EveryFixedNameTakenGivesAFreshFolderFoundThroughTheProfile) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to make folders of another user";
    TempProfile profile;
    const QByteArray oldTmp = qgetenv("TMPDIR"), oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    const QString base = tmp.path() + QStringLiteral("/marvolin-%1").arg(getuid());
    // Takes the ten names of the row: the plain one and -1 to -9.
    for (int n = 0; n < 10; ++n) {
        const QByteArray theirs = QFile::encodeName(n == 0 ? base : base + QStringLiteral("-%1").arg(n));
        ASSERT_EQ(mkdir(theirs.constData(), 0777), 0);
        ASSERT_EQ(chown(theirs.constData(), 65534, 65534), 0);
    }
    {
        // In a scope of its own, so that the clock is gone before the folders are counted at the
        // end.
        SingleInstance first(profile.Path());
        ASSERT_EQ(first.ClaimOrHandOver({}), SingleInstance::Claim::Primary);
        EXPECT_TRUE(first.SocketPath().startsWith(base + u'-')) << first.SocketPath().toStdString();
        struct stat st{};
        // The record tells a later start where to connect, and only the profile's owner may read
        // or change it.
        ASSERT_EQ(stat(QFile::encodeName(profile.File(SingleInstance::kSocketRecord)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        std::vector<InstanceRequest> got;
        QObject::connect(&first, &SingleInstance::requestReceived, [&](const InstanceRequest& r) { got.push_back(r); });
        // This start finds the ten fixed names taken as well, so it can reach the clock only
        // through the record. SendToRunning on the next line has to take the same way.
        EXPECT_EQ(SingleInstance(profile.Path()).ClaimOrHandOver({}), SingleInstance::Claim::HandedOver);
        EXPECT_EQ(SingleInstance(profile.Path()).SendToRunning({}), SingleInstance::Delivery::Sent);
        QElapsedTimer t;
        t.start();
        while (got.size() < 2 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(got.size(), 2u);
    }
    // The fresh folders went with their starts.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 10);
    qputenv("TMPDIR", oldTmp);
    if (!oldRuntime.isEmpty()) qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// A profile that can hold no lock file is locked through the runtime folder.
TEST(ProfileLock, AProfileWithoutALockFileIsLockedInTheFallbackFolder) {
    TempProfile profile;
    // A path below an ordinary file can never be made a folder, not even by root, whom missing
    // rights would not stop.
    const QString unusable = profile.Write("a-file", "x") + QStringLiteral("/profile");  // below a file
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const ProfileLock first(unusable, runtime.path());
    EXPECT_EQ(first.state(), ProfileLock::State::Held);
    // The file's path follows from the profile and the folder alone, so a second start with the
    // same two meets the same lock.
    EXPECT_EQ(first.FilePath(), ProfileLock::FallbackPath(unusable, runtime.path()));
    EXPECT_EQ(ProfileLock(unusable, runtime.path()).state(), ProfileLock::State::HeldByOther);
    // Without a fallback folder the answer is Unavailable, not HeldByOther: the caller can tell
    // that no lock was possible from another clock running.
    EXPECT_EQ(ProfileLock(unusable).state(), ProfileLock::State::Unavailable);
}

}  // namespace
