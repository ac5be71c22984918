#include "face/year_text.h"

namespace face {

QString ClockYearText(const AppSettings& s, const civil::SystemTime& t, const EraTable& eras) {
    // The date line never appends "年": the result flag is not used here.
    QString out;
    FormatYearText(out, 20, (s.ClockOption & 0x2) != 0, (s.JisFont & 2) != 0, false,
                   (s.ClockOption & 0x10000000) != 0, (s.JisFont & 1) != 0, t, eras,
                   FiscalStartMonth(s.ClockOption));
    return out;
}

}  // namespace face
