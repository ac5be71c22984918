// The alarm dialog's words for actions: the items of the action list (in
// the order of the stored action numbers, -1 first) and the action line that
// says what a power or CD action will do.
#pragma once

#include "alarm/alarm_entry.h"

#include <QString>
#include <QStringList>

// Item k stands for action k - 1.
QStringList ActionListItems();
// 「確認せずに、スタンバイします。」, 「ＣＤオーディオを再生します。」; empty for a file.
QString ActionLine(int action, bool noMessage);
