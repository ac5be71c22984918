// PNG pictures of the program's own resources (its icon sizes, the dialogs'
// tile), decoded by the PNG library directly. The toolkit's image reader asks
// every image-format plugin whether it can read a picture before it tries its
// own PNG reader, and so loads a dozen libraries (TIFF, WebP, JPEG, MNG ...)
// into a clock that never shows such a picture.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// The picture in `bytes`, or a null image when they are not a PNG file.
QImage DecodePng(QByteArrayView bytes);
// The PNG picture in a file or resource (":/..."); null when unreadable.
QImage ReadPngFile(const QString& path);
