// Helpers every dialog, settings page and tool window shares: placing a
// dialog beside the clock, deriving a font, control tooltips, the tiled
// dialog background made from "patbmp8" and its alignment behind controls,
// and a file path shown in two lines.
#pragma once

#include <QBrush>
#include <QFont>
#include <QList>
#include <QString>

struct AppContext;
class KnownFolders;
class QLabel;
class QPainter;
class QWidget;

// Places `dialog` beside the main clock window on the clock's monitor and
// off the desktop's panels. With `vary` the gaps change a little each time.
void PlaceDialog(QWidget* dialog, const QWidget* clock, bool vary = false);
// The same beside the program's clock, varying as the flicker page's option
// "設定ウインドの表示位置を、表示毎に微妙に変える" (bit 4 of Flicker) asks.
void PlaceDialog(QWidget* dialog, const AppContext& ctx);

// A font from `base`: |size| > 5 is the new pixel height, a smaller non-zero
// size enlarges it by |size|; weight 0 keeps the weight; a non-empty face
// (at most 31 characters) replaces the family; quality 3 (non-antialiased)
// turns smoothing off. The escapement is left to the painter's rotation.
QFont DeriveFont(const QFont& base, int size, int weight, bool italic, bool underline, const QString& face = {},
                 int escapement = 0, int quality = 0);

// Tooltips for a dialog's controls; long tips wrap.
struct ControlTip {
    QWidget* control;
    QString text;
};
void AddControlTips(const QList<ControlTip>& tips);

// The program-wide tiled background of the dialogs; a plain brush when the
// picture cannot be read. It is made when a dialog first asks for it;
// MakeDialogBackground builds it again at once, ForgetDialogBackground on the
// next use (after a change of the desktop's colours).
const QBrush& DialogBackground();
void MakeDialogBackground();
void ForgetDialogBackground();
// Gives a dialog (and every page in it) the tiled background.
void ApplyDialogBackground(QWidget* dialog);
// Lines up the tiles painted by `control` with those of its window.
void AlignBrushOrigin(const QWidget* control, QPainter& painter);

// A path in two labels: the folder (known folders as "[Music]", " > "
// between names) and the file name.
void ShowPathInTwoLines(QLabel* folderLine, QLabel* fileLine, const QString& path, const KnownFolders& folders,
                        const QString& baseDir = {});
