// The settings page "絵": the clock's background picture file, its sizing
// mode and whether it is used, with a preview. A file comes from the file
// chooser or is dropped on the page.
#pragma once

#include "settings/ui/settings_page.h"

#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

class PicturePage : public SettingsPage {
public:
    PicturePage(SettingsSession& session, QWidget* parent);
    void DropFiles(const QStringList& paths) override;

    // Takes `file` as the background picture, as the chooser and a drop do.
    void TakeFile(const QString& file);

    QToolButton* BrowseButton() const { return browse_; }
    QToolButton* ClearButton() const { return clear_; }
    QComboBox* ModeList() const { return modes_; }
    QCheckBox* UseBox() const { return use_; }
    QLabel* SizeLabel() const { return size_; }
    QLabel* FolderLine() const { return folderLine_; }
    QLabel* FileLine() const { return fileLine_; }
    const QImage& Picture() const { return picture_; }

    // Asks for a file (the file chooser; tests replace it); empty when cancelled.
    std::function<QString(const QString& current)> chooseFile;

private:
    void ShowPath();
    void ShowSize();

    QToolButton* browse_;
    QToolButton* clear_;
    QLabel* folderLine_;
    QLabel* fileLine_;
    QComboBox* modes_;
    QWidget* preview_;
    QCheckBox* use_;
    QLabel* size_;
    QImage picture_;
};

SettingsPage* MakePicturePage(SettingsSession& session, QWidget* parent);
