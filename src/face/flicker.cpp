/*
 * Decides, one timer event at a time, whether the clock jitters or briefly fades, and hands the
 * result back for the caller to apply. FlickerDispatch is the entry: a random draw sends an event
 * either to the transparency roll or to the movement code. A move comes in two halves that share
 * FlickerState, the first from FlickerMovementStep and the rest from FlickerSecondHalf. The
 * displacement sums are updated here as each half is decided, so they match the window only if the
 * caller carries out every returned move.
 */
#include "face/flicker.h"

#include <array>
#include <cstdlib>

namespace face {

namespace {
// Indexed by frequency: a larger divisor means rarer fades and longer waits between moves.
const std::array<int, 4> kDivisors = {525, 108, 16, 4};
const std::array<const char*, 4> kFrequencyNames = {"まれ", "時々", "多い", "頻繁"};
const std::array<int, 4> kRangeLimits = {2, 8, 26, 83};
const std::array<const char*, 6> kRangeNames = {"極狭い範囲", "狭い範囲", "少し広い範囲",
                                                "広い範囲",   "画面全域", "範囲制限なし"};
}  // namespace

int FlickerFrequency(std::int32_t flicker) { return (flicker >> 1) & 3; }
int FlickerDivisor(int frequency) { return kDivisors[frequency & 3]; }
QString FlickerFrequencyName(int frequency) { return QString::fromUtf8(kFrequencyNames[frequency & 3]); }

int FlickerMoveRange(std::int32_t flicker) {
    const int r = (flicker >> 8) & 7;
    return r >= 6 ? 1 : r;
}
int FlickerPageRange(std::int32_t flicker) {
    const int r = (flicker >> 8) & 7;
    return r < 5 ? r : 5;
}
int FlickerRangeLimit(int range) { return range >= 0 && range < 4 ? kRangeLimits[range] : -1; }
QString FlickerRangeName(int range) {
    return range >= 0 && range < 6 ? QString::fromUtf8(kRangeNames[range]) : QString();
}

FlickerOutcome FlickerTransparencyRoll(const AppSettings& s, FaceRandom& random) {
    FlickerOutcome out;
    if (random.Next() % FlickerDivisor(FlickerFrequency(s.Flicker)) != 0) return out;
    out.fade = true;
    // Drawn only after a hit, so a miss uses one random number and a hit two.
    out.hiddenCounter = random.Next() % 2 + 1;
    const int normal = (s.LayerWindow & 1) ? s.LayerLevels[LayerWindowLevel] : 255;
    out.fadeStart = normal;
    out.fadeTarget = s.LayerLevels[LayerWindowLevelMouseHide];
    // Integer arithmetic: fading from 255 to 75 gives 180 * 50 / 180 = 50 per step.
    out.fadeStep = (normal - out.fadeTarget) * 50 / 180;
    return out;
}

int StepWithinArea(int pos, int len, int d, int lo, int span, bool turnBack) {
    auto leaves = [&](int step) {
        return (step < 0 && pos + step < lo) || (step > 0 && pos + len + step > lo + span);
    };
    // With pos 0, lo 0 and d -2, the step leaves the area, so it becomes +2 if turnBack is set and
    // the far edge has room, otherwise 0.
    if (!leaves(d)) return d;
    return !turnBack || leaves(-d) ? 0 : -d;
}

FlickerOutcome FlickerMovementStep(FlickerState& st, std::int32_t flicker, const FlickerContext& c,
                                   FaceRandom& random) {
    FlickerOutcome out;
    if (st.countdown <= 0 && MovementFlickerOn(flicker)) {
        // The decrement below also runs in this call, so a drawn 3 leaves 2 and the next move
        // comes on the third call from now.
        st.countdown = static_cast<std::int16_t>(random.Next() % FlickerDivisor(FlickerFrequency(flicker)) + 3);
        int dx = random.Next() % 5 - 2;
        int dy = random.Next() % 5 - 2;
        const int range = FlickerMoveRange(flicker);
        const int L = FlickerRangeLimit(range);
        if (range <= 3) {
            // With limit 2 and a displacement of 2, a step of +1 would reach 3 and becomes -1.
            if (std::abs(st.DX + dx) > L) dx = -dx;
            if (std::abs(st.DY + dy) > L) dy = -dy;
            if (c.x + c.w / 3 + dx < 0) dx = 0;
            if (c.y + c.h / 3 + dy < 0) dy = 0;
            if (c.x + 2 * c.w / 3 + dx > c.screenW) dx = 0;
            if (c.y + 2 * c.h / 3 + dy > c.screenH) dy = 0;
        } else if (range == 4) {
            if (c.x + c.w / 3 + dx < 0) dx = -dx;
            if (c.y + c.h / 3 + dy < 0) dy = -dy;
            if (c.x + 2 * c.w / 3 + dx > c.screenW) dx = -dx;
            if (c.y + 2 * c.h / 3 + dy > c.screenH) dy = -dy;
        }
        // Whatever the range, the whole clock stays on its monitor's work area.
        const bool area = c.areaW > 0 && c.areaH > 0;
        dx = StepWithinArea(c.x, c.w, dx, area ? c.areaX : 0, area ? c.areaW : c.screenW, range > 3);
        dy = StepWithinArea(c.y, c.h, dy, area ? c.areaY : 0, area ? c.areaH : c.screenH, range > 3);
        st.dx = static_cast<std::int16_t>(dx);
        st.dy = static_cast<std::int16_t>(dy);
        // Division truncates toward zero: a step of 2 splits into 1 and 1, a step of -1 into 0 and
        // -1.
        st.DX += dx / 2;
        st.DY += dy / 2;
        out.move = true;
        out.newX = c.x + dx / 2;
        out.newY = c.y + dy / 2;
        out.startSecondHalf = true;
    }
    --st.countdown;
    return out;
}

FlickerOutcome FlickerSecondHalf(FlickerState& st, const FlickerContext& c) {
    FlickerOutcome out;
    out.stopSecondHalf = true;
    // Takes the remainder rather than dx / 2 again, so odd steps are not lost.
    const int hx = st.dx - st.dx / 2, hy = st.dy - st.dy / 2;
    st.DX += hx;
    st.DY += hy;
    out.move = true;
    out.newX = c.x + hx;
    out.newY = c.y + hy;
    return out;
}

FlickerOutcome FlickerDispatch(FlickerState& st, const AppSettings& s, FlickerTimer timer, const FlickerContext& c,
                               FaceRandom& random) {
    // Returns before any random draw, leaving the state and a pending second half untouched.
    if (c.hiddenCounter != 0) return {};
    const bool even = random.Next() % 2 == 0;
    if (even && MovementFlickerOn(s.Flicker) && (s.Flicker & 0x40) && !c.screen256 && !c.dragging) {
        if (timer == FlickerTimer::Step) return FlickerTransparencyRoll(s, random);
        return {};  // the second half waits for the next 50 ms
    }
    if (timer == FlickerTimer::Step) return FlickerMovementStep(st, s.Flicker, c, random);
    return FlickerSecondHalf(st, c);
}

}  // namespace face
