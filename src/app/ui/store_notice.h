// The box that tells, as the clock starts, that its settings store was
// damaged and moved aside (a clock started from the desktop has no terminal
// for the message on standard error).
#pragma once

#include <QString>

class QWidget;

inline const QString kStoreNoticeTitle = QStringLiteral("マルボリン - 設定の保存先");

// Shows `text` in a box of its own that does not hold up the clock; the box
// deletes itself when closed.
void ShowStoreMovedAside(const QString& text, QWidget* owner);
