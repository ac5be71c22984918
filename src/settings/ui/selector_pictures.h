// The pictures of the settings dialog's selector buttons: one small drawing
// per entry of the picture strip, at 24 x 24 (36 x 36 on high-resolution displays).
#pragma once

#include <QIcon>

QIcon SelectorPicture(int index, int size);
