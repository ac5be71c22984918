// The pictures of the alarm and timer dialogs, drawn in code so that they
// follow the dialog's size class: the tree's bells (on, off, on without a
// coming ring, each also selected) and group folder, and the toolbar and
// button symbols.
#pragma once

#include <QIcon>

// `index` is an AlarmTreeImage; `large` gives the 24-pixel form.
QIcon AlarmTreeIcon(int index, bool large);

enum class DialogSymbol { Add, Remove, Up, Down, Search, Edit, Browse, Clear, Play, Stop, Calendar };
QIcon DialogSymbolIcon(DialogSymbol symbol, int size);
