/*
 * Packs two clamped values into one word, frequency in bits 1-2 and range in bits 8-10, preserving
 * the rest.
 */
#include "settings/flicker_options.h"

#include <algorithm>

namespace settings {

void SetFlickerFrequency(std::int32_t& flicker, int frequency) {
    flicker = (flicker & ~0x6) | (std::clamp(frequency, 0, 3) << 1);
}

void SetFlickerRange(std::int32_t& flicker, int range) {
    flicker = (flicker & ~0x700) | (std::clamp(range, 0, 5) << 8);
}

}  // namespace settings
