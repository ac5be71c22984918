/*
 * Connects the clock's paint hooks and commands to the alarm check, the countdown timer, the
 * players and the message windows, and carries out what the check and the timer ask for through
 * the AlarmActions and TimerHost overrides. Sounds start directly in those overrides, while a
 * ring's message waits as a record until a posted command fetches it and opens the window.
 * Closing, stopping or snoozing that window feeds back into the same alarm table. A check can run
 * a nested event loop, so checking_ blocks a second check and turns writes of next and snooze
 * times into queues that are flushed when the check ends.
 */
#include "alarm/ui/alarm_actions.h"

#include "app/ui/first_placement.h"

#include "alarm/alarm_descriptions.h"
#include "alarm/alarm_player.h"
#include "calendar/holiday_days.h"
#include "alarm/alarm_snooze.h"
#include "alarm/message_text.h"
#include "alarm/power_action.h"
#include "platform/audio_cd.h"
#include "platform/gui/desktop_notifications.h"
#include "platform/gui/media_player.h"
#include "platform/gui/screen_saver.h"
#include "platform/gui/session.h"
#include "platform/gui/shell_open.h"
#include "platform/system_clock.h"
#include "store/settings_store.h"
#include "timer/timer_text.h"
#include "timer/ui/timer_window.h"
#include "app/ui/clock_cursor.h"
#include "zone/zone_entry.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

namespace {

bool Uses24h(const AppSettings& s) { return s.Digital == 4; }
// How long after a resume a waking alarm's ring turns the screen on: the
// longest wake lead and a few minutes for a slow resume.
constexpr std::int64_t kScreenAfterResumeSeconds = kLongestWakeLead + 300;

}  // namespace

// parts_ is a copy, so filling its null pointers leaves the caller's AlarmParts unchanged. The
// own... pointers hold just the parts made here; a part passed in stays the caller's and must
// outlive this object.
AlarmRuntime::AlarmRuntime(AppContext& app, const AlarmParts& parts, QObject* parent)
    : QObject(parent), app_(app), parts_(parts) {
    if (!parts_.media) {
        ownMedia_ = MakeMediaPlayer();
        parts_.media = ownMedia_.get();
    }
    if (!parts_.shell) {
        ownShell_ = MakeShell();
        parts_.shell = ownShell_.get();
    }
    if (!parts_.session) {
        ownSession_ = MakeSession();
        parts_.session = ownSession_.get();
    }
    if (!parts_.screenSaver) {
        ownScreenSaver_ = MakeScreenSaver();
        parts_.screenSaver = ownScreenSaver_.get();
    }
    if (!parts_.notifications) {
        ownNotifications_ = MakeDesktopNotifications();
        parts_.notifications = ownNotifications_.get();
    }
    // The listener captures this, so the destructor has to take it off again. It is set before
    // Install, after every null part has been replaced.
    parts_.notifications->SetActionListener(
        [this](quint64 handle, const QString& key) { OnNoticeAction(handle, key); });
    Install();
}

// A part that was passed in lives on after this object, so listeners that captured this are
// replaced by empty ones before the members go.
AlarmRuntime::~AlarmRuntime() {
    if (parts_.notifications) parts_.notifications->SetActionListener({});
    if (parts_.media) {
        parts_.media->SetModeListener({});
        parts_.media->SetPositionListener({});
    }
}

// Built anew on each call, because the clock time and the computer's offset move on. holidayDays_
// is handed over as the cache of day marks, which is why it is mutable in this const method.
ScheduleContext AlarmRuntime::Schedule() const {
    ScheduleContext ctx;
    ctx.ClockSeconds = app_.model.clock.ClockSeconds;
    ctx.ComputerBias = app_.clock.CurrentBiasMinutes();
    ctx.zones = parts_.zones;
    ctx.random = parts_.random;
    ctx.holidays = CurrentHolidayDays(app_.model.holidays, holidayDays_);
    return ctx;
}

// Returns what CheckAlarms reports as changed; a nested call and a runtime without data both give
// false.
bool AlarmRuntime::Check() {
    // A power question runs its own event loop; a paint inside it must not
    // start a second check of the same minute.
    // Such a paint's request is taken up again once the check has finished.
    if (checking_) {
        recheck_ = true;
        return false;
    }
    if (!parts_.data) return false;
    checking_ = true;
    AlarmCheckOptions options;
    options.use24h = Uses24h(app_.model.settings);
    const bool changed = CheckAlarms(parts_.data->table, Schedule(), options, app_.model.settings.AlarmNo, *this);
    // Must be cleared before the writes below: WriteSnoozeTime looks at checking_ and would put
    // each index back into the queue instead of storing it.
    checking_ = false;
    WritePendingNextTimes();
    std::vector<int> snoozes;
    // The swap empties the member and leaves the loop a private list, so nothing that appends to
    // pendingSnoozes_ can disturb the iteration.
    snoozes.swap(pendingSnoozes_);
    for (int i : snoozes) WriteSnoozeTime(i);
    if (!snoozes.empty()) SnoozesChanged();
    if (recheck_) {
        recheck_ = false;
        // After the paint that ran this check has cleared its request.
        QTimer::singleShot(0, this, [this] { app_.model.run.AlarmCheckRequest = 2; });
    }
    return changed;
}

// The environment holds pointers to live state and lambdas that capture this, so a window sees
// later changes of the settings and must not outlive the runtime.
MessageWindowEnv AlarmRuntime::MessageEnv() {
    MessageWindowEnv env;
    env.settings = &app_.model.settings;
    env.alarms = parts_.data ? &parts_.data->table : nullptr;
    env.timer = parts_.data ? &parts_.data->timer : nullptr;
    env.media = parts_.media;
    env.shell = parts_.shell;
    env.mainWindow = app_.mainWindow;
    env.modalDialogOpen = &app_.model.run.modalDialogOpen;
    env.openCount = &openMessages_;
    // A timer's message stops only the countdown it belongs to: one started
    // while the message was open has another end time and runs on.
    env.stopTimer = [this, end = app_.model.settings.TimerEndSeconds(), length = app_.model.settings.spTimer] {
        // end and length were copied when the environment was made. If the message belongs to a
        // countdown ending at second 5000 and a new one now ends at 5300, the comparison fails and
        // the new countdown keeps running.
        const AppSettings& s = app_.model.settings;
        if (s.TimerEndSeconds() == end && s.spTimer == length) RequestStop(app_.model.settings);
    };
    env.postToMain = [this](int command) { PostCommand(app_.mainWindow, command); };
    env.snooze = [this](int kind, int minutes) { SnoozeAlarm(kind, minutes); };
    return env;
}

// The lambdas read parts_ and the settings when they are called, not now, so each one that needs
// the alarm data tests parts_.data itself.
void AlarmRuntime::Install() {
    TickHooks& h = app_.hooks;
    AppSettings& s = app_.model.settings;
    h.timerStep = [this](bool secondChanged) {
        TimerStep(timer_, app_.model.settings, app_.model.clock.ClockSeconds, secondChanged, *this);
    };
    // The listener timerEnded is told only when TimerEndAction returns true; without alarm data
    // the end action does not run at all.
    h.timerEndAction = [this] {
        if (parts_.data && TimerEndAction(timer_, app_.model.settings, parts_.data->timer, *this) && app_.timerEnded)
            app_.timerEnded();
    };
    h.checkAlarms = [this] { return Check(); };
    // A hook that is already set is kept; otherwise an empty function fills the place so that
    // there is something to call.
    if (!h.findNextAlarm) h.findNextAlarm = [] {};

    // Returns a default NextAlarmText when there is no data or FindNextAlarm gives a negative
    // index; any becomes true only for an alarm that was found.
    app_.nextAlarm = [this] {
        NextAlarmText next;
        if (!parts_.data) return next;
        const ScheduleContext ctx = Schedule();
        const int i = FindNextAlarm(parts_.data->table, ctx);
        if (i < 0) return next;
        const AlarmEntry& e = parts_.data->table.entries[static_cast<std::size_t>(i)];
        next.any = true;
        next.ringTime = RingCell(parts_.data->table, i, app_.model.settings.TimeDisp, ctx, Uses24h(app_.model.settings));
        next.zoneTied = e.Zone >= 1 && e.Zone <= 8;
        next.message = e.MES;
        next.action = ActionText(e);
        return next;
    };
    // Changes Next in memory only and writes nothing to the store. One context serves the whole
    // loop, so all the alarms are computed for the same moment.
    app_.recomputeAlarms = [this] {
        if (!parts_.data) return;
        const ScheduleContext ctx = Schedule();
        AlarmTable& t = parts_.data->table;
        for (int i = 0; i < t.Count(); ++i) t.entries[static_cast<std::size_t>(i)].Next = NextRingTime(t, i, ctx);
    };
    app_.snoozeLines = [this] {
        std::vector<SnoozeLine> lines;
        if (!parts_.data) return lines;
        const bool use24h = Uses24h(app_.model.settings);
        for (const SnoozedRing& r : SnoozedRings(parts_.data->table))
            lines.push_back({r.index, SnoozingText(r.time, use24h), SnoozeMenuText(parts_.data->table, r, use24h)});
        return lines;
    };
    app_.commands[cmd::CancelSnooze] = [this](qint64 index) { CancelSnooze(static_cast<int>(index)); };
    app_.anyPlayer = [this] { return parts_.media->AnyActive(); };
    app_.stopPlayers = [this] { StopAllPlayers(*parts_.media); };
    app_.confirmTimer = [this](QWidget* owner, qint64 seconds, int unitFlag) {
        return ConfirmTimer(owner, seconds, unitFlag);
    };
    // Drops a timer message not yet shown, so a ShowMessage command still on its way finds an
    // empty text and opens nothing.
    app_.clearTimerMessage = [this] {
        timer_.message = PendingMessage{};
        timer_.windowInitialisedFor = -1;
    };

    app_.commands[cmd::StopPlayers] = [this](qint64) { StopAllPlayers(*parts_.media); };
    app_.commands[cmd::ScreenSaver] = [this](qint64) {
        if (parts_.screenSaver->IsConfigured()) parts_.screenSaver->Start();
    };
    // c is captured by value because PowerCommand works out the action from the command number;
    // the command's own argument is not used.
    for (int c : {cmd::Standby, cmd::PowerOff, cmd::Reboot, cmd::LogOff})
        app_.commands[c] = [this, c](qint64) { PowerCommand(c); };
    app_.commands[cmd::ShowMessage] = [this](qint64 kind) { ShowPendingMessage(kind); };

    // The owners are gathered anew at each notification, so the table and the clock position are
    // current. testPlayEnded is tested at the moment of the call, since a dialog can set or clear
    // it at any time.
    parts_.media->SetModeListener([this](int slot, PlayerMode mode) {
        PlayerOwners owners;
        owners.alarms = parts_.data ? &parts_.data->table : nullptr;
        owners.timer = parts_.data ? &parts_.data->timer : nullptr;
        owners.clockX = app_.model.settings.xPosi;
        owners.clockY = app_.model.settings.yPosi;
        owners.testPlayEnded = [this] {
            if (testPlayEnded) testPlayEnded();
        };
        OnPlayerMode(*parts_.media, *parts_.shell, slot, mode, owners);
    });
    (void)s;
}

// Takes the record out of its slot before the window opens. If two commands for alarm 2 are
// queued, the first shows the message and the second finds an empty record and returns. A kind
// that is neither the timer's nor an index of the table is ignored.
void AlarmRuntime::ShowPendingMessage(qint64 kind) {
    if (!parts_.data) return;
    PendingMessage record;
    if (kind == msgkind::Timer) {
        record = timer_.message;
        if (record.text.isEmpty()) return;
        timer_.message = PendingMessage{};
    } else if (kind >= 0 && kind < parts_.data->table.Count()) {
        record = parts_.data->table.pendingMessages[static_cast<std::size_t>(kind)];
        parts_.data->table.pendingMessages[static_cast<std::size_t>(kind)] = PendingMessage{};
        if (record.text.isEmpty() && record.title.isEmpty()) return;
    } else {
        return;
    }
    AlarmMessageWindow* window = OpenMessage(record, MessageEnv(), app_.mainWindow);
    const int index = static_cast<int>(kind);
    // The handler keeps a QPointer, which turns null if the window is destroyed. Entries whose
    // window has vanished are withdrawn along with this window's own, so notices_ does not collect
    // dead handles.
    QPointer<AlarmMessageWindow> guard(window);
    connect(window, &QDialog::finished, this, [this, index, guard](int result) {
        for (auto it = notices_.begin(); it != notices_.end();) {
            if (it->second == guard || it->second.isNull()) {
                parts_.notifications->Withdraw(it->first);
                it = notices_.erase(it);
            } else {
                ++it;
            }
        }
        // An alarm stopped from its message leaves nothing put off behind.
        if (result != kSnoozedResult && index != msgkind::Timer) CancelSnooze(index);
    });
    // The notice may come after the connect, because the handler above searches notices_ when the
    // window finishes, not when it is connected.
    NotifyDesktop(window, record);
}

// Does nothing when the Notify setting is off. The handle returned by Show is the link by which a
// pressed button finds its message window again.
void AlarmRuntime::NotifyDesktop(AlarmMessageWindow* window, const PendingMessage& record) {
    if (!app_.model.settings.Notify || !parts_.notifications) return;
    DesktopNotice n;
    const bool timer = record.kind == msgkind::Timer || window->IsTimer();
    n.summary = timer ? QStringLiteral("マルボリン - タイマー") : QStringLiteral("マルボリン - アラーム");
    n.body = QString(record.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    n.critical = !timer;
    // The list alternates key and label. The keys must match those compared in OnNoticeAction, or
    // the button does nothing.
    n.actions = {QStringLiteral("stop"), QStringLiteral("止める")};
    if (window->SnoozeOffered()) n.actions << QStringLiteral("snooze") << QStringLiteral("スヌーズ");
    n.actions << QStringLiteral("settings") << QStringLiteral("設定に移動");
    n.iconName = QStringLiteral("jp.dornwerk.Marvolin");
    const QImage icon = ProgramIcon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_RGBA8888);
    if (!icon.isNull()) {
        // Width and height come from the image itself, as an icon may deliver another size than
        // the 48 asked for. RGBA8888 has four bytes per pixel, so a 48 by 48 image gives rows of
        // 192 bytes and 9216 bytes in all.
        n.iconWidth = icon.width();
        n.iconHeight = icon.height();
        for (int y = 0; y < icon.height(); ++y)
            n.iconRgba.append(reinterpret_cast<const char*>(icon.constScanLine(y)), icon.width() * 4);
    }
    const quint64 handle = parts_.notifications->Show(n);
    // Handle 0 is not recorded, so no button press or withdrawal refers to it.
    if (handle != 0) notices_[handle] = window;
}

// A press can arrive after the window has closed; the missing entry or the null QPointer then ends
// the call. Unknown keys are ignored.
void AlarmRuntime::OnNoticeAction(quint64 handle, const QString& key) {
    const auto it = notices_.find(handle);
    if (it == notices_.end() || it->second.isNull()) return;
    AlarmMessageWindow* window = it->second;
    // The notice's buttons act as the message window's own.
    if (key == QLatin1String("stop")) {
        window->Command(98, 0);
        window->Command(1, 0);
    } else if (key == QLatin1String("snooze")) {
        window->Command(kSnoozeCommand, 0);
    } else if (key == QLatin1String("settings")) {
        window->Command(1102, 0);
    }
}

// The clamped minutes also become the SnoozeMinutes setting, so a request for 0 is carried out and
// remembered as 1.
void AlarmRuntime::SnoozeAlarm(int index, int minutes) {
    if (!parts_.data || index < 0 || index >= parts_.data->table.Count()) return;
    AlarmEntry& e = parts_.data->table.entries[static_cast<std::size_t>(index)];
    minutes = std::clamp(minutes, 1, kSnoozeMinutesLimit);
    app_.model.settings.SnoozeMinutes = minutes;
    // The time is taken on the alarm's own wall clock and rounded down to the minute: 119 seconds
    // give minute 1. Floor division also holds below zero, where -30 gives -1 and plain division
    // would give 0.
    const std::int64_t nowMin = civil::FloorDiv(Schedule().WallSeconds(e), 60);
    e.Snooze = SnoozeUntil(nowMin, minutes);
    // During a check this just queues the index, and Check stores the value afterwards.
    WriteSnoozeTime(index);
    SnoozesChanged();
}

// Snooze 0 means that nothing is put off. Returning early then matters because every alarm message
// closed without a snooze comes through here, and an unchanged value needs no write and no
// refresh.
void AlarmRuntime::CancelSnooze(int index) {
    if (!parts_.data || index < 0 || index >= parts_.data->table.Count()) return;
    AlarmEntry& e = parts_.data->table.entries[static_cast<std::size_t>(index)];
    if (e.Snooze == 0) return;
    e.Snooze = 0;
    WriteSnoozeTime(index);
    SnoozesChanged();
}

void AlarmRuntime::SnoozesChanged() {
    PostCommand(app_.mainWindow, cmd::SnoozesChanged);
    PostCommand(app_.windows.alarmDialog, cmd::SnoozesChanged);
}

void AlarmRuntime::PowerCommand(int command) {
    // Relies on the four power commands having consecutive numbers in the order of the actions:
    // 998 - 996 + 1 = 3, the reboot.
    const int action = command - cmd::Standby + 1;
    const QString question = PowerQuestionText(action, LogonName());
    const int answer = ShowMessage(app_.mainWindow, question, QStringLiteral("マルボリン"), 0x50004,
                                   msgkind::PowerQuestion + action - 1, 0, MessageEnv());
    // Anything but answer 6 leaves the session alone. For an action that ends the session the
    // clock is hidden first; RunPowerAction shows it again if the action fails. Stand-by keeps it
    // visible.
    if (answer != 6) return;
    if (action != 1 && app_.mainWindow) app_.mainWindow->hide();
    RunPowerAction(action);
}

// ShowMessage runs an event loop while it waits, so a second request can arrive in the meantime.
// It gets false, the same result as a question that was not confirmed.
bool AlarmRuntime::ConfirmTimer(QWidget* owner, qint64 seconds, int unitFlag) {
    // One question at a time.
    if (questionOpen_) return false;
    questionOpen_ = true;
    const int answer = ShowMessage(owner, ConfirmTimerText(unitFlag, seconds), QStringLiteral("マルボリン"), 0x50004,
                                   msgkind::Program, 0, MessageEnv());
    questionOpen_ = false;
    return answer == 6;
}

void AlarmRuntime::WakeScreenSaver() { parts_.screenSaver->Wake(); }

void AlarmRuntime::Ringing(int, const AlarmEntry& e) {
    // An alarm that woke the computer rings soon after the resume: its
    // message must be seen, so the screen comes on (the sound plays whether
    // or not the session is locked).
    const RunState& run = app_.model.run;
    // A resumedAt of 0 means that no resume is known. The difference turns negative when the clock
    // has been set back past the resume, and the screen is then left as it is.
    const std::int64_t sinceResume = app_.model.clock.ClockSeconds - run.resumedAt;
    if (e.Wake && run.resumedAt != 0 && sinceResume >= 0 && sinceResume <= kScreenAfterResumeSeconds)
        parts_.screenSaver->ShowScreen();
}

// index doubles as the player slot, so each alarm has a slot of its own. For a CD alarm the
// entry's file and volume are not used.
void AlarmRuntime::PlayAlarm(int index, const AlarmEntry& e, bool cdAudio) {
    if (cdAudio) {
        PlayAudioCd(index);
        return;
    }
    // A volume of 0 is "not set" (the store reads it back as full volume).
    PlayOrOpenArgs a = AlarmPlayArgs(e, 1, e.Volume == 0 ? 1000 : e.Volume);
    a.clockX = app_.model.settings.xPosi;
    a.clockY = app_.model.settings.yPosi;
    QString failure;
    PlayOrOpen(*parts_.media, *parts_.shell, index, a, &failure);
    if (!failure.isEmpty()) TellProblem(FileProblemText(e.File, failure));
}

// Opens the window directly, without the pending records of the table, so it gets no desktop
// notice and closing it does not touch a snooze.
void AlarmRuntime::TellProblem(const QString& text) {
    PendingMessage m;
    m.kind = static_cast<std::int16_t>(msgkind::Program);
    m.style = 0x40000;
    m.title = AlarmMessageTitle();
    m.text = text;
    OpenMessage(m, MessageEnv(), app_.mainWindow);
}

void AlarmRuntime::PlayAudioCd(int index) {
    // The disc in the drive plays in the alarm's slot at full volume, a ring
    // while it still plays stops it; without a disc the user is told so.
    const QString drive = parts_.findAudioCd ? parts_.findAudioCd() : FindAudioCd();
    // The disc is looked for before the slot is tested, so without one the user gets the message
    // even if the slot is still active.
    if (drive.isEmpty()) {
        TellProblem(NoAudioCdText());
        return;
    }
    if (parts_.media->IsActive(index)) {
        parts_.media->Close(index);
        return;
    }
    MediaPlayRequest request;
    request.file = AudioCdSource(drive);
    request.videoZoomPercent = -1;
    request.clockX = app_.model.settings.xPosi;
    request.clockY = app_.model.settings.yPosi;
    parts_.media->Play(index, request);
}

// Waits for the answer in an event loop of its own. Paints go on during that time, which is the
// reason for the checking_ guard in Check.
int AlarmRuntime::AskQuestion(const PendingMessage& m) {
    return ShowMessage(nullptr, m.text, m.title, m.style, m.kind, m.autoClose, MessageEnv());
}

// Only the index travels with the command. The record must be in the table's pendingMessages by
// the time ShowPendingMessage handles it.
void AlarmRuntime::PostMessage(int index) { PostCommand(app_.mainWindow, cmd::ShowMessage, index); }

// Without a store nothing is saved and no tool window is closed.
void AlarmRuntime::SaveBeforePowerAction(bool closeWindows) {
    if (!app_.store) return;
    ToolWindows& w = app_.windows;
    const CloseToolWindow closer = [&w](ToolWindow which) {
        // Any value other than the three named here selects the timer window, so a new ToolWindow
        // value needs its own branch. The slots are QPointers, and a window already destroyed is
        // skipped.
        QPointer<QWidget>* slot = which == ToolWindow::Calendar      ? &w.calendar
                                  : which == ToolWindow::DayCalendar ? &w.dayCalendar
                                  : which == ToolWindow::WorldClock  ? &w.worldClock
                                                                     : &w.timerWindow;
        if (*slot) (*slot)->close();
    };
    SaveSettings(*app_.store, app_.model.settings, closeWindows, false, closer);
}

// The leading :: picks the free function; the member of the same name would hide it. For actions 1
// to 4 the save has already happened when the session refuses, so a refusal does not undo it.
void AlarmRuntime::RunPowerAction(int action) {
    if (::RunPowerAction(action, *parts_.session, [this](bool closeWindows) { SaveBeforePowerAction(closeWindows); }))
        return;
    // Nothing happened: the clock comes back and the user learns why.
    if (app_.mainWindow && app_.mainWindow->isHidden()) app_.mainWindow->show();
    // The range test keeps the cast to PowerAction within its four actions; another value fails
    // without a message.
    if (action >= 1 && action <= 4)
        TellProblem(PowerFailedText(action, parts_.session->Refusal(static_cast<PowerAction>(action))));
}

// During a check only the index is noted, and WritePendingNextTimes stores the values in one go.
// At any other time the value is written at once.
void AlarmRuntime::WriteNextTime(int index) {
    if (checking_) {
        pendingNextTimes_.push_back(index);
        return;
    }
    if (app_.store && parts_.data) ::WriteNextTime(*app_.store, parts_.data->table, index);
}

// The queue holds indices, not times. If an alarm is snoozed and then cancelled within one check,
// the value finally stored is the cancelled one, 0.
void AlarmRuntime::WriteSnoozeTime(int index) {
    if (checking_) {
        pendingSnoozes_.push_back(index);
        return;
    }
    if (app_.store && parts_.data) ::WriteSnoozeTime(*app_.store, parts_.data->table, index);
}

void AlarmRuntime::WritePendingNextTimes() {
    std::vector<int> indices;
    // Swapped out before the test for a store, so the queue is emptied even when nothing can be
    // written and does not grow from check to check.
    indices.swap(pendingNextTimes_);
    if (indices.empty() || !app_.store || !parts_.data) return;
    // The values written are the table's as it stands now; an index the
    // table no longer has is skipped by the write itself.
    RegistryBatch batch(*app_.store);
    for (int i : indices) ::WriteNextTime(*app_.store, parts_.data->table, i);
}

// Zones count from 1, so zone 3 reads entries[2]. Zone 0, a number past the list or a missing list
// gives an empty name.
QString AlarmRuntime::ZoneName(int zone) const {
    if (!parts_.zones || zone < 1 || zone > static_cast<int>(parts_.zones->entries.size())) return {};
    return parts_.zones->entries[static_cast<std::size_t>(zone - 1)].Name;
}

QString AlarmRuntime::LogonName() const { return parts_.session->LogonName(); }

void AlarmRuntime::Rang(int index) {
    if (app_.alarmRang) app_.alarmRang(index);
}

bool AlarmRuntime::TimerWindowExists() const { return !app_.windows.timerWindow.isNull(); }

// The window works on the runtime's own timer_ through a pointer. With WA_DeleteOnClose the
// QPointer in app_.windows turns null once the window is deleted, and TimerWindowExists follows
// from that.
void AlarmRuntime::OpenTimerWindow(bool topmost) {
    TimerWindowEnv env;
    env.settings = &app_.model.settings;
    env.state = &timer_;
    env.postToMain = [this](int command) { PostCommand(app_.mainWindow, command); };
    auto* w = new TimerWindow(env, app_.mainWindow);
    PlaceUnplacedWindow(app_, unplaced::Timer, w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Set before show, because Qt hides a visible window when its flags change.
    w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    app_.windows.timerWindow = w;
    w->show();
}

void AlarmRuntime::CloseTimerWindow() {
    QPointer<QWidget> w = app_.windows.timerWindow;
    // Cleared before the close, so TimerWindowExists already answers false to any code that runs
    // while the window closes.
    app_.windows.timerWindow = nullptr;
    if (w) w->close();
}

// With now set the command is sent directly; otherwise it is posted and handled later.
void AlarmRuntime::RefreshTimerWindow(bool now) {
    if (now)
        SendCommand(app_.windows.timerWindow, 1001);
    else
        PostCommand(app_.windows.timerWindow, 1001);
}

void AlarmRuntime::PlayTimerFile() {
    if (!parts_.data) return;
    // The timer's values hold no volume, so the file plays at 1000, the full volume. It uses
    // TimerSlot and so leaves the alarms' slots alone.
    PlayOrOpenArgs a = TimerPlayArgs(parts_.data->timer, 1, 1000);
    a.clockX = app_.model.settings.xPosi;
    a.clockY = app_.model.settings.yPosi;
    QString failure;
    PlayOrOpen(*parts_.media, *parts_.shell, MediaPlayer::TimerSlot, a, &failure);
    if (!failure.isEmpty()) TellProblem(FileProblemText(parts_.data->timer.TimerFile, failure));
}

void AlarmRuntime::PostTimerMessage() { PostCommand(app_.mainWindow, cmd::ShowMessage, msgkind::Timer); }

AlarmRuntime* InstallAlarmActions(AppContext& app, const AlarmParts& parts) {
    // The parent owns the runtime and deletes it, so the caller must not delete the returned
    // pointer.
    QObject* owner = app.mainWindow ? static_cast<QObject*>(app.mainWindow) : QCoreApplication::instance();
    return new AlarmRuntime(app, parts, owner);
}

AlarmRuntime* FindAlarmRuntime(const AppContext& app) {
    // Both possible parents are searched, since the main window may have been created after the
    // runtime was installed under the application. Comparing the context's address picks the right
    // runtime where several contexts exist.
    for (QObject* owner : {static_cast<QObject*>(app.mainWindow), static_cast<QObject*>(QCoreApplication::instance())}) {
        if (!owner) continue;
        for (AlarmRuntime* r : owner->findChildren<AlarmRuntime*>(Qt::FindDirectChildrenOnly))
            if (&r->App() == &app) return r;
    }
    return nullptr;
}
