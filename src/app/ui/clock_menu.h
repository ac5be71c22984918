// The pop-up menu of the main clock window ("PopMenu"): every item with its
// text, command identifier, check mark and greying.
#pragma once

#include <QPoint>
#include <QString>
#include <utility>
#include <vector>

class QMenu;
class QWidget;

struct ClockMenuState {
    bool calendar = false;        // 101 checked
    bool mouseHide = false;       // 102
    bool alarmsPaused = false;    // 701
    bool dayCalendar = false;     // 122
    bool worldClock = false;      // 1520
    bool screenSaver = false;     // 990 enabled
    bool anyPlayer = false;       // 70 enabled
    bool modalDialogOpen = false; // the dialog commands are greyed
    int dpiClass = 0;
    // The rings put off by a snooze: the alarm's index and the line that says when.
    std::vector<std::pair<int, QString>> snoozes;
};

// Fills `menu` with the items. Each action's data() is its command identifier
// and its "param" property the command's parameter, where it has one.
void BuildClockMenu(QMenu& menu, const ClockMenuState& state);
// Shows the menu at `globalPos`; the chosen command, or -1, and its parameter.
int RunClockMenu(QWidget* owner, QPoint globalPos, const ClockMenuState& state, qint64* param = nullptr);
