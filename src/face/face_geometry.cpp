#include "face/face_geometry.h"

#include <algorithm>
#include <cmath>

namespace face {

int RoundHalfAway(double v) {
    return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

std::array<TenthPoint, 60> BuildScaleCircle(double radius10) {
    std::array<TenthPoint, 60> points{};
    for (int i = 0; i < 60; ++i) {
        const double a = i * 6.0 * M_PI / 180.0;
        points[i] = {RoundHalfAway(radius10 * std::sin(a)), RoundHalfAway(-radius10 * std::cos(a))};
    }
    return points;
}

int FiveMinuteMarkSize(int hard5HourSize, int width, int height) {
    return hard5HourSize * (std::min(width, height) * 10 / 60 + 1) / 100;
}

FaceMetrics BuildFaceMetrics(int rawWidth, int rawHeight, const AppSettings& s) {
    FaceMetrics m;
    // The clock window is at most 2000 x 2000; a larger stored size (a damaged
    // value) is drawn at that size rather than asking for a giant buffer.
    rawWidth = std::clamp(rawWidth, 0, kMaxFaceSide);
    rawHeight = std::clamp(rawHeight, 0, kMaxFaceSide);
    m.rawWidth = rawWidth;
    m.rawHeight = rawHeight;
    m.width = std::max(rawWidth, 50);
    m.height = std::max(rawHeight, 30);
    m.faceScale = static_cast<float>(std::min(rawWidth, rawHeight) * 0.0005);
    // The size class follows the raw size: a clock squeezed below the drawing
    // minimum still drops its dots and text.
    if (rawWidth >= 130 && rawHeight >= 130)
        m.sizeClass = 0;
    else if (rawWidth < 30 || rawHeight < 15)
        m.sizeClass = 2;
    else
        m.sizeClass = 1;
    m.strokeUnit = std::min(m.width, m.height) / 25 + 1;
    const bool japanese = (s.JisFont & 1) != 0;
    m.digitalFontHeight =
        static_cast<int>((japanese ? 245 : 280) * m.faceScale * (s.FontSize * 0.05 + 0.9));
    m.boxUnit = static_cast<std::int16_t>((japanese ? 170 : 150) * m.faceScale);
    m.scaleRadius10 = static_cast<int>(9000.0 * m.faceScale + 0.5);
    m.scale = BuildScaleCircle(9000.0 * m.faceScale);
    return m;
}

}  // namespace face
