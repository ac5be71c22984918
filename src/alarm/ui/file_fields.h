// The file fields of the alarm dialog's action page and of the timer dialog:
// the type text of the chosen file, the option controls that suit it, and
// the file chooser. Both dialogs hand over their own controls in a
// FileFieldControls; a control a dialog does not have stays null.
#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

struct FileFieldControls {
    QLabel* typeText = nullptr;        // the kind of the file
    QComboBox* videoSize = nullptr;
    QSlider* volume = nullptr;
    QLabel* volumeLabel = nullptr;     // "音量:"
    QCheckBox* openWithApp = nullptr;  // "アプリケーションから開く"
    QCheckBox* repeat = nullptr;       // "止めるまで繰り返し再生"
    QComboBox* windowState = nullptr;
    QLineEdit* param = nullptr;
    QLabel* paramLabel = nullptr;      // "パラメータ"
    QLabel* powerNote1 = nullptr;      // the two notes on power actions
    QLabel* powerNote2 = nullptr;
};

// Puts the file's type text into the type-text control.
void FileTypeText(const FileFieldControls& page, const QString& file);

// Shows the option controls that apply to the file and the action (the timer
// passes 0) and hides the others.
void ShowFileOptions(const FileFieldControls& page, const QString& file, int action, bool openWithApp);

// Lets the user choose a file, starting from `path`. True when one was chosen;
// `path` then holds it. A cancelled chooser leaves `path` as it was. `title`
// is the window title (for example "マルボリン・アラーム - ファイル指定").
bool ChooseMediaFile(QWidget* owner, QString& path, const QString& title);
