/*
 * Describes the page's check boxes as rows of label, setting and bit, which SwitchOn tests and
 * SetSwitch changes one bit at a time. The fiscal-year start month shares ClockOption with several
 * of these switches, so each edit masks out only its own bits.
 */
#include "settings/text_format_options.h"

#include <algorithm>

namespace settings {

const std::array<FormatSwitch, 8>& FormatSwitches() {
    static const std::array<FormatSwitch, 8> table = {{
        {"秒表示(&E)", FormatField::ClockOption, 0x200},
        {"影をつける(&A)", FormatField::Shadow, 0x1},
        {"文字を１行で表示(&1)", FormatField::ClockOption, 0x10},
        {"年を4桁で表示(&4)", FormatField::ClockOption, 0x2},
        {"12時を、0時と表示(&0)", FormatField::ClockOption, 0x40},
        {"日本語表示(&J)", FormatField::JisFont, 0x1},
        {"和暦表示(&Y)", FormatField::JisFont, 0x2},
        {"年を年度で表示する(&S)", FormatField::ClockOption, 0x10000000},
    }};
    return table;
}

bool SwitchOn(const AppSettings& s, const FormatSwitch& sw) {
    switch (sw.field) {
    case FormatField::ClockOption: return (s.ClockOption & sw.bit) != 0;
    case FormatField::Shadow: return (s.Shadow & sw.bit) != 0;
    case FormatField::JisFont: return (s.JisFont & sw.bit) != 0;
    }
    return false;
}

void SetSwitch(AppSettings& s, const FormatSwitch& sw, bool on) {
    // The lambda is generic because the three settings need not share one integer type; the result
    // is cast back to the type of the field it was given.
    auto apply = [&](auto& v) {
        using T = std::remove_reference_t<decltype(v)>;
        v = static_cast<T>(on ? (v | sw.bit) : (v & ~sw.bit));
    };
    switch (sw.field) {
    case FormatField::ClockOption: apply(s.ClockOption); break;
    case FormatField::Shadow: apply(s.Shadow); break;
    case FormatField::JisFont: apply(s.JisFont); break;
    }
}

void SetFiscalStartMonth(std::int32_t& clockOption, int month) {
    month = std::clamp(month, 1, 12);
    // April is stored as 0x04000000, and 13 is clamped to December. The mask spares bit 28, which
    // is a switch of its own in the table.
    clockOption = (clockOption & ~0x0F000000) | (month << 24);
}

}  // namespace settings
