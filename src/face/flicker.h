// The clock's "flicker": now and then it moves a pixel or two in a random
// direction, within a chosen range of its home position, and now and then its
// opacity dips to the mouse-hidden level. Driven by the main window's flicker
// timer (every 1300 ms) and the 50 ms timer of a move's second half; this file
// decides, the window applies the result.
#pragma once

#include "face/face_random.h"
#include "store/app_settings.h"

#include <QString>
#include <cstdint>

namespace face {

// Frequency 0..3 (Flicker bits 1-2) and range 0..5 (bits 8-10).
int FlickerFrequency(std::int32_t flicker);
int FlickerDivisor(int frequency);
QString FlickerFrequencyName(int frequency);
// The range the clock moves by: stored 6 and 7 move as range 1.
int FlickerMoveRange(std::int32_t flicker);
// The range the flicker page's slider shows: the stored range, at most 5.
int FlickerPageRange(std::int32_t flicker);
// Limit on the displacement of ranges 0..3; -1 for the unlimited ranges.
int FlickerRangeLimit(int range);
QString FlickerRangeName(int range);

struct FlickerState {
    std::int16_t countdown = 0;   // movement events left until the next move
    std::int16_t dx = 0, dy = 0;  // the current move, -2 .. 2 each
    std::int32_t DX = 0, DY = 0;  // sum of all moves since start-up or the last drag
};

// What the window knows at a flicker event.
struct FlickerContext {
    int hiddenCounter = 0;       // non-zero while the clock is hidden or faded
    bool screen256 = false;      // a 256-colour screen: no layered effects
    bool dragging = false;       // a drag of the clock is in progress
    int x = 0, y = 0;            // the window's current position
    int w = 0, h = 0;            // xSize, ySize
    int screenW = 0, screenH = 0;  // the primary screen
    // The work area of the clock's monitor, in the same coordinates as x and
    // y; an empty area stands for the primary screen.
    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
};

// A step of d pixels along one axis for a window at pos of length len, kept
// within [lo, lo + span): a step that would take an edge out turns back (when
// turnBack; the bounded ranges drop it, so that the turn cannot pass their
// limit), and is dropped if that takes the other edge out. A step towards the
// area from outside it is kept.
int StepWithinArea(int pos, int len, int d, int lo, int span, bool turnBack);

enum class FlickerTimer { Step = 8, SecondHalf = 9 };

// What the window must do after a flicker event.
struct FlickerOutcome {
    bool move = false;            // move the window to (newX, newY)
    int newX = 0, newY = 0;
    bool startSecondHalf = false;  // start the 50 ms timer
    bool stopSecondHalf = false;   // kill it
    bool fade = false;            // a transparency dip: start the fade-out
    int hiddenCounter = 0;        // with fade: the new hidden counter (1 or 2)
    int fadeStart = 0, fadeTarget = 0, fadeStep = 0;
};

// One event of timer 8 or 9.
FlickerOutcome FlickerDispatch(FlickerState& state, const AppSettings& s, FlickerTimer timer,
                               const FlickerContext& ctx, FaceRandom& random);

// Parts of the dispatch, for the window and for tests.
FlickerOutcome FlickerMovementStep(FlickerState& state, std::int32_t flicker, const FlickerContext& ctx,
                                   FaceRandom& random);
FlickerOutcome FlickerSecondHalf(FlickerState& state, const FlickerContext& ctx);
FlickerOutcome FlickerTransparencyRoll(const AppSettings& s, FaceRandom& random);

// The flicker of one clock window: its state and its random source, for the
// window's two flicker timers.
class ClockFlicker {
public:
    explicit ClockFlicker(std::uint32_t seed) : random_(seed) {}
    FlickerOutcome OnTimer(const AppSettings& s, FlickerTimer timer, const FlickerContext& ctx) {
        return FlickerDispatch(state_, s, timer, ctx, random_);
    }
    const FlickerState& State() const { return state_; }
    // A drag of the clock ended: its new place is the home position.
    void DragEnded() { state_.DX = state_.DY = 0; }
    // The position to store for a window at (x, y).
    int HomeX(int x) const { return x - state_.DX; }
    int HomeY(int y) const { return y - state_.DY; }

private:
    FlickerState state_;
    StdFaceRandom random_;
};

// The movement flicker is on; the transparency flicker needs it too, so
// without it the flicker timer has nothing to do.
inline bool MovementFlickerOn(int flicker) { return (flicker & 1) != 0; }

// The stored home position of a displaced clock.
inline int HomeX(const FlickerState& st, int x) { return x - st.DX; }
inline int HomeY(const FlickerState& st, int y) { return y - st.DY; }
// A drag of the clock ended: its new place is the home position.
inline void ResetFlickerDisplacement(FlickerState& st) { st.DX = st.DY = 0; }

}  // namespace face
