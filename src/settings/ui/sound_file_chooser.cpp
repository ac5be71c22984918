/*
 * Runs Qt's open dialog for one wave file and cuts the chosen path to 260 characters.
 */
#include "settings/ui/sound_file_chooser.h"

#include <QFileDialog>
#include <QFileInfo>

bool ChooseSoundFile(QWidget* owner, QString& path, const QString& title) {
    // A path of up to three characters, such as "C:\", or one with "://" gives the dialog no
    // starting place.
    const QString start = path.size() > 3 && !path.contains(QStringLiteral("://")) ? QFileInfo(path).absoluteFilePath() : QString();
    const QString chosen =
        QFileDialog::getOpenFileName(owner, title, start, QStringLiteral("WAVE サウンド (*.wav *.WAV)"));
    if (chosen.isEmpty()) return false;
    path = chosen.left(260);
    return true;
}
