// A sound file made on the spot for the tests and benchmarks that play real
// sound: 16-bit mono PCM at 22050 Hz holding one sine tone.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>

// Writes a wave file with a tone of `ms` milliseconds at `hz`, peaking at
// `amplitude` (of 32767); false when the file could not be written whole.
inline bool WriteToneWave(const QString& path, int ms, int hz = 880, int amplitude = 8000) {
    const int rate = 22050;
    const int samples = rate * ms / 1000;
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const auto v = qint16(amplitude * std::sin(2 * M_PI * hz * i / rate));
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
