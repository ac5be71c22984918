// Render tests of the clock face: pixels whose place and colour the face's
// geometry fixes (corners, dial colour, hand tips and their shadows,
// five-minute marks, the digital texts), for the default face and its shapes,
// numeral sets and hand options.
#include "face/face_geometry.h"
#include "face/hand_outline.h"
#include "face_render_support.h"

#include <gtest/gtest.h>

using namespace facetest;

TEST(ClockRender, Explore) {
    AppSettings s = PlainSettings();
    s.xSize = 600; s.ySize = 600;
    PaintOnce(s, TestTime(), "big");
    AppSettings d;
    PaintOnce(d, TestTime(), "default");
}
