// The program's own pictures drawn in code: the hover cursor of the clock
// ("ClockCur") and the picture of the menu's title item.
#pragma once

#include <QCursor>
#include <QIcon>

QCursor ClockCursor();
// The program's icon (the title item of the menu, the windows' icon).
QIcon ProgramIcon();
// Registers the program's resources (pictures, icons); safe to call often.
void EnsureResources();
