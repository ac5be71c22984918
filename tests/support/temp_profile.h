// A temporary profile folder for one test, removed when the test ends.
#pragma once
#include <QString>
#include <QTemporaryDir>

class TempProfile {
public:
    TempProfile();
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    // Writes bytes to a file inside the profile and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

// Folder of the source tree (for fixtures under tests/ and res/).
QString SourceDir();
