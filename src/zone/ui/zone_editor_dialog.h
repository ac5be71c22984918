// The zone editor "マルボリン - 世界時計編集", run modally from the world
// clock window's menu: edits a copy of the places, put into effect by "OK".
#pragma once

#include "app/ui/app_context.h"

class QWidget;

// Moves the editor beside the world clock window (zone/zone_editor_placement),
// on the monitor the world clock is on.
void PlaceBesideWorldClock(QWidget& dialog, const QWidget& worldClock, bool vary);

// True when the user chose "OK" (the places are then committed).
bool RunZoneEditorDialog(AppContext& ctx, QWidget* parent, int row);
