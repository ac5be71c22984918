#include "platform/zone_offset_cache.h"

#include <QDateTime>

namespace {
// A zone without a list of transitions is asked again after this long, so
// that a rule change it knows only as offsets is still followed.
constexpr std::int64_t kUnlistedRulesMs = 60 * 1000;
}  // namespace

void ZoneOffsetCache::Reset(const QTimeZone& zone) {
    zone_ = zone;
    validFrom_ = std::numeric_limits<std::int64_t>::max();
    validUntil_ = std::numeric_limits<std::int64_t>::min();
}

int ZoneOffsetCache::OffsetAt(std::int64_t utcMs) {
    if (utcMs >= validFrom_ && utcMs < validUntil_) return offset_;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(utcMs, QTimeZone::utc());
    offset_ = zone_.offsetFromUtc(at);
    if (!zone_.hasTransitions()) {
        validFrom_ = utcMs;
        validUntil_ = utcMs + kUnlistedRulesMs;
        return offset_;
    }
    // The transition at or before this instant, and the next one after it.
    const QTimeZone::OffsetData previous = zone_.previousTransition(at.addMSecs(1));
    const QTimeZone::OffsetData next = zone_.nextTransition(at);
    validFrom_ = previous.atUtc.isValid() ? previous.atUtc.toMSecsSinceEpoch() : std::numeric_limits<std::int64_t>::min();
    validUntil_ = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : std::numeric_limits<std::int64_t>::max();
    // Rules that put this instant outside the span they give are not trusted.
    if (utcMs < validFrom_ || utcMs >= validUntil_) {
        validFrom_ = utcMs;
        validUntil_ = utcMs + 1;
    }
    return offset_;
}
