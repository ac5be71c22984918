#include "platform/system_clock.h"

#include "platform/zone_offset_cache.h"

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

civil::SystemTime FromMs(std::int64_t ms) {
    civil::SystemTime t = civil::FromSeconds(civil::FloorDiv(ms, 1000));
    t.wMilliseconds = static_cast<int>(civil::FloorMod(ms, 1000));
    return t;
}

// The local time from UTC and the zone's rules, kept in memory. Asking the C
// library for the local time instead makes it check /etc/localtime at every
// call, and the clock asks several times a second. The rules are read again
// when the zone watch reports a change; a zone the rules cannot be read for
// falls back to the C library's local time.
class RealClock : public SystemClock {
public:
    RealClock() { ZoneChanged(); }
    civil::SystemTime LocalTime() const override {
        if (!offsets_.HasZone()) return FromQDateTime(QDateTime::currentDateTime());
        const std::int64_t ms = QDateTime::currentMSecsSinceEpoch();
        return FromMs(ms + std::int64_t(offsets_.OffsetAt(ms)) * 1000);
    }
    civil::SystemTime UtcTime() const override { return FromMs(QDateTime::currentMSecsSinceEpoch()); }
    int CurrentBiasMinutes() const override {
        if (!offsets_.HasZone()) return -QDateTime::currentDateTime().offsetFromUtc() / 60;
        return -offsets_.OffsetAt(QDateTime::currentMSecsSinceEpoch()) / 60;
    }
    void ZoneChanged() const override {
        offsets_.Reset(QTimeZone::systemTimeZone());
        // Rules that disagree with the C library now (a zone Qt could not
        // identify) are not used.
        const QDateTime now = QDateTime::currentDateTime();
        if (offsets_.HasZone() && offsets_.OffsetAt(now.toMSecsSinceEpoch()) != now.offsetFromUtc())
            offsets_.Reset(QTimeZone());
    }

private:
    mutable ZoneOffsetCache offsets_;
};

class ShiftedClock : public SystemClock {
public:
    explicit ShiftedClock(std::int64_t localStart) : shiftMs_(ShiftTo(localStart)) {}
    bool RestartAt(std::int64_t localStart) override {
        shiftMs_ = ShiftTo(localStart);
        return true;
    }
    bool SkipForwardTo(std::int64_t local) override {
        const std::int64_t shift = ShiftTo(local);
        if (shift <= shiftMs_) return false;
        shiftMs_ = shift;
        return true;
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
        // One reading: seconds and milliseconds taken from two could straddle a second.
        const civil::SystemTime local = LocalTime();
        const std::int64_t ms = civil::ToSeconds(local) * 1000 + local.wMilliseconds +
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
    // The shift that makes the local time `local` now.
    static std::int64_t ShiftTo(std::int64_t local) {
        const QDateTime now = QDateTime::currentDateTime();
        const std::int64_t realLocal = civil::ToSeconds(FromQDateTime(now));
        return (local - realLocal) * 1000 - now.time().msec();
    }
    std::int64_t shiftMs_ = 0;
};

// A clock held at one moment, with the offset a shifted clock has there.
class StoppedClock : public SystemClock {
public:
    explicit StoppedClock(std::int64_t local) : local_(local), bias_(ShiftedClock(local).CurrentBiasMinutes()) {}
    civil::SystemTime LocalTime() const override { return civil::FromSeconds(local_); }
    civil::SystemTime UtcTime() const override { return civil::FromSeconds(local_ + std::int64_t(bias_) * 60); }
    int CurrentBiasMinutes() const override { return bias_; }

private:
    std::int64_t local_;
    int bias_;
};

}  // namespace

std::unique_ptr<SystemClock> MakeRealClock() { return std::make_unique<RealClock>(); }
std::unique_ptr<SystemClock> MakeShiftedClock(std::int64_t localStart) {
    return std::make_unique<ShiftedClock>(localStart);
}

std::unique_ptr<SystemClock> MakeStoppedClock(std::int64_t local) { return std::make_unique<StoppedClock>(local); }
