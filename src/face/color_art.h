// The colour art of the clock's rim: three sine tables of different lengths
// whose phases step once a clock second, so that the rim colour wanders
// through many combinations before it repeats.
#pragma once

#include "face/face_random.h"

#include <array>
#include <cstdint>
#include <vector>

namespace face {

struct ArtColour {
    int red = 0, green = 0, blue = 0;
    bool operator==(const ArtColour&) const = default;
};

// One table of N entries in 0 .. 254 following a sine around 127.
std::vector<std::uint8_t> BuildColourCycleTable(int length);

class ColorArtGenerator {
public:
    static constexpr std::array<int, 3> kLengths = {835, 787, 731};

    // Phases start at random places.
    explicit ColorArtGenerator(FaceRandom& random);

    // The current colour; with `advance` each phase first steps by one.
    ArtColour NextArtColour(bool advance);
    ArtColour Current() const;

    const std::array<int, 3>& Phases() const { return phases_; }
    void SetPhases(const std::array<int, 3>& phases);
    const std::vector<std::uint8_t>& Table(int i) const { return tables_[i]; }

private:
    std::array<std::vector<std::uint8_t>, 3> tables_;
    std::array<int, 3> phases_{};
};

}  // namespace face
