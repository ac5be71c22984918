// The modal zone editor: the place editor and OK / キャンセル.
#include "zone/ui/zone_editor_dialog.h"

#include "app/ui/dialog_helpers.h"
#include "zone/ui/zone_place_editor.h"
#include "zone/ui/zone_places_commit.h"
#include "zone/zone_editor_placement.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QVBoxLayout>

void PlaceBesideWorldClock(QWidget& dialog, const QWidget& worldClock, bool vary) {
    QScreen* screen = QGuiApplication::screenAt(worldClock.frameGeometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    EditorGaps gaps;
    if (vary) {
        gaps.g += QRandomGenerator::global()->bounded(6);
        gaps.v += QRandomGenerator::global()->bounded(6);
    }
    // The frame the window system adds around the dialog, once it is known.
    const QSize frame = dialog.frameGeometry().size() - dialog.geometry().size();
    const QPoint at = PlaceZoneEditor(worldClock.frameGeometry(), dialog.size() + frame, screen->geometry(),
                                      screen->availableGeometry(), gaps);
    dialog.move(at);
}

bool RunZoneEditorDialog(AppContext& ctx, QWidget* parent, int row) {
    ctx.model.systemZones.Ensure();  // the places' list indices as the table has them
    auto places = std::make_shared<ZoneWorkingList>(StartWorkingList(ctx.model.zones, row));
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("マルボリン - 世界時計編集"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* editor = new ZonePlaceEditor(ctx, places, &dialog);
    layout->addWidget(editor);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    ApplyDialogBackground(&dialog);
    // The editor's views ask for little room (it also sits on a settings page);
    // on its own the dialog shows more of the zones.
    const int dpi = dialog.logicalDpiX();
    dialog.resize(dialog.sizeHint().expandedTo(QSize(560 * dpi / 96, 420 * dpi / 96)));
    if (parent) PlaceBesideWorldClock(dialog, *parent, (ctx.model.settings.Flicker >> 4) & 1);
    const bool wasModal = ctx.model.run.modalDialogOpen;
    ctx.model.run.modalDialogOpen = true;
    const bool ok = dialog.exec() == QDialog::Accepted;
    ctx.model.run.modalDialogOpen = wasModal;
    if (ok) CommitZonePlaces(ctx, *places);
    return ok;
}
