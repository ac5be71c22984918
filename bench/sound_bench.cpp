// How long the clock's paint is held by the time signal: the signal step of
// every paint, and the start of a chime on the real sound player (the call
// returns while the sound plays on; this is the part the paint waits for).
#include "alarm/time_signal.h"
#include "platform/gui/sound_player.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

class NullSounds final : public SoundPlayer {
public:
    int plays = 0;
    bool Play(const QString&) override { return ++plays, true; }
    bool PlayAndWait(const QString&, int) override { return true; }
    void Stop() override {}
    bool IsPlaying() const override { return false; }
};

// A day of paints, two a second, with pattern 3 and the half-hour B.
void BM_SignalStepDay(benchmark::State& state) {
    SignalSettings signal;
    signal.SignalON = 1;
    signal.SignalN = 3;
    signal.SignalON30 = 1;
    signal.SignalWAV = QStringLiteral("a.wav");
    signal.SignalWAV3 = QStringLiteral("b.wav");
    NullSounds sounds;
    for (auto _ : state) {
        TimeSignal ts(signal, sounds);
        std::int16_t adjusting = 0;
        for (int s = 0; s < 86400; ++s) {
            const civil::SystemTime t = civil::FromSeconds(s);
            ts.Step(t, adjusting);
            ts.Play();
            ts.Step(t, adjusting);
        }
        benchmark::DoNotOptimize(ts.counters);
    }
    state.SetItemsProcessed(state.iterations() * 86400 * 2);
}
BENCHMARK(BM_SignalStepDay)->Unit(benchmark::kMillisecond);

QString MakeWav(const QString& path) {
    const int rate = 22050, samples = rate / 5;
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(6000 * std::sin(2 * M_PI * 880 * i / rate)), pcm.data() + 2 * i);
    QByteArray h;
    auto u32 = [&h](quint32 v) { char b[4]; qToLittleEndian(v, b); h.append(b, 4); };
    auto u16 = [&h](quint16 v) { char b[2]; qToLittleEndian(v, b); h.append(b, 2); };
    h += "RIFF"; u32(quint32(36 + pcm.size())); h += "WAVE";
    h += "fmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    h += "data"; u32(quint32(pcm.size()));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(h + pcm);
    return path;
}

// Starting one chime on the real player, cutting the one before.
void BM_SoundPlayerStart(benchmark::State& state) {
    QTemporaryDir dir;
    const QString wav = MakeWav(dir.filePath(QStringLiteral("chime.wav")));
    auto player = MakeSoundPlayer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(player->Play(wav));
        state.PauseTiming();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    player->Stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SoundPlayerStart)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
