// The alarm clipboard text: an alarm pasted, copied and pasted again is the same alarm.
#include "alarm/alarm_clipboard_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = kAlarmClipboardTag + FuzzText(data, size);
    AlarmEntry first;
    if (!PasteAlarmText(text, AlarmEntry{}, 8, first)) return 0;
    FUZZ_CHECK(first.Group >= 0 && first.Group <= 9);
    FUZZ_CHECK(first.Zone >= 0 && first.Zone <= 8);
    AlarmEntry second;
    FUZZ_CHECK(PasteAlarmText(CopyAlarmText(first), AlarmEntry{}, 8, second));
    FUZZ_CHECK(CopyAlarmText(second) == CopyAlarmText(first));
    return 0;
}
