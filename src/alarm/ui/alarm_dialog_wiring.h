// Start-up wiring of the alarm and timer dialogs: the main window's
// commands 6 (アラーム) and 7 (タイマー), which the menu, the double click,
// the timer window's menu, the message window's "設定に移動" and the
// calendar reach.
#pragma once

struct AppContext;

void WireAlarmDialogs(AppContext& ctx);
