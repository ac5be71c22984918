#include "platform/system_clock.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

civil::SystemTime FromQDateTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    civil::SystemTime s;
    s.wYear = d.year();
    s.wMonth = d.month();
    s.wDay = d.day();
    s.wDayOfWeek = d.dayOfWeek() % 7;
    s.wHour = t.hour();
    s.wMinute = t.minute();
    s.wSecond = t.second();
    s.wMilliseconds = t.msec();
    return s;
}

class RealClock : public SystemClock {
public:
    civil::SystemTime LocalTime() const override { return FromQDateTime(QDateTime::currentDateTime()); }
    civil::SystemTime UtcTime() const override { return FromQDateTime(QDateTime::currentDateTimeUtc()); }
    int CurrentBiasMinutes() const override {
        return -QDateTime::currentDateTime().offsetFromUtc() / 60;
    }
};

class ShiftedClock : public SystemClock {
public:
    explicit ShiftedClock(std::int64_t localStart) {
        const QDateTime now = QDateTime::currentDateTime();
        const std::int64_t realLocal = civil::ToSeconds(FromQDateTime(now));
        shiftMs_ = (localStart - realLocal) * 1000 - now.time().msec();
    }
    civil::SystemTime LocalTime() const override {
        // Shift the wall-clock fields, not the instant, so that the chosen
        // local time is what shows even across a daylight-saving change.
        const QDateTime now = QDateTime::currentDateTime();
        const std::int64_t ms = civil::ToSeconds(FromQDateTime(now)) * 1000 + now.time().msec() + shiftMs_;
        civil::SystemTime t = civil::FromSeconds(civil::FloorDiv(ms, 1000));
        t.wMilliseconds = static_cast<int>(civil::FloorMod(ms, 1000));
        return t;
    }
    civil::SystemTime UtcTime() const override {
        const std::int64_t ms = civil::ToSeconds(LocalTime()) * 1000 + LocalTime().wMilliseconds +
                                static_cast<std::int64_t>(CurrentBiasMinutes()) * 60000;
        civil::SystemTime t = civil::FromSeconds(civil::FloorDiv(ms, 1000));
        t.wMilliseconds = static_cast<int>(civil::FloorMod(ms, 1000));
        return t;
    }
    int CurrentBiasMinutes() const override {
        const QDateTime shifted = QDateTime::currentDateTime().addMSecs(shiftMs_);
        return -shifted.offsetFromUtc() / 60;
    }

private:
    std::int64_t shiftMs_ = 0;
};

}  // namespace

std::unique_ptr<SystemClock> MakeRealClock() { return std::make_unique<RealClock>(); }
std::unique_ptr<SystemClock> MakeShiftedClock(std::int64_t localStart) {
    return std::make_unique<ShiftedClock>(localStart);
}
