#include "app/ui/dialog_helpers.h"

#include "app/dialog_placement.h"
#include "app/path_display.h"
#include "app/ui/app_context.h"
#include "app/ui/clock_cursor.h"
#include "platform/gui/png_image.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

namespace {
QBrush& BackgroundBrush() {
    static QBrush brush;  // one brush for the whole program, like the face's pens
    return brush;
}
// Set even when the picture could not be read, so the plain brush is kept and the load is not
// tried again at each request.
bool gBackgroundMade = false;
}  // namespace

void PlaceDialog(QWidget* dialog, const QWidget* clock, bool vary) {
    if (!dialog || !clock) return;
    // The clock's centre decides the monitor; a centre that lies on no screen falls back to the
    // primary one.
    QScreen* screen = QGuiApplication::screenAt(clock->geometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    PlacementGaps gaps;
    if (vary) {
        // bounded excludes its limit, so this adds 0 to 6 pixels across and 0 to 14 down.
        gaps.horizontal += QRandomGenerator::global()->bounded(7);
        gaps.vertical += QRandomGenerator::global()->bounded(15);
    }
    // A dialog not yet shown has the size it was given, or else its size hint.
    const QSize size = dialog->frameGeometry().size().isValid() && dialog->isVisible() ? dialog->frameGeometry().size()
                       : dialog->testAttribute(Qt::WA_Resized)                        ? dialog->size()
                                                                                        : dialog->sizeHint();
    const QRect clockRect = clock->frameGeometry();
    dialog->move(PlaceDialogPosition(clockRect, size, screen->geometry(), screen->availableGeometry(), gaps));
}

void PlaceDialog(QWidget* dialog, const AppContext& ctx) {
    PlaceDialog(dialog, ctx.mainWindow, (ctx.model.settings.Flicker >> 4) & 1);
}

QFont DeriveFont(const QFont& base, int size, int weight, bool italic, bool underline, const QString& face, int,
                 int quality) {
    QFont f = base;
    // pixelSize is -1 for a font set in points, so the points are converted at 96 dpi and rounded:
    // 9 points give 12.5, cut to 12.
    int height = f.pixelSize() > 0 ? f.pixelSize() : int(f.pointSizeF() * 96.0 / 72.0 + 0.5);
    height = DerivedFontHeight(height, size);
    // A height of 0 keeps the base font's size, since Qt refuses a pixel size of 0.
    if (height != 0) f.setPixelSize(std::abs(height));
    f.setItalic(italic);
    f.setUnderline(underline);
    if (weight > 0) f.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    if (!face.isEmpty()) f.setFamily(face.left(31));
    if (quality == 3) f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// The text is escaped before its newlines become break tags; in the other order the tags
// themselves would be escaped and shown as text.
void AddControlTips(const QList<ControlTip>& tips) {
    for (const ControlTip& t : tips) {
        if (!t.control) continue;
        // Rich text, so that a long tip wraps instead of running across the
        // screen; the lines of the text stay lines.
        t.control->setToolTip(QStringLiteral("<qt>") + t.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
                              QStringLiteral("</qt>"));
    }
}

void MakeDialogBackground() {
    EnsureResources();
    const QPixmap tile = QPixmap::fromImage(ReadPngFile(QStringLiteral(":/patbmp8.png")));
    BackgroundBrush() = tile.isNull() ? QBrush(QGuiApplication::palette().window()) : QBrush(tile);
    gBackgroundMade = true;
}

void ForgetDialogBackground() { gBackgroundMade = false; }

const QBrush& DialogBackground() {
    if (!gBackgroundMade) MakeDialogBackground();
    return BackgroundBrush();
}

void ApplyDialogBackground(QWidget* dialog) {
    if (!dialog) return;
    QPalette pal = dialog->palette();
    const QBrush& background = DialogBackground();
    pal.setBrush(QPalette::Window, background);
    // Greyed labels on the light paper tile: the desktop's greyed colour is
    // made for its own plain window and nearly vanishes on the tile.
    if (!background.texture().isNull())
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x76, 0x76, 0x76));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
}

void AlignBrushOrigin(const QWidget* control, QPainter& painter) {
    const QBrush& b = DialogBackground();
    const QSize tile = b.texture().size();
    const QPoint offset = control->mapTo(control->window(), QPoint(0, 0));
    // The window's own tiles start at its origin, so a control shifts its
    // tiles back by its offset.
    const QPoint origin = TileBrushOrigin(offset, tile.width(), tile.height()) -
                          TileBrushOrigin(QPoint(0, 0), tile.width(), tile.height());
    // Subtracting the origin for offset (0, 0) leaves only the shift that the control's position
    // causes.
    painter.setBrushOrigin(origin);
}

void ShowPathInTwoLines(QLabel* folderLine, QLabel* fileLine, const QString& path, const KnownFolders& folders,
                        const QString& baseDir) {
    const TwoLinePath t = SplitPathForDisplay(path, folders, baseDir);
    if (folderLine) folderLine->setText(t.folderLine);
    if (fileLine) fileLine->setText(t.fileLine);
}
