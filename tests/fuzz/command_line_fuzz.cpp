// The command line and the timer switch: arguments (split at NUL bytes) are
// parsed without fault; a time given to --at is one the clock can show and
// reads back the same from its own form; a timer request that a clock can act
// on is handed over and decoded as it was.
#include "app/command_line.h"
#include "app/command_options.h"
#include "fuzz_check.h"
#include "platform/civil_time.h"
#include "platform/single_instance.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList args = FuzzText(data, size).split(QChar(u'\0'));
    const CommandOptions o = ParseCommandOptions(args);
    if (o.atLocal) {
        FUZZ_CHECK(*o.atLocal >= -civil::EpochOffset && *o.atLocal <= civil::ClockLimit);
        const civil::SystemTime t = civil::FromSeconds(*o.atLocal);
        const QString again = QStringLiteral("%1-%2-%3 %4:%5:%6")
                                  .arg(t.wYear).arg(t.wMonth).arg(t.wDay).arg(t.wHour)
                                  .arg(t.wMinute, 2, 10, QChar(u'0')).arg(t.wSecond, 2, 10, QChar(u'0'));
        FUZZ_CHECK(ParseAtTime(again) == o.atLocal);
    }
    const TimerRequest r = ParseTimerSwitch(JoinCommandLine(args));
    if (r.Valid()) {
        const InstanceRequest sent{InstanceRequest::Timer, r.unitFlag, r.value, QString()};
        FUZZ_CHECK(DecodeInstanceRequest(EncodeInstanceRequest(sent)) == sent);
    }
    return 0;
}
