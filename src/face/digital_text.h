// The digital date and time of the clock face: six date formats, five time
// formats, Japanese or western words, seconds, the 0 o'clock option, the "."
// mark of a clock that does not show the computer's time, and the one-line
// form. The texts are also what the clock copies to the clipboard.
#pragma once

#include "platform/civil_time.h"
#include "platform/locale_format.h"
#include "store/app_settings.h"

#include <QString>

namespace face {

// Room of the texts, in characters (the terminating zero not counted).
inline constexpr int kDateTextRoom = 63;
inline constexpr int kTimeTextRoom = 63;
inline constexpr int kOneLineTextRoom = 127;

// The date line; `yearText` is the year as ClockYearText gives it.
QString FormatDateText(const AppSettings& s, const civil::SystemTime& t, const QString& yearText,
                       const LocaleFormat& locale);
// The time line; `adjusted` is true when the clock's adjustment offset is not 0.
QString FormatTimeText(const AppSettings& s, const civil::SystemTime& t, bool adjusted, const LocaleFormat& locale);
// Date and time on one line, as shown with ClockOption 0x10.
QString FormatOneLineText(const AppSettings& s, const QString& dateText, const QString& timeText);

}  // namespace face
