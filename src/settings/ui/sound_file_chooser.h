// The file chooser of the sound fields on the signal page: a wave file,
// starting at the current path. Cancelling leaves the path unchanged.
#pragma once

#include <QString>

class QWidget;

// True when a file was chosen; `path` then holds it.
bool ChooseSoundFile(QWidget* owner, QString& path, const QString& title);
