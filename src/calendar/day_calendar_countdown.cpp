// Day calendar countdowns.
#include "calendar/day_calendar_countdown.h"

// Steps the countdowns by one second; each function returns true once, when its wait ends, and
// then rests until the counter is set again.
bool DayCalendarCountdowns::SpinSecond() {
    if (spinCountdown <= 0) return false;
    return --spinCountdown == 0;
}

bool DayCalendarCountdowns::ReturnSecond(bool returnOn) {
    if (returnCountdown < 0 || !returnOn) return false;
    if (returnCountdown > 0) --returnCountdown;
    if (returnCountdown != 0) return false;
    returnCountdown = -1;
    return true;
}

bool DayCalendarLeaveSecond(int& counter, bool optionOn, bool inside, bool shift) {
    if (counter > 1) --counter;
    // A counter of 0 is left alone, since that window is already shown.
    if (counter != 0 && shift) counter = 1;
    if (counter != 1) return false;
    if (optionOn && inside && !shift) return false;
    counter = 0;
    return true;
}
