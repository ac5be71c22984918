// How long the clock's paint is held by the time signal: the signal step of
// every paint, and the start of a chime on the real sound player (the call
// returns while the sound plays on; this is the part the paint waits for).
#include "alarm/time_signal.h"
#include "platform/gui/media_module.h"
#include "platform/gui/sound_player.h"
#include "support/tone_wave.h"
#include "widget_bench_main.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

// Starting one chime on the real player, cutting the one before.
void BM_SoundPlayerStart(benchmark::State& state) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("chime.wav"));
    WriteToneWave(wav, 200, 880, 6000);
    MediaModule module({QStringLiteral(MARVOLIN_MEDIA_MODULE_DIR)});
    if (!module.Load()) {
        state.SkipWithError("the media module of this build could not be loaded");
        return;
    }
    auto player = MakeSoundPlayer(module);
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

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
