// The clock's background picture: reading the file and drawing it into the
// face's background layer in the sizing mode the settings choose.
#pragma once

#include <QImage>
#include <QString>

class QPainter;

// Decodes a picture file (a null image when it cannot be read or the name is empty).
QImage ReadPictureFile(const QString& file);

// Draws `picture` on a clock of `size`, the painter's origin at the
// top-left corner, in sizing mode `mode` (0-5). False for a picture that
// could not be read, so that the caller paints the plain background.
bool DrawBackgroundPicture(QPainter& painter, const QImage& picture, int mode, QSize size);
