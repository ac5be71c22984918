/*
 * Builds one year's zones on a worker thread and gives callers copies of the kept result, while
 * other years and ComputerRules go straight to the source, even while the worker runs.
 */
#include "platform/prefetched_zones.h"

PrefetchedSystemZones::PrefetchedSystemZones(std::unique_ptr<SystemZones> source, int ruleYear)
    : source_(std::move(source)), ruleYear_(ruleYear) {
    const SystemZones* s = source_.get();
    pending_ = std::async(std::launch::async, [s, ruleYear] { return s->Zones(ruleYear); });
}

PrefetchedSystemZones::~PrefetchedSystemZones() {
    if (pending_.valid()) pending_.wait();
}

std::vector<SystemZone> PrefetchedSystemZones::Zones(int ruleYear) const {
    if (ruleYear != ruleYear_) return source_->Zones(ruleYear);
    std::lock_guard<std::mutex> lock(mutex_);
    // A future yields its result once, so the first request moves it into ready_ for later ones.
    if (pending_.valid()) ready_ = pending_.get();
    return *ready_;
}

bool PrefetchedSystemZones::ComputerRules(int ruleYear, ZoneRules& out) const {
    return source_->ComputerRules(ruleYear, out);
}
