// The computer's zone table is the slowest part of reading the stored state
// (every zone's names and transitions from the tz database). This source
// starts building it for a given rule year on a thread of its own as soon as
// it is made, so that the work runs beside the window system's start-up; a
// request for another year is answered directly.
#pragma once

#include "platform/system_zones.h"

#include <future>
#include <memory>
#include <mutex>
#include <optional>

class PrefetchedSystemZones : public SystemZones {
public:
    PrefetchedSystemZones(std::unique_ptr<SystemZones> source, int ruleYear);
    ~PrefetchedSystemZones() override;

    std::vector<SystemZone> Zones(int ruleYear) const override;
    bool ComputerRules(int ruleYear, ZoneRules& out) const override;

private:
    std::unique_ptr<SystemZones> source_;
    int ruleYear_;
    mutable std::mutex mutex_;
    mutable std::future<std::vector<SystemZone>> pending_;
    mutable std::optional<std::vector<SystemZone>> ready_;
};
