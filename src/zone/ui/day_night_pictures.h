// The world clock's sun and moon, 16 x 20 pixels on a transparent ground,
// drawn by the program itself.
#pragma once

#include <QImage>

const QImage& SunPicture();
const QImage& MoonPicture();
