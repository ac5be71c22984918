/*
 * Holds the fixed tables that map each window or switch to its bit and opacity index, and derives
 * from an AnimateWindow value which controls are usable.
 */
#include "settings/effect_options.h"

#include <algorithm>

namespace settings {

// Position 5 gives 16 and 300 gives 255, so no window becomes fully transparent through this
// value.
int SnapOpacity(int position) { return std::clamp(position, kOpacityFloor, 255); }

const std::array<TranslucencyRow, 6>& TranslucencyRows() {
    static const std::array<TranslucencyRow, 6> rows = {{
        {TranslucentWindow::Clock, "時計", 0, LayerWindowLevel},
        {TranslucentWindow::Message, "メッセージ", 4, LayerWindowLevelMes},
        {TranslucentWindow::Timer, "タイマー", 6, LayerWindowLevelTimer},
        {TranslucentWindow::Calendar, "カレンダー", 2, LayerWindowLevelCalender},
        {TranslucentWindow::DayCalendar, "日めくり", 8, LayerWindowLevelDayInfo},
        {TranslucentWindow::WorldClock, "世界時計", 7, LayerWindowLevelZone},
    }};
    return rows;
}

const std::array<AnimationSwitch, 7>& AnimationSwitches() {
    static const std::array<AnimationSwitch, 7> switches = {{
        {"設定", 1},
        {"タイマー", 8},
        {"カレンダー", 2},
        {"日めくり", 7},
        {"世界時計", 6},
        {"メッセージ", 5},
        {"フェード効果", 12},
    }};
    return switches;
}

// Example: 0x20 has only bit 5 set and enables the message controls alone; 0x04 enables only the
// time. Bit 12, the fade switch, enables nothing itself.
AnimationEnabling AnimationEnablingFor(std::int32_t a) {
    AnimationEnabling e;
    e.testAndMode = BitSet(a, 1);
    e.time = BitSet(a, 1) || BitSet(a, 2) || BitSet(a, 6) || BitSet(a, 7) || BitSet(a, 8);
    e.message = BitSet(a, 5);
    return e;
}

}  // namespace settings
