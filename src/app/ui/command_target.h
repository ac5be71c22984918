// The command protocol between the program's windows. Every window, dialog
// and page that takes commands (the menu identifiers 101, 122, 1520...; the
// change notifications 155, 651, 5104, 2101, 15, 31, 752; the timer request
// 1001 and the message request 1111) implements one entry, Command(id, param).
//
// PostCommand queues the call on the event loop (a command posted to a window
// that is destroyed before it runs is dropped); SendCommand calls the entry at
// once. Both accept any QObject and do nothing when it is null or is not a
// CommandTarget, so callers need not check which windows exist.
#pragma once

#include <QtGlobal>

class QObject;

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual void Command(int id, qint64 param) = 0;
};

void PostCommand(QObject* target, int id, qint64 param = 0);
void SendCommand(QObject* target, int id, qint64 param = 0);

// Identifiers of the commands that travel between the windows.
namespace cmd {
inline constexpr int Exit = 0;
inline constexpr int SettingsFirstPage = 1;
inline constexpr int Settings = 3;
inline constexpr int AlarmDialog = 6;
inline constexpr int TimerDialog = 7;
inline constexpr int ColorArtSecond = 15;     // to the colour-art page
inline constexpr int AboutSecond = 31;        // to the about page
inline constexpr int StopPlayers = 70;
inline constexpr int Calendar = 101;
inline constexpr int MouseHide = 102;
inline constexpr int DayCalendar = 122;
inline constexpr int MinuteChanged = 155;     // alarm dialog, adjustment page, world clock
inline constexpr int Rebuild = 511;           // after a settings file was loaded
inline constexpr int DayChanged = 651;        // to the calendar window
inline constexpr int PauseAlarms = 701;
inline constexpr int AlarmMarks = 752;        // forced alarm recalculation, calendar window
inline constexpr int ScreenSaver = 990;
inline constexpr int SettingsFiles = 991;
inline constexpr int Standby = 996;
inline constexpr int PowerOff = 997;
inline constexpr int Reboot = 998;
inline constexpr int LogOff = 999;
inline constexpr int Uninstall = 1000;
inline constexpr int MessageTimer = 1001;     // param: seconds; unit flag in bits 16.. of the id word
inline constexpr int ShowMessage = 1111;      // param: alarm index, or 31000 for the timer
inline constexpr int WorldClock = 1520;
inline constexpr int SecondChanged = 2101;    // calendar and day calendar windows
inline constexpr int DayCalendarDayChanged = 5104;
inline constexpr int ClockLookChanged = 9101; // main window: opacity, shape and face drawn again
inline constexpr int SnoozesChanged = 9201;   // main window, alarm dialog: a ring was put off or taken back
inline constexpr int CancelSnooze = 9202;     // param: the alarm's index
inline constexpr int RaiseAll = 9203;         // main window: every window of the clock shown and raised
inline constexpr qint64 TimerMessage = 31000;
}  // namespace cmd
