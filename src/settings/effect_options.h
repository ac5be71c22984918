// The effects page's tables and rules: the translucency of each window (its
// LayerWindow bit and opacity value), the animation switches of
// AnimateWindow, which controls each switch enables, and the opacity floor.
#pragma once

#include "store/app_settings.h"

#include <array>
#include <cstdint>

namespace settings {

// An opacity slider's position below this snaps back to it.
inline constexpr int kOpacityFloor = 16;
int SnapOpacity(int position);

enum class TranslucentWindow { Clock, Message, Timer, Calendar, DayCalendar, WorldClock };

struct TranslucencyRow {
    TranslucentWindow window;
    const char* label;
    int layerBit;       // bit of LayerWindow
    int level;          // index into LayerLevels
};
const std::array<TranslucencyRow, 6>& TranslucencyRows();

struct AnimationSwitch {
    const char* label;
    int bit;            // bit of AnimateWindow
};
const std::array<AnimationSwitch, 7>& AnimationSwitches();

inline constexpr int kAnimateTimeMin = 1, kAnimateTimeMax = 1100;
inline constexpr int kMessageAnimateTimeMin = 1, kMessageAnimateTimeMax = 3500;
inline constexpr int kBlendMin = 0, kBlendMax = 255;

// Which animation controls are enabled for an AnimateWindow value.
struct AnimationEnabling {
    bool testAndMode = false;   // "テスト" and the page-switch mode (bit 1)
    bool time = false;          // the window animation time (bits 1, 2, 6, 7, 8)
    bool message = false;       // the message time and "フェード効果" (bit 5)
};
AnimationEnabling AnimationEnablingFor(std::int32_t animateWindow);

inline bool BitSet(std::int32_t v, int bit) { return (static_cast<std::uint32_t>(v) >> bit) & 1; }
inline void SetBitOf(std::int32_t& v, int bit, bool on) {
    const auto mask = static_cast<std::int32_t>(1u << bit);
    v = on ? (v | mask) : (v & ~mask);
}

}  // namespace settings
