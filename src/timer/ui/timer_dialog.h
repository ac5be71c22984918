// The timer dialog: the length of a countdown (amount and unit, or one of
// four presets), its start and stop, and what happens at its end (the file
// to play or open with its options, and whether a message is shown). The
// lower part with the file and options folds away with "詳細...".
#pragma once

#include "alarm/timer_values.h"

#include <QDialog>
#include <functional>

struct AppContext;
struct TimerState;
class MediaPlayer;
class Shell;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

struct TimerDialogEnv {
    AppContext* app = nullptr;
    TimerState* state = nullptr;
    MediaPlayer* media = nullptr;  // test play; null where nothing may play
    Shell* shell = nullptr;
};

class TimerDialog : public QDialog {
    Q_OBJECT
public:
    TimerDialog(const TimerDialogEnv& env, QWidget* parent = nullptr);
    ~TimerDialog() override;

    // Starts `seconds` in unit `unitFlag`; closes the dialog unless refused.
    void Start(std::int64_t seconds, std::int32_t unitFlag);
    void Stop();
    void Store();   // "OK": the values into the timer and the store
    void SetExpanded(bool expanded);

private:
    void BuildControls();
    void Load();
    void FileChanged();
    void UpdateStartText();
    void TestPlay();

    TimerDialogEnv env_;
    TimerValues values_;
    bool testStarted_ = false;
    bool asking_ = false;
    QSpinBox* amount_ = nullptr;
    QComboBox* unit_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* details_ = nullptr;
    QWidget* lower_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* folderLine_ = nullptr;
    QLabel* fileLine_ = nullptr;
    QLabel* typeText_ = nullptr;
    QComboBox* videoSize_ = nullptr;
    QComboBox* windowState_ = nullptr;
    QCheckBox* openWithApp_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QCheckBox* noMessage_ = nullptr;
    QCheckBox* wake_ = nullptr;
    QLineEdit* param_ = nullptr;
    QLabel* paramLabel_ = nullptr;
    QToolButton* play_ = nullptr;
};

// Whether the lower part is shown at the next opening (kept while the program runs).
bool& TimerDialogExpanded();

// Opens the dialog modally over the main clock window, unless a modal dialog is open.
void ShowTimerDialog(const TimerDialogEnv& env);
