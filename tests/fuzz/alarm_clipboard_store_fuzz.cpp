// An alarm pasted from the clipboard, kept in the settings store and read
// back is the alarm that was pasted: its clipboard text is the same.
#include "alarm/alarm_clipboard_text.h"
#include "alarm/alarm_record_text.h"
#include "alarm/alarm_store.h"
#include "fuzz_check.h"
#include "platform/memory_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = kAlarmClipboardTag + FuzzText(data, size);
    AlarmTable table;
    table.Allocate(1);
    AlarmEntry pasted;
    if (!PasteAlarmText(text, table.Template, 8, pasted)) return 0;
    MemoryRegistry store;
    const QString key = AlarmSubKey(1);
    FUZZ_CHECK(store.CreateKey(key));
    FUZZ_CHECK(WriteAlarmEntry(store, key, pasted));
    const AlarmEntry loaded = ReadAlarmEntry(store, key, 0, StoredAlarmBase(table.Template));
    const QString before = CopyAlarmText(pasted);
    const QString after = CopyAlarmText(loaded);
    if (after != before)
        std::fprintf(stderr, "pasted:\n%s\nloaded:\n%s\n", qUtf8Printable(before), qUtf8Printable(after));
    FUZZ_CHECK(after == before);
    return 0;
}
