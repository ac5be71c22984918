/*
 * Builds one year's zone list on a std::async thread and keeps it under a mutex; other requests go
 * straight to the wrapped source.
 */
#include "platform/prefetched_zones.h"

PrefetchedSystemZones::PrefetchedSystemZones(std::unique_ptr<SystemZones> source, int ruleYear, Prefetch when)
    : source_(std::move(source)), ruleYear_(ruleYear) {
    if (when == Prefetch::Now) Start();
}

PrefetchedSystemZones::~PrefetchedSystemZones() {
    // The task uses source_ through a raw pointer, so it must end first.
    if (pending_.valid()) pending_.wait();
}

void PrefetchedSystemZones::Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.valid() || ready_) return;
    const SystemZones* s = source_.get();
    const int year = ruleYear_;
    pending_ = std::async(std::launch::async, [s, year] { return s->Zones(year); });
}

std::vector<SystemZone> PrefetchedSystemZones::Zones(int ruleYear) const {
    // Takes no lock: the source may be called while the build still runs.
    if (ruleYear != ruleYear_) return source_->Zones(ruleYear);
    std::lock_guard<std::mutex> lock(mutex_);
    // get() leaves pending_ invalid, so this runs once per build; it waits with the mutex held.
    if (pending_.valid()) ready_ = pending_.get();
    if (!ready_) ready_ = source_->Zones(ruleYear);
    return *ready_;
}

bool PrefetchedSystemZones::ComputerRules(int ruleYear, ZoneRules& out) const {
    return source_->ComputerRules(ruleYear, out);
}

std::optional<ZoneRules> PrefetchedSystemZones::RulesOfZone(const QString& keyName, int ruleYear) const {
    return source_->RulesOfZone(keyName, ruleYear);
}
