// The uninstall dialog.
#include "store/ui/uninstall_dialog.h"

#include "app/ui/app_context.h"
#include "app/ui/dialog_helpers.h"
#include "store/uninstall.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Asks for a final confirmation, removes the stored settings and the autostart entries, and then
// closes the main window. A click on the box enables the delete button, which leads to Delete;
// there the question, the removal, the result message and the closing follow in that order. The
// callbacks ask and tell can take the place of the message boxes. As long as the dialog exists,
// modalDialogOpen is set in the shared model.
UninstallDialog::UninstallDialog(AppContext& app, std::function<int()> alarmCount, QWidget* parent)
    : QDialog(parent), app_(app), alarmCount_(std::move(alarmCount)) {
    autostartEntries = AutostartEntryPaths();
    app_.model.run.modalDialogOpen = true;
    setObjectName(QStringLiteral("UnInstallBox"));
    setWindowTitle(QStringLiteral("マルボリン - アンインストール"));
    setWindowIcon(QApplication::windowIcon());
    auto* explanation = new QLabel(QStringLiteral("『マルボリン』 を、アンインストール します。\n削除したい項目をチェックし\n"
                                                  "「削除...」をクリックしてください。"),
                                   this);
    auto* effect = new QLabel(QStringLiteral("時計、時報、アラーム、タイマーの設定を消去し、\n『マルボリン』 を 強制終了 します。"),
                              this);
    box_ = new QCheckBox(QStringLiteral("『マルボリン』 の設定情報"), this);
    // Without a store, or without the program's key in it, the box cannot be clicked, and so the
    // delete button stays disabled too.
    box_->setEnabled(app_.store && app_.store->KeyExists(kProgramKey));
    delete_ = new QPushButton(QStringLiteral("削除..."), this);
    delete_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton* b : {delete_, close}) b->setFont(DeriveFont(b->font(), 2, 0, false, false));
    connect(box_, &QCheckBox::clicked, this, [this](bool on) {
        // Records that the box was clicked at all, even if it was cleared again; Delete uses this
        // to decide whether to close the dialog.
        touched_ = true;
        delete_->setEnabled(on);
    });
    connect(delete_, &QPushButton::clicked, this, &UninstallDialog::Delete);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(delete_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(box_);
    layout->addWidget(effect);
    layout->addLayout(buttons);
    ApplyDialogBackground(this);
    adjustSize();
    if (app_.mainWindow) PlaceDialog(this, app_.mainWindow);
}

UninstallDialog::~UninstallDialog() { app_.model.run.modalDialogOpen = false; }

void UninstallDialog::Delete() {
    const bool deleteSettings = box_->isChecked();
    const QString caption = UninstallCaption();
    const QString question = UninstallConfirmText(deleteSettings);
    // No is the default button, so pressing Enter at once deletes nothing.
    const bool yes = ask ? ask(caption, question)
                         : QMessageBox::question(this, caption, question, QMessageBox::Yes | QMessageBox::No,
                                                 QMessageBox::No) == QMessageBox::Yes;
    if (!yes) return;
    bool success = true;
    if (deleteSettings) {
        // A missing store counts as a failure, and the alarm count is asked for only when there is
        // a store. Without a callback the count is 100.
        success = app_.store && RemoveStoredSettings(*app_.store, alarmCount_ ? alarmCount_() : 100);
        // Nothing may be written back now, not even at the end.
        app_.model.run.SaveOnExit = false;
        // Done even when the removal from the store failed; success reflects the store alone.
        RemoveAutostartEntries(autostartEntries);
    }
    const QString result = UninstallResultText(success);
    if (tell) {
        tell(caption, result, success);
    } else {
        QMessageBox box(success ? QMessageBox::Information : QMessageBox::Warning, caption, result, QMessageBox::Ok, this);
        box.raise();
        box.activateWindow();
        box.exec();
    }
    // The dialog is closed only after the message, since the default message box has it as its
    // parent.
    if (touched_ || deleteSettings) accept();
    // Queued, so that the main window is not closed while this function is still running. It
    // follows a failed removal as well.
    if (deleteSettings && app_.mainWindow) QMetaObject::invokeMethod(app_.mainWindow, "close", Qt::QueuedConnection);
}

void ShowUninstallDialog(AppContext& app, std::function<int()> alarmCount, QWidget* parent) {
    UninstallDialog dialog(app, std::move(alarmCount), parent);
    dialog.exec();
}
