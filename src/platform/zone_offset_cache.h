// A time zone's offset from UTC, remembered between the zone's transitions.
// The clock asks for its local time at every tick; working the offset out
// from the zone's rules each time costs more than the rest of a quiet tick.
#pragma once

#include <QTimeZone>

#include <cstdint>
#include <limits>

class ZoneOffsetCache {
public:
    // Forgets what it knew (the zone changed).
    void Reset(const QTimeZone& zone);
    // Whether there is a zone to work from (an invalid one has no rules).
    bool HasZone() const { return zone_.isValid(); }
    // The offset in seconds at `utcMs` (milliseconds since 1970, UTC).
    int OffsetAt(std::int64_t utcMs);

private:
    QTimeZone zone_;
    int offset_ = 0;
    // The offset holds from validFrom_ up to, not including, validUntil_.
    std::int64_t validFrom_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t validUntil_ = std::numeric_limits<std::int64_t>::min();
};
