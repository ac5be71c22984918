// The flicker of the clock: moves within the range of its home position,
// bounces at the screen edges, and the transparency dips.
#include "face/flicker.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <deque>

using namespace face;

namespace {

class ScriptedRandom final : public FaceRandom {
public:
    explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
    int Next() override {
        if (values_.empty()) return 1;
        const int v = values_.front();
        values_.pop_front();
        return v;
    }

private:
    std::deque<int> values_;
};

// Flicker word with movement on, transparency off, frequency 3 and a range.
std::int32_t Movement(int range) { return 1 | (3 << 1) | (range << 8); }

FlickerContext Screen(int x, int y) {
    FlickerContext c;
    c.x = x, c.y = y, c.w = 290, c.h = 260, c.screenW = 1920, c.screenH = 1080;
    return c;
}

// Runs timer events as the window would: a move's second half follows each move.
struct Walk {
    FlickerState st;
    int x, y;
    int maxDX = 0, maxDY = 0;
    Walk(int x0, int y0) : x(x0), y(y0) {}
    void Run(const AppSettings& s, FaceRandom& random, int events, int screenW = 1920, int screenH = 1080) {
        for (int i = 0; i < events; ++i) {
            FlickerContext c = Screen(x, y);
            c.screenW = screenW, c.screenH = screenH;
            FlickerOutcome o = FlickerDispatch(st, s, FlickerTimer::Step, c, random);
            if (o.move) x = o.newX, y = o.newY;
            while (o.startSecondHalf) {
                c = Screen(x, y);
                c.screenW = screenW, c.screenH = screenH;
                const FlickerOutcome half = FlickerDispatch(st, s, FlickerTimer::SecondHalf, c, random);
                if (half.move) x = half.newX, y = half.newY;
                if (half.stopSecondHalf) break;
            }
            maxDX = std::max(maxDX, std::abs(st.DX));
            maxDY = std::max(maxDY, std::abs(st.DY));
        }
    }
};

}  // namespace

TEST(Flicker, RangesAndNames) {
    EXPECT_EQ(FlickerFrequency(0xFFFFFD), 2);
    EXPECT_EQ(FlickerDivisor(2), 16);
    EXPECT_EQ(FlickerFrequencyName(0), QStringLiteral("まれ"));
    // The default stored range 7 moves as range 1, while the page shows 5.
    EXPECT_EQ(FlickerMoveRange(0xFFFFFD), 1);
    EXPECT_EQ(FlickerPageRange(0xFFFFFD), 5);
    EXPECT_EQ(FlickerRangeLimit(FlickerMoveRange(0xFFFFFD)), 8);
    EXPECT_EQ(FlickerRangeLimit(4), -1);
    EXPECT_EQ(FlickerRangeName(5), QStringLiteral("範囲制限なし"));
}

TEST(Flicker, LongWalksStayWithinTheLimit) {
    const int limits[4] = {2, 8, 26, 83};
    for (int range = 0; range < 4; ++range) {
        AppSettings s;
        s.Flicker = Movement(range);
        StdFaceRandom random(1234 + range);
        Walk walk(800, 400);
        walk.Run(s, random, 200000);
        EXPECT_LE(walk.maxDX, limits[range]) << range;
        EXPECT_LE(walk.maxDY, limits[range]) << range;
        EXPECT_EQ(walk.maxDX, limits[range]) << "the walk reaches its bound, range " << range;
        // The displacement is always the sum of what was moved.
        EXPECT_EQ(walk.x - 800, walk.st.DX);
        EXPECT_EQ(walk.y - 400, walk.st.DY);
    }
    // Without a limit the walk wanders beyond every bounded range.
    AppSettings s;
    s.Flicker = Movement(5);
    StdFaceRandom random(99);
    Walk walk(800, 400);
    walk.Run(s, random, 200000);
    EXPECT_GT(std::max(walk.maxDX, walk.maxDY), 83);
}

TEST(Flicker, ScreenEdges) {
    // Range 4 near the right edge: the point at two thirds of the width never
    // passes the screen's right edge.
    AppSettings s;
    s.Flicker = Movement(4);
    StdFaceRandom random(7);
    Walk walk(1920 - 2 * 290 / 3, 400);
    for (int i = 0; i < 20000; ++i) {
        walk.Run(s, random, 1);
        ASSERT_LE(walk.x + 2 * 290 / 3, 1920 + 1);  // a half step may reach one pixel past before turning back
    }
    // Ranges 0-3: a step that would take the point at one third of the width
    // past the left edge is dropped, while the vertical step stays.
    FlickerState st;
    s.Flicker = Movement(3);
    ScriptedRandom scripted({1 /* odd: a movement step */, 0 /* countdown */, 0 /* dx = -2 */, 4 /* dy = +2 */});
    FlickerContext c = Screen(-96, 400);  // x + w/3 = 0
    const FlickerOutcome o = FlickerDispatch(st, s, FlickerTimer::Step, c, scripted);
    EXPECT_TRUE(o.move);
    EXPECT_EQ(st.dx, 0);
    EXPECT_EQ(st.dy, 2);
    EXPECT_EQ(o.newX, -96);
    EXPECT_EQ(o.newY, 401);
}

TEST(Flicker, EveryRangeKeepsTheWholeClockInTheWorkArea) {
    // A work area below a 30-pixel panel on a 1280 x 800 monitor; the clock
    // starts in each of its corners, and once just outside it.
    struct Start {
        int x, y;
    } starts[] = {{0, 30}, {1280 - 290, 30}, {0, 800 - 260}, {1280 - 290, 800 - 260}, {-1, 29}};
    for (int range = 0; range <= 5; ++range) {
        for (const Start& start : starts) {
            SCOPED_TRACE(testing::Message() << "range " << range << " from " << start.x << "," << start.y);
            AppSettings s;
            s.Flicker = Movement(range);
            StdFaceRandom random(31 * range + start.x);
            FlickerState st;
            int x = start.x, y = start.y;
            auto context = [&] {
                FlickerContext c = Screen(x, y);
                c.screenW = 1280, c.screenH = 800;
                c.areaX = 0, c.areaY = 30, c.areaW = 1280, c.areaH = 770;
                return c;
            };
            for (int i = 0; i < 20000; ++i) {
                FlickerOutcome o = FlickerDispatch(st, s, FlickerTimer::Step, context(), random);
                if (o.move) x = o.newX, y = o.newY;
                if (o.startSecondHalf) {
                    o = FlickerDispatch(st, s, FlickerTimer::SecondHalf, context(), random);
                    if (o.move) x = o.newX, y = o.newY;
                }
                // Never further out than it started.
                ASSERT_GE(x, std::min(start.x, 0));
                ASSERT_GE(y, std::min(start.y, 30));
                ASSERT_LE(x + 290, 1280);
                ASSERT_LE(y + 260, 800);
            }
        }
    }
    EXPECT_EQ(StepWithinArea(-10, 120, 2, 0, 100, true), 0);  // wider than the area: no way is in
    EXPECT_EQ(StepWithinArea(-1, 100, -2, 0, 500, true), 2);
    EXPECT_EQ(StepWithinArea(-1, 100, -2, 0, 500, false), 0);
    EXPECT_EQ(StepWithinArea(-5, 100, 2, 0, 500, false), 2);
}

TEST(Flicker, CountdownAndTwoHalves) {
    AppSettings s;
    s.Flicker = Movement(1);
    FlickerState st;
    // First event moves at once: countdown = 9 mod 4 + 3 = 4, dx = 4 - 2 = 2, dy = 0 - 2 = -2.
    ScriptedRandom random({1, 9, 4, 0});
    FlickerContext c = Screen(500, 500);
    FlickerOutcome o = FlickerDispatch(st, s, FlickerTimer::Step, c, random);
    ASSERT_TRUE(o.move);
    EXPECT_TRUE(o.startSecondHalf);
    EXPECT_EQ(o.newX, 501);
    EXPECT_EQ(o.newY, 499);
    EXPECT_EQ(st.countdown, 3);
    // The second half moves the rest.
    c = Screen(501, 499);
    o = FlickerDispatch(st, s, FlickerTimer::SecondHalf, c, random);
    EXPECT_TRUE(o.stopSecondHalf);
    EXPECT_EQ(o.newX, 502);
    EXPECT_EQ(o.newY, 498);
    EXPECT_EQ(st.DX, 2);
    EXPECT_EQ(st.DY, -2);
    EXPECT_EQ(HomeX(st, 502), 500);
    // The next three events only count down.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(FlickerDispatch(st, s, FlickerTimer::Step, c, random).move);
    EXPECT_EQ(st.countdown, 0);
    ResetFlickerDisplacement(st);
    EXPECT_EQ(HomeX(st, 502), 502);
}

TEST(Flicker, TransparencyDipsAndHiddenClock) {
    AppSettings s;  // default: movement and transparency on, frequency 2 (divisor 16)
    FlickerState st;
    FlickerContext c = Screen(500, 500);
    // While hidden nothing happens, not even a random draw.
    c.hiddenCounter = 1;
    ScriptedRandom none({});
    EXPECT_FALSE(FlickerDispatch(st, s, FlickerTimer::Step, c, none).move);
    c.hiddenCounter = 0;
    // An even draw makes the roll; 32 mod 16 = 0 dips; hidden counter 1 + 1.
    ScriptedRandom dip({2, 32, 1});
    FlickerOutcome o = FlickerDispatch(st, s, FlickerTimer::Step, c, dip);
    EXPECT_TRUE(o.fade);
    EXPECT_FALSE(o.move);
    EXPECT_EQ(o.hiddenCounter, 2);
    EXPECT_EQ(o.fadeStart, 192);   // LayerWindowLevel, translucency on
    EXPECT_EQ(o.fadeTarget, 64);   // LayerWindowLevelMouseHide
    EXPECT_EQ(o.fadeStep, 35);     // (192 - 64) x 50 / 180
    // A roll that misses does nothing; an even draw leaves a pending second half waiting.
    ScriptedRandom miss({2, 33});
    EXPECT_FALSE(FlickerDispatch(st, s, FlickerTimer::Step, c, miss).fade);
    ScriptedRandom wait({4});
    o = FlickerDispatch(st, s, FlickerTimer::SecondHalf, c, wait);
    EXPECT_FALSE(o.move);
    EXPECT_FALSE(o.stopSecondHalf);
    // While a drag is in progress an even draw still moves.
    c.dragging = true;
    ScriptedRandom drag({2, 0, 4, 2});
    EXPECT_TRUE(FlickerDispatch(st, s, FlickerTimer::Step, c, drag).move);
    // Translucency off: the dip starts from full opacity.
    s.LayerWindow = 0;
    ScriptedRandom opaque({0, 0});
    EXPECT_EQ(FlickerTransparencyRoll(s, opaque).fadeStart, 255);
}

TEST(Flicker, ClockFlickerKeepsTheHomePosition) {
    AppSettings s;
    s.Flicker = Movement(0);
    ClockFlicker flicker(5);
    int x = 700, y = 300;
    for (int i = 0; i < 500; ++i) {
        FlickerOutcome o = flicker.OnTimer(s, FlickerTimer::Step, Screen(x, y));
        if (o.move) x = o.newX, y = o.newY;
        if (o.startSecondHalf) {
            o = flicker.OnTimer(s, FlickerTimer::SecondHalf, Screen(x, y));
            if (o.move) x = o.newX, y = o.newY;
        }
        ASSERT_EQ(flicker.HomeX(x), 700);
        ASSERT_EQ(flicker.HomeY(y), 300);
    }
    // After a drag the window's place is the new home.
    flicker.DragEnded();
    EXPECT_EQ(flicker.HomeX(x), x);
    EXPECT_EQ(flicker.HomeY(y), y);
}
