// Stand-by, power off, reboot and log off, shared by the alarms and the main
// menu's power commands. The settings are saved first, so that nothing is
// lost when the session ends; then the action goes to the session service,
// and only when the service says the user may run it.
#pragma once

#include "platform/gui/session.h"

#include <functional>

// Saves the settings; `closeWindows` closes the tool windows first and marks
// them to reopen at the next start (the session is about to end).
using SaveBeforePower = std::function<void(bool closeWindows)>;

// Runs action 1-4 (stand-by, power off, reboot, log off). Returns true when
// the session service accepted it; an action the user may not run, or any
// other value, does nothing after the save.
bool RunPowerAction(int action, Session& session, const SaveBeforePower& save);
