// The random numbers of the face's effects (colour-art phases, flicker): values
// 0 .. 32767 like the classic library generator. Tests drive the effects with
// a scripted source behind the same interface.
#pragma once

#include <cstdint>
#include <random>

namespace face {

class FaceRandom {
public:
    virtual ~FaceRandom() = default;
    virtual int Next() = 0;  // 0 .. 32767
};

class StdFaceRandom final : public FaceRandom {
public:
    explicit StdFaceRandom(std::uint32_t seed) : engine_(seed) {}
    int Next() override { return static_cast<int>(engine_() & 0x7FFF); }

private:
    std::mt19937 engine_;
};

}  // namespace face
