// Helpers for the tests that run real players and real D-Bus calls: sound
// files made on the spot, the streams of the test sound server, the recording
// D-Bus stand-ins of tools/test_services.sh, and waiting with the event loop.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <ostream>

// Readable test failures for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{";
    for (const QString& s : l) *os << " \"" << s.toStdString() << "\"";
    *os << " }";
}

namespace probe {

// Writes a 16-bit mono PCM wave file with a sine tone of `ms` milliseconds.
inline bool WriteWav(const QString& path, int ms, int hz = 880) {
    const int rate = 22050;
    const int samples = rate * ms / 1000;
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const auto v = qint16(8000 * std::sin(2 * M_PI * hz * i / rate));
        qToLittleEndian<qint16>(v, pcm.data() + 2 * i);
    }
    QByteArray h;
    auto u32 = [&h](quint32 v) { char b[4]; qToLittleEndian(v, b); h.append(b, 4); };
    auto u16 = [&h](quint16 v) { char b[2]; qToLittleEndian(v, b); h.append(b, 2); };
    h += "RIFF"; u32(quint32(36 + pcm.size())); h += "WAVE";
    h += "fmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    h += "data"; u32(quint32(pcm.size()));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(h + pcm) == h.size() + pcm.size();
}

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

// Streams playing into the sound server now.
inline int SinkInputs() {
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!p.waitForFinished(3000)) return -1;
    return int(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
}

// The control object of the recording stand-ins on the private session bus.
class Standins {
public:
    // True only under the test services: the login manager is pointed at the
    // session bus and the stand-ins own their names there. Power tests run
    // only then, so they can never reach a real login manager.
    static bool Available() {
        if (qEnvironmentVariable("MARVOLIN_LOGIN1_BUS") != QLatin1String("session")) return false;
        if (qEnvironmentVariableIsEmpty("MARVOLIN_TEST_RUNTIME")) return false;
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
