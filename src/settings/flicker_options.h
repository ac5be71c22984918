// The flicker page's edits of the Flicker word: the switches, the frequency
// in bits 1-2 and the range in bits 8-10.
#pragma once

#include <cstdint>

namespace settings {

inline constexpr int kFlickerMove = 0;         // the clock's position changes now and then
inline constexpr int kFlickerSize = 3;         // kept, never offered
inline constexpr int kFlickerDialogPlace = 4;  // the settings dialog opens at varying places
inline constexpr int kFlickerMessagePlace = 5; // message windows appear at varying places
inline constexpr int kFlickerFade = 6;         // the clock's opacity dips now and then

void SetFlickerFrequency(std::int32_t& flicker, int frequency);   // 0..3
void SetFlickerRange(std::int32_t& flicker, int range);           // 0..5

}  // namespace settings
