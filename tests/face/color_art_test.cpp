// The colour-cycle tables and generator of the colour art.
#include "face/color_art.h"

#include <gtest/gtest.h>
#include <deque>

using namespace face;

namespace {
class ScriptedRandom final : public FaceRandom {
public:
    explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
    int Next() override {
        const int v = values_.front();
        values_.pop_front();
        return v;
    }

private:
    std::deque<int> values_;
};
}  // namespace

TEST(ColorArt, TablesFollowASineWithinRange) {
    for (int n : ColorArtGenerator::kLengths) {
        const auto table = BuildColourCycleTable(n);
        ASSERT_EQ(static_cast<int>(table.size()), n);
        EXPECT_EQ(table[0], 127);  // trunc(0 + 127.5)
        int lo = 255, hi = -1;
        for (int v : table) lo = std::min(lo, v), hi = std::max(hi, v);
        EXPECT_EQ(lo, 0) << n;
        EXPECT_EQ(hi, 254) << n;
    }
    // Near the quarter of the 835 table: 127 sin(2 pi 209 / 835) = 126.9998 -> 254.
    const auto t835 = BuildColourCycleTable(835);
    EXPECT_EQ(t835[209], 254);
    // A point of the falling half: i = 500, 127 sin(...) = -73.87 -> trunc(53.63) = 53.
    EXPECT_EQ(t835[500], 53);
}

TEST(ColorArt, PhasesStartAtRandomAndWrap) {
    ScriptedRandom random({1000, 786, 5});
    ColorArtGenerator art(random);
    EXPECT_EQ(art.Phases(), (std::array<int, 3>{165, 786, 5}));  // rand mod N
    // Without advancing, the colour stays.
    const ArtColour c = art.NextArtColour(false);
    EXPECT_EQ(art.NextArtColour(false), c);
    EXPECT_EQ(c.red, art.Table(0)[165]);
    EXPECT_EQ(c.green, art.Table(1)[786]);
    // Advancing first steps each phase by one, wrapping at its length.
    const ArtColour next = art.NextArtColour(true);
    EXPECT_EQ(art.Phases(), (std::array<int, 3>{166, 0, 6}));
    EXPECT_EQ(next.green, art.Table(1)[0]);
    EXPECT_EQ(next.blue, art.Table(2)[6]);
}
