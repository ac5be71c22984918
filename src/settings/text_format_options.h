// The text-format page's switches: which bit of which setting each check box
// edits, and the fiscal-year start month kept in ClockOption bits 24-27.
#pragma once

#include "store/app_settings.h"

#include <array>
#include <cstdint>

namespace settings {

enum class FormatField { ClockOption, Shadow, JisFont };

struct FormatSwitch {
    const char* label;
    FormatField field;
    std::int32_t bit;
};

const std::array<FormatSwitch, 8>& FormatSwitches();
bool SwitchOn(const AppSettings& s, const FormatSwitch& sw);
void SetSwitch(AppSettings& s, const FormatSwitch& sw, bool on);

// Stores the month (1-12) the fiscal year starts in; FiscalStartMonth
// (calendar/era_table.h) reads it back, a stored 0 as April.
void SetFiscalStartMonth(std::int32_t& clockOption, int month);

}  // namespace settings
