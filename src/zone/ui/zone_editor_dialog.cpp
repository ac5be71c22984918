// The modal zone editor: the place editor and OK / キャンセル.
#include "zone/ui/zone_editor_dialog.h"

#include "app/ui/dialog_helpers.h"
#include "zone/ui/zone_place_editor.h"
#include "zone/ui/zone_places_commit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

bool RunZoneEditorDialog(AppContext& ctx, QWidget* parent, int row) {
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
    if (parent) {
        // Below the world clock when it sits in the upper half of its screen, else above it.
        const QRect w = parent->frameGeometry();
        const int y = w.center().y() < 400 ? w.bottom() + 8 : w.top() - 8 - dialog.height();
        dialog.move(w.left(), std::max(0, y));
    }
    const bool wasModal = ctx.model.run.modalDialogOpen;
    ctx.model.run.modalDialogOpen = true;
    const bool ok = dialog.exec() == QDialog::Accepted;
    ctx.model.run.modalDialogOpen = wasModal;
    if (ok) CommitZonePlaces(ctx, *places);
    return ok;
}
