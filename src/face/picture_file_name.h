// Which dropped file names the picture page takes as pictures: a name that
// holds one of the picture extensions anywhere, written all in lower or all
// in upper case (".png", ".PNG"; not ".Png").
#pragma once

#include <QString>

bool IsPictureFileName(const QString& name);
