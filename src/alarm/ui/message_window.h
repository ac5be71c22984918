// The program's own message box: the message of a ringing alarm, the end of
// the countdown and the power questions, in a small window with the
// program's colours and font. It sizes itself to its text, stacks below or
// above the message windows already open, appears centred or at the bottom
// right beside the panel, fades or slides in and out, can close itself after
// a number of seconds, and carries two small buttons and a context menu to
// replay or stop the sound that came with it.
#pragma once

#include "alarm/alarm_entry.h"
#include "alarm/timer_values.h"
#include "app/ui/command_target.h"
#include "store/app_settings.h"

#include <QBasicTimer>
#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class MediaPlayer;
class Shell;
class QLabel;
class QPushButton;
class QToolButton;

// Message kinds besides the alarms' indices.
namespace msgkind {
inline constexpr int Timer = 31000;
inline constexpr int PowerQuestion = 31200;  // + (action - 1)
inline constexpr int Program = 31300;        // and above: the program's icon
}  // namespace msgkind

// What a message window reads and acts on. Pointers may be null where a
// caller has no such part (a question has no player).
struct MessageWindowEnv {
    AppSettings* settings = nullptr;
    AlarmTable* alarms = nullptr;
    const TimerValues* timer = nullptr;
    MediaPlayer* media = nullptr;
    Shell* shell = nullptr;
    QWidget* mainWindow = nullptr;
    const bool* modalDialogOpen = nullptr;  // greys "設定に移動"
    int* openCount = nullptr;               // message windows open now, for stacking
    std::function<void()> stopTimer;        // the timer's message closed
    std::function<void(int command)> postToMain;  // 6 alarm dialog, 7 timer dialog
    // Puts alarm `kind`'s ring off by `minutes` (the snooze button); unset: no snooze.
    std::function<void(int kind, int minutes)> snooze;
};

// What a message window returns when its ring was put off.
inline constexpr int kSnoozedResult = 9;
// The message window's commands besides those of its template.
inline constexpr int kSnoozeCommand = 1103;

// The widest the message text may be on a work area `workWidth` wide: the
// text wraps there, so that the window stays within the work area.
int MessageTextWidthLimit(int workWidth, int besideText);
// The text with its lines broken (at words, else anywhere) to fit `width`
// pixels in `font`.
QString WrapMessageText(const QString& text, const QFont& font, int width);
// The opacity of a message window: opaque unless the user gave the message
// window an opacity of its own (its switch on and its level moved off the
// shipped one), so that it never lets the clock show through its text.
int MessageWindowAlpha(const AppSettings& settings);

// Where a message window goes. `work` is the screen less the panels; `step`
// the stacking offset of one window; `jitter` 0..7 pixels off both axes.
QPoint MessageWindowPosition(const QRect& screen, const QRect& work, const QSize& size, int step, int openBefore,
                             bool bottomRight, QPoint jitter);

class AlarmMessageWindow : public QDialog, public CommandTarget {
    Q_OBJECT
public:
    AlarmMessageWindow(const PendingMessage& record, const MessageWindowEnv& env, QWidget* owner);
    ~AlarmMessageWindow() override;

    void Command(int id, qint64 param) override;

    int Kind() const { return kind_; }
    bool IsAlarm() const;
    bool IsTimer() const { return kind_ == msgkind::Timer; }
    bool ReplayVisible() const;
    bool StopVisible() const;
    bool SnoozeOffered() const;
    // The delay the chooser shows, in minutes.
    int SnoozeMinutes() const;
    // The context menu as it would open now (the caller owns it).
    class QMenu* BuildMenu();
    // The stacking number this window got when it opened.
    int StackNumber() const { return stackNumber_; }

protected:
    void showEvent(QShowEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Build(const PendingMessage& record);
    void Place();
    void CloseWith(int result);
    void Finish(int result);
    void SetTopmost(bool on);
    bool PlayerExists() const;
    const AlarmEntry* Alarm() const;
    int PlayerSlot() const;
    void Replay();
    void StopPlayer();
    void GoToSettings();
    void Snooze();
    int MaxAlpha() const;

    MessageWindowEnv env_;
    int kind_ = 0;
    std::int32_t style_ = 0;
    int autoClose_ = 0;
    int stackNumber_ = 0;
    int alpha_ = 255;
    int result_ = 0;
    bool animated_ = false;
    bool fading_ = false;
    bool closing_ = false;
    bool counted_ = false;
    bool placed_ = false;
    QColor back_, text_;
    QLabel* title_ = nullptr;
    QLabel* body_ = nullptr;
    QLabel* icon_ = nullptr;
    QToolButton* replay_ = nullptr;
    QToolButton* stop_ = nullptr;
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
    QPushButton* snooze_ = nullptr;
    class QComboBox* snoozeChooser_ = nullptr;
    QString plainText_;  // the message as given, without the wrapping
    QBasicTimer autoCloseTimer_;  // 10
    QBasicTimer fadeInTimer_;     // 11
    QBasicTimer fadeOutTimer_;    // 12
};

// Shows a message modally and returns what closed it: 6 "はい", 2 "いいえ"
// (also Esc and closing the window), 1 Enter or the auto-close, 8 the
// menu's "閉じる(&C)".
int ShowMessage(QWidget* owner, const QString& text, const QString& title, std::int32_t style, int kind,
                int autoClose, const MessageWindowEnv& env);

// Opens the message of a pending record without waiting (the main window's
// command 1111); the window deletes itself when it closes.
AlarmMessageWindow* OpenMessage(const PendingMessage& record, const MessageWindowEnv& env, QWidget* owner);
