// Chime patterns of the time signal and the stepping of their counters.
#include "alarm/time_signal.h"

#include "platform/gui/sound_player.h"

namespace {

// The hour as the signal counts it: 1..12, with 0 and 12 both twelve strokes.
int StrokeCount(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

}  // namespace

void SignalStep(ChimeCounters& c, const SignalSettings& signal, int hour, int minute, int second,
                int previousSecond, std::int16_t& adjusting) {
    // Several paints can fall in one second. Without this test a later paint would reload a
    // counter that ChimePlay has already stepped down.
    if (signal.SignalON != 0 && second != previousSecond) {
        const int pattern = signal.SignalN;
        const bool fullHour = minute == 0 && second == 0;
        if (fullHour && (pattern == 0 || pattern == 3)) c.ChimeA = 1;
        if (fullHour && pattern == 1) c.ChimeA = std::int16_t(StrokeCount(hour));
        // Every second count is a silent gap: at 3 o'clock the counter starts at 5, sounds at 5, 3
        // and 1, and rests at 4 and 2.
        if (fullHour && pattern == 2) c.ChimeA = std::int16_t(2 * StrokeCount(hour) - 1);
        // B is loaded afresh at seconds 56 to 59, and A follows at second 0.
        if (pattern == 3 && minute == 59 && second >= 56) c.ChimeB = 1;
        if (pattern == 4 && minute == 59 && second == 57) c.ChimeA = 1;
        if (signal.SignalON30 != 0) {
            const bool halfHour = pattern == 4 ? (minute == 29 && second == 57) : (minute == 30 && second == 0);
            if (halfHour) c.ChimeB = 1;
        }
    }
    if (adjusting == 2) adjusting = 1;
    // This runs after the loading above, so a chime loaded in this very step is dropped too.
    if (adjusting != 0) c.ChimeA = c.ChimeB = 0;
}

void ChimePlay(ChimeCounters& c, const SignalSettings& signal, SoundPlayer& sounds) {
    if (c.ChimeA > 0 && !(signal.SignalN == 2 && c.ChimeA % 2 == 0)) sounds.Play(signal.SignalWAV);
    if (c.ChimeB > 0) sounds.Play(signal.SignalWAV3);
    // A single stroke goes 1, 0, -1, -2, -3, so ChimesQuiet holds only three steps after the step
    // that played it.
    if (c.ChimeA >= -2) --c.ChimeA;
    if (c.ChimeB >= -2) --c.ChimeB;
}

void TimeSignal::Step(const civil::SystemTime& t, std::int16_t& adjusting) {
    SignalStep(counters, signal_, t.wHour, t.wMinute, t.wSecond, previousSecond_, adjusting);
    previousSecond_ = t.wSecond;
}
