// Sizes and points of the clock face that follow from the window size: the
// face scale, the size class, the stroke unit, the five-minute mark size, the
// digital font height and box unit, and the 60-point scale circle whose points
// are kept in tenths of a pixel relative to the centre of the face.
#pragma once

#include "store/app_settings.h"

#include <array>
#include <cstdint>

namespace face {

// A point in tenths of a pixel (scale circle, hand tips).
struct TenthPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TenthPoint&) const = default;
};

// Everything the face derives from one client size. The raw size is what the
// window reports; drawing uses it raised to at least 50 x 30.
struct FaceMetrics {
    int rawWidth = 0, rawHeight = 0;
    int width = 50, height = 30;      // drawing size
    float faceScale = 0;              // min(raw width, raw height) x 0.0005 (single precision)
    int sizeClass = 0;                // 0 full, 1 small (crosses), 2 tiny (no dots, no text)
    int strokeUnit = 1;               // u = min(W, H) / 25 + 1
    int digitalFontHeight = 0;        // the digital text font's cell height in pixels
    int boxUnit = 0;                  // B, the gap of the two text lines around the pivot
    int scaleRadius10 = 0;            // R10 = 9000 x face scale, tenths of a pixel
    std::array<TenthPoint, 60> scale{};  // point i = minute i, 0 at 12 o'clock, clockwise
};

// The largest side of the clock window.
inline constexpr int kMaxFaceSide = 2000;

// Rounds half away from zero, as the face tables want it.
int RoundHalfAway(double v);

// Builds the metrics of a client size under the given settings (JisFont and
// FontSize take part in the text sizes).
FaceMetrics BuildFaceMetrics(int rawWidth, int rawHeight, const AppSettings& s);

// The 60 scale points of a radius in tenths of a pixel.
std::array<TenthPoint, 60> BuildScaleCircle(double radius10);

// The size of the five-minute marks K of a drawing size (pixels).
int FiveMinuteMarkSize(int hard5HourSize, int width, int height);

}  // namespace face
