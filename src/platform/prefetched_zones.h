// The computer's zone table is the slowest part of reading the stored state
// (every zone's names and transitions from the tz database). This source
// builds it for a given rule year on a thread of its own, so that the work
// runs beside other start-up work: at once when made with Prefetch::Now,
// otherwise from Start() (a clock that may never show a zone list starts it
// only when a window that shows one opens with it). A request for another
// year, or before any start, is answered directly.
#pragma once

#include "platform/system_zones.h"

#include <future>
#include <memory>
#include <mutex>
#include <optional>

class PrefetchedSystemZones : public SystemZones {
public:
    enum class Prefetch { Now, OnStart };
    PrefetchedSystemZones(std::unique_ptr<SystemZones> source, int ruleYear, Prefetch when = Prefetch::Now);
    ~PrefetchedSystemZones() override;

    // Starts the build on its thread, unless it has started or is done.
    void Start();
    std::vector<SystemZone> Zones(int ruleYear) const override;
    bool ComputerRules(int ruleYear, ZoneRules& out) const override;
    std::optional<ZoneRules> RulesOfZone(const QString& keyName, int ruleYear) const override;

private:
    std::unique_ptr<SystemZones> source_;
    int ruleYear_;
    mutable std::mutex mutex_;
    mutable std::future<std::vector<SystemZone>> pending_;
    mutable std::optional<std::vector<SystemZone>> ready_;
};
