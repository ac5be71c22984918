// Small pictures of the program's six windows, drawn in code, shown beside
// the check boxes that stand for each window (translucency, taskbar buttons).
#pragma once

#include "settings/effect_options.h"

#include <QPixmap>

namespace settings {

// A `size` x `size` picture of one window.
QPixmap WindowPicture(TranslucentWindow w, int size);

}  // namespace settings
