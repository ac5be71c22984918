// What the main clock window shares with the other subsystems' windows: the
// Model, the clock, the settings store, the paint hooks, the handlers of the
// commands that other subsystems own, the factories of the tool windows and
// the handles of the windows that are open.
//
// Each subsystem fills its part at start-up in one wiring function
// (`void Wire<Subsystem>(AppContext&)`, called from app_wiring.cpp), before
// the main clock window is shown.
#pragma once

#include "app/model.h"
#include "app/tick_hooks.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class KnownFolders;
class Registry;
class SystemClock;

// Handles of the open tool windows, pages and dialogs that receive the
// paint's notifications. A window registers itself here when it opens; the
// QPointer forgets it when it is destroyed. All of them should implement
// CommandTarget (command_target.h).
struct ToolWindows {
    QPointer<QWidget> calendar;       // 651, 2101, 752
    QPointer<QWidget> dayCalendar;    // 5104, 2101
    QPointer<QWidget> worldClock;     // 155
    QPointer<QWidget> timerWindow;    // closed by the exit save
    QPointer<QWidget> alarmDialog;    // 155
    QPointer<QWidget> adjustPage;     // 155
    QPointer<QWidget> colorArtPage;   // 15 (the page checks its own ColorArt copy)
    QPointer<QWidget> aboutPage;      // 31
    QList<QPointer<QWidget>> messageWindows;
};

// Makers of the modeless tool windows that the menu toggles (101, 122, 1520).
// Each returns a new top-level window owned by `owner`, not yet shown, that
// deletes itself when it is closed (Qt::WA_DeleteOnClose). Empty until the
// subsystem that builds the window wires it.
struct ToolWindowFactories {
    std::function<QWidget*(QWidget* owner)> calendar;
    std::function<QWidget*(QWidget* owner)> dayCalendar;
    std::function<QWidget*(QWidget* owner)> worldClock;
};

// The next alarm as the main window's tooltip shows it.
struct NextAlarmText {
    bool any = false;          // an alarm will ring
    QString ringTime;          // the ring-time text
    bool zoneTied = false;     // tied to a world-clock place: the text gets "@"
    QString message;           // the message text
    QString action;            // the action description
};

// A ring put off by a snooze, as the tooltip and the menus show it.
struct SnoozeLine {
    int index = 0;      // the alarm's index
    QString tooltip;    // "スヌーズ中：午前7時40分"
    QString menu;       // the same with the alarm's number and message
};

struct AppContext {
    AppContext(Model& m, const SystemClock& c) : model(m), clock(c) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Model& model;
    const SystemClock& clock;
    Registry* store = nullptr;   // the settings store of the profile
    QString profileDir;
    QString appDir;              // the program's own folder

    TickHooks hooks;
    // Handlers of commands owned by other subsystems (dialogs 1, 3, 6, 7, 991,
    // 1000; players 70; screen saver 990; power 996-999; messages 1111).
    // A command without a handler does nothing. A handler registered for 1001
    // or 701 replaces the main window's own handling; for 1001 it gets the
    // unit flag in bits 32.. of param and the seconds in its low 32 bits.
    std::map<int, std::function<void(qint64 param)>> commands;
    ToolWindowFactories factories;
    ToolWindows windows;

    // Loads a settings file handed over by a later start (--import-settings),
    // as the settings-file dialog would; `categoryBits` has bit n for category n.
    std::function<void(const QString& path, int categoryBits)> loadSettingsFile;
    // Adds the events of an iCalendar file as alarms (--import-ics handed
    // over, the settings-file dialog); `group` 0..9, or -1 for the first with room.
    std::function<void(const QString& path, int group)> importCalendar;
    // The next alarm for the tooltip; unset while alarms are not built.
    std::function<NextAlarmText()> nextAlarm;
    // Recomputes every alarm's next ring time (the computer's clock or zone changed).
    std::function<void()> recomputeAlarms;
    // Whether any media player exists (greys "サウンド・動画の再生停止").
    std::function<bool()> anyPlayer;
    // Stops and closes every media player (exit, end of session).
    std::function<void()> stopPlayers;
    // Plays event sound FuncWav1..5 (index 1..5); waits for its end when
    // `wait`. False when nothing could be played.
    std::function<bool(int index, bool wait)> playEventSound;
    // Asks whether a running countdown may be replaced (seconds > 0) or
    // stopped (0); unset: the main window asks with a plain question box.
    std::function<bool(QWidget* owner, qint64 seconds, int unitFlag)> confirmTimer;
    // Clears the timer's pending-message state before a new request.
    std::function<void()> clearTimerMessage;

    // Whether a screen saver is set up (greys "スクリーンセーバー起動").
    std::function<bool()> screenSaverConfigured;

    const KnownFolders* folders = nullptr;  // for stored paths and their display
    // Objects a wiring function keeps for the whole run.
    std::vector<std::shared_ptr<void>> keepAlive;

    QWidget* mainWindow = nullptr;

    // Why this computer cannot be woken from sleep for an alarm, and what
    // would grant it; empty when it can. Unset while the wake is not built.
    std::function<QString()> wakeCannotReason;
    // The rings put off by a snooze, earliest first; unset while alarms are not built.
    std::function<std::vector<SnoozeLine>()> snoozeLines;
    // Told to the clock's scripts (its bus interface); unset when nobody listens.
    std::function<void(int index)> alarmRang;  // alarm `index` rings now
    std::function<void()> timerEnded;          // the countdown's end action ran
    std::function<void()> alarmsChanged;       // the alarm table was replaced or edited
};
