// Joins the alarms and the countdown timer to the running clock: the alarm
// check in the paint, the timer's step and end action, the players and their
// notifications, the message windows (command 1111), the power commands
// (996-999), the screen saver (990), the stop of every player (70), the
// tooltip's next alarm and the timer's confirmation question.
//
// One AlarmRuntime lives beside the main clock window for the whole run; it
// owns the platform parts it was not given.
#pragma once

#include <vector>

#include "alarm/alarm_check.h"
#include "alarm/alarm_store.h"
#include "alarm/ui/message_window.h"
#include "app/ui/app_context.h"
#include "timer/timer_state.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class MediaPlayer;
class Shell;
class Session;
class ScreenSaver;
class DesktopNotifications;
struct ZoneList;
class AlarmRandom;

// What the alarms work on. The platform parts may be null: the real ones are
// made then.
struct AlarmParts {
    AlarmStoreData* data = nullptr;
    ZoneList* zones = nullptr;
    AlarmRandom* random = nullptr;
    MediaPlayer* media = nullptr;
    Shell* shell = nullptr;
    Session* session = nullptr;
    ScreenSaver* screenSaver = nullptr;
    // The drive holding an audio CD, or empty; the computer's drives when unset.
    std::function<QString()> findAudioCd;
    DesktopNotifications* notifications = nullptr;
};

class AlarmRuntime : public QObject, public AlarmActions, public TimerHost {
    Q_OBJECT
public:
    AlarmRuntime(AppContext& app, const AlarmParts& parts, QObject* parent = nullptr);
    ~AlarmRuntime() override;

    // The schedule context of this moment (the clock time, the computer's
    // offset, the zones, the random draws).
    ScheduleContext Schedule() const;
    bool Check();
    TimerState& Timer() { return timer_; }
    const AppContext& App() const { return app_; }
    MessageWindowEnv MessageEnv();
    // The players and the desktop opener, for the dialogs' test play.
    MediaPlayer* Media() const { return parts_.media; }
    Shell* DesktopShell() const { return parts_.shell; }
    // Called when the dialogs' test play has ended (their play buttons follow).
    std::function<void()> testPlayEnded;
    int OpenMessages() const { return openMessages_; }

    // Command 1111: the pending message of alarm `kind`, or the timer's (31000).
    void ShowPendingMessage(qint64 kind);
    // Commands 996-999.
    void PowerCommand(int command);
    // Puts alarm `index`'s ring off by `minutes` from now, and takes a put-off
    // ring back; both are stored at once.
    void SnoozeAlarm(int index, int minutes);
    void CancelSnooze(int index);
    bool ConfirmTimer(QWidget* owner, qint64 seconds, int unitFlag);

    // AlarmActions
    void WakeScreenSaver() override;
    void PlayAlarm(int index, const AlarmEntry& entry, bool cdAudio) override;
    int AskQuestion(const PendingMessage& message) override;
    void PostMessage(int index) override;
    void RunPowerAction(int action) override;
    void WriteNextTime(int index) override;
    void WriteSnoozeTime(int index) override;
    QString ZoneName(int zone) const override;
    QString LogonName() const override;
    void Ringing(int index, const AlarmEntry& entry) override;
    void Rang(int index) override;

    // TimerHost
    bool TimerWindowExists() const override;
    void OpenTimerWindow(bool topmost) override;
    void CloseTimerWindow() override;
    void RefreshTimerWindow(bool now) override;
    void PlayTimerFile() override;
    void PostTimerMessage() override;

private:
    void Install();
    void SaveBeforePowerAction(bool closeWindows);
    void PlayAudioCd(int index);
    // The message window's notice on the desktop, withdrawn when it closes.
    void NotifyDesktop(AlarmMessageWindow* window, const PendingMessage& record);
    void OnNoticeAction(quint64 handle, const QString& key);
    void SnoozesChanged();
    // One message window that says what could not be done and why.
    void TellProblem(const QString& text);

    AppContext& app_;
    AlarmParts parts_;
    std::unique_ptr<MediaPlayer> ownMedia_;
    std::unique_ptr<Shell> ownShell_;
    std::unique_ptr<Session> ownSession_;
    std::unique_ptr<ScreenSaver> ownScreenSaver_;
    std::unique_ptr<DesktopNotifications> ownNotifications_;
    std::map<quint64, QPointer<AlarmMessageWindow>> notices_;  // notice handle -> its window
    std::vector<int> pendingSnoozes_;
    TimerState timer_;
    int openMessages_ = 0;
    void WritePendingNextTimes();

    bool checking_ = false;
    bool recheck_ = false;
    // Next times of the alarms a check moved on, written after it in one
    // transaction rather than one each (a minute may move many alarms on).
    std::vector<int> pendingNextTimes_;
    bool questionOpen_ = false;
    // The day marks of the holiday file, made again when its rules change.
    mutable std::shared_ptr<const HolidayDays> holidayDays_;
};

// Makes the runtime (owned by the main window once it exists, else by the
// application) and fills the context's hooks and commands.
AlarmRuntime* InstallAlarmActions(AppContext& app, const AlarmParts& parts);
// The runtime that InstallAlarmActions made for `app`, or null.
AlarmRuntime* FindAlarmRuntime(const AppContext& app);
