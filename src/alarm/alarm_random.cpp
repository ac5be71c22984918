/*
 * Advances the state modulo 2^32 and returns bits 16 to 30.
 */
#include "alarm/alarm_random.h"

int AlarmRandom::Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
}
