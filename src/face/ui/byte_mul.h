// Premultiplied pixel arithmetic shared by the face's own blends.
#pragma once

#include <QtGlobal>

namespace face {

// x * a / 255 for the four channels of a pixel at once, rounded as the
// raster engine does.
inline quint32 ByteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

}  // namespace face
