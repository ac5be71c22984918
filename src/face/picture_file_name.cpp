/*
 * Judges a file name by its text alone, without opening the file.
 */
#include "face/picture_file_name.h"

#include <QStringList>

bool IsPictureFileName(const QString& name) {
    static const QStringList kMarks = {QStringLiteral(".bmp"), QStringLiteral(".dib"), QStringLiteral(".jpg"),
                                       QStringLiteral(".jpeg"), QStringLiteral(".tif"), QStringLiteral(".png"),
                                       QStringLiteral(".gif"), QStringLiteral(".wmf"), QStringLiteral(".emf")};
    // A substring search: "scan.tiff" passes through ".tif", and "a.png.txt" passes too.
    for (const QString& m : kMarks)
        if (name.contains(m, Qt::CaseSensitive) || name.contains(m.toUpper(), Qt::CaseSensitive)) return true;
    return false;
}
