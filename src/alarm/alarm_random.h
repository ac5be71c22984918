// The random numbers behind random alarms: a small linear congruential
// generator giving 0..32767, seeded once at start-up from the computer's
// local time (whole seconds since 1970, cut to 32 bits). A random alarm keeps
// its drawn time in `Next`, so the draw sequence only matters for when the
// next ring falls, never for what is stored.
//
// Tests replace it with their own sequence through the same interface.
#pragma once

#include <cstdint>

class AlarmRandom {
public:
    virtual ~AlarmRandom() = default;
    // Uniform 0..32767.
    virtual int Next();

    void Seed(std::uint32_t seed) { state_ = seed; }
    // Seed from a local wall-clock time in seconds since 1970.
    void SeedFromLocalSeconds(std::int64_t localSeconds) {
        Seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(localSeconds)));
    }

private:
    std::uint32_t state_ = 1;
};
