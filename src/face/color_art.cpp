/*
 * Walks three sine tables in step, one per colour channel, and reads a colour at their phases.
 */
#include "face/color_art.h"

#include <cmath>

namespace face {

std::vector<std::uint8_t> BuildColourCycleTable(int length) {
    std::vector<std::uint8_t> table(length);
    for (int i = 0; i < length; ++i) {
        const double v = 127.0 * std::sin(2.0 * M_PI * i / length);
        // The added half rounds while shifting the sine to 0 .. 254: v = 0 gives 127.
        table[i] = static_cast<std::uint8_t>(v > -127.0 ? std::trunc(v + 127.5) : std::trunc(v + 126.5));
    }
    return table;
}

ColorArtGenerator::ColorArtGenerator(FaceRandom& random) {
    for (int i = 0; i < 3; ++i) {
        tables_[i] = BuildColourCycleTable(kLengths[i]);
        phases_[i] = random.Next() % kLengths[i];
    }
}

ArtColour ColorArtGenerator::NextArtColour(bool advance) {
    // The lengths share no factor, so a combination of phases returns only after 835 x 787 x 731
    // steps.
    if (advance)
        for (int i = 0; i < 3; ++i) phases_[i] = (phases_[i] + 1) % kLengths[i];
    return Current();
}

ArtColour ColorArtGenerator::Current() const {
    return {tables_[0][phases_[0]], tables_[1][phases_[1]], tables_[2][phases_[2]]};
}

void ColorArtGenerator::SetPhases(const std::array<int, 3>& phases) {
    // The second remainder lifts negatives: -1 becomes 834 in the first table.
    for (int i = 0; i < 3; ++i) phases_[i] = ((phases[i] % kLengths[i]) + kLengths[i]) % kLengths[i];
}

}  // namespace face
