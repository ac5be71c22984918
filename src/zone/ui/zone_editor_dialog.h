// The zone editor "マルボリン - 世界時計編集", run modally from the world
// clock window's menu: edits a copy of the places, put into effect by "OK".
#pragma once

#include "app/ui/app_context.h"

class QWidget;

// True when the user chose "OK" (the places are then committed).
bool RunZoneEditorDialog(AppContext& ctx, QWidget* parent, int row);
