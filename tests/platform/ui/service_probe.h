// Helpers for the tests that run real players and real D-Bus calls: sound
// files made on the spot, the streams of the test sound server and a fixture
// base for the players on it, this build's media module, the recording D-Bus
// stand-ins of tools/test_services.sh, and waiting with the event loop.
#pragma once

#include "platform/gui/media_module.h"
#include "support/qt_print.h"
#include "support/temp_profile.h"
#include "support/tone_wave.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

namespace probe {

// Runs the event loop until `done` or `ms` milliseconds passed; returns done().
inline bool WaitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The tests run no event loop of their own, so deferred deletions
        // (players the code under test let go of) are delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    return true;
}

// Keeps the event loop running for `ms` milliseconds.
inline void Spin(int ms) { WaitFor([] { return false; }, ms); }

// True when the tests' own sound server is there (PULSE_SERVER set by
// tools/test_services.sh and answering).
inline bool HaveTestSoundServer() {
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) return false;
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return p.waitForFinished(3000) && p.exitCode() == 0;
}

// Streams of this test process playing into the sound server now. Other
// tests may play at the same time on the same server; their streams carry
// their own process number and are not counted.
inline int SinkInputs() {
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!p.waitForFinished(3000)) return -1;
    const QString own = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    int n = 0;
    for (const QString& block : QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("Sink Input #")))
        n += block.contains(own);
    return n;
}

// The media module of this build, where the real players come from: the
// program finds it beside itself, a test program in the build folder.
inline MediaModule& BuildMediaModule() {
    static MediaModule module({QStringLiteral(MARVOLIN_MEDIA_MODULE_DIR)});
    return module;
}

// Base of the fixtures that play on the tests' sound server: a test is
// skipped without the server and starts only once no stream of this process
// plays any more; afterwards the server is given time to see the player go.
// Wav() makes a tone file of `ms` milliseconds in the test's own folder.
class SoundServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveTestSoundServer()) GTEST_SKIP() << "needs the test sound server (tools/test_services.sh)";
        ASSERT_TRUE(WaitFor([] { return SinkInputs() == 0; }, 5000));
    }
    void TearDown() override { Spin(100); }
    // True when SetUp skipped or failed; a derived SetUp then makes no player.
    static bool NotReady() { return IsSkipped() || HasFatalFailure(); }
    QString Wav(const QString& name, int ms) {
        const QString path = dir.File(name);
        EXPECT_TRUE(WriteToneWave(path, ms));
        return path;
    }

    TempProfile dir;
};

// A D-Bus session bus of this test process alone, with the recording
// stand-ins of tools/dbus_standins.py on it, so that tests running at the
// same time never share answers or records. Start() points this process's
// session bus and its login manager at it before the first D-Bus use.
class PrivateBus {
public:
    ~PrivateBus() { Stop(); }
    bool Start() {
        if (!runtime_.isValid()) return false;
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(10000)) return false;
        const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
        if (address.isEmpty()) return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        qputenv("MARVOLIN_LOGIN1_BUS", "session");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MARVOLIN_TEST_RUNTIME"), runtime_.path());
        env.insert(QStringLiteral("MARVOLIN_STANDIN_LOG"), runtime_.filePath(QStringLiteral("dbus_calls.log")));
        standins_.setProcessEnvironment(env);
        standins_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        standins_.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(MARVOLIN_SOURCE_DIR "/tools/dbus_standins.py")});
        if (!standins_.waitForStarted(5000)) return false;
        return WaitFor([] {
            auto* iface = QDBusConnection::sessionBus().interface();
            return iface && iface->isServiceRegistered(QStringLiteral("org.marvolin.TestStandins")).value();
        }, 10000);
    }
    void Stop() {
        for (QProcess* p : {&standins_, &daemon_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) p->kill();
            p->waitForFinished(1000);
        }
    }

private:
    QTemporaryDir runtime_;
    QProcess daemon_;
    QProcess standins_;
};

// The control object of the recording stand-ins on the session bus.
class Standins {
public:
    // True only when the login manager is pointed at the session bus and the
    // stand-ins own their names there. Power tests run only then, so they can
    // never reach a real login manager.
    static bool Available() {
        if (qEnvironmentVariable("MARVOLIN_LOGIN1_BUS") != QLatin1String("session")) return false;
        auto* iface = QDBusConnection::sessionBus().interface();
        return iface && iface->isServiceRegistered(QStringLiteral("org.marvolin.TestStandins")).value();
    }
    static QDBusMessage Call(const QString& method, const QVariantList& args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.marvolin.TestStandins"),
                                                        QStringLiteral("/org/marvolin/TestStandins"),
                                                        QStringLiteral("org.marvolin.TestStandins"), method);
        m.setArguments(args);
        return QDBusConnection::sessionBus().call(m);
    }
    static void Reset() { Call(QStringLiteral("Reset")); }
    static void SetAnswer(const QString& key, const QString& value) { Call(QStringLiteral("SetAnswer"), {key, value}); }
    static void SetScreenSaverActive(bool on) { Call(QStringLiteral("SetScreenSaverActive"), {on}); }
    static void Remove(const QString& name) { Call(QStringLiteral("Remove"), {name}); }
    // Calls recorded since the last Reset, "<interface>.<method> <args>".
    static QStringList Calls() {
        const QDBusMessage r = Call(QStringLiteral("Calls"));
        return r.arguments().isEmpty() ? QStringList{} : r.arguments().first().toStringList();
    }
    // The recorded calls that are not questions (Can..., Get...).
    static QStringList Actions() {
        QStringList out;
        for (const QString& c : Calls()) {
            const QString method = c.section(u' ', 0, 0).section(u'.', -1);
            if (!method.startsWith(QLatin1String("Can")) && !method.startsWith(QLatin1String("Get"))) out << c;
        }
        return out;
    }
};

}  // namespace probe
