/*
 * Opens the warning box with show() rather than exec(), so the call returns while it is open.
 */
#include "app/ui/store_notice.h"

#include <QMessageBox>

void ShowStoreMovedAside(const QString& text, QWidget* owner) {
    auto* box = new QMessageBox(QMessageBox::Warning, kStoreNoticeTitle, text, QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    box->raise();
}
