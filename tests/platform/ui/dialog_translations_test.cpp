// The standard dialogs speak Japanese once the toolkit's catalogues are
// installed: the file chooser's buttons and label, and a message box's
// standard buttons.
#include "platform/gui/dialog_translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drops the mnemonic markers, which would otherwise split or prefix the texts compared below.
QString Plain(QString s) { return s.remove(u'&'); }

TEST(DialogTranslations, StandardDialogsSpeakJapanese) {
    ASSERT_TRUE(InstallDialogTranslations()) << "the toolkit's Japanese catalogues are missing";
    EXPECT_TRUE(QCoreApplication::translate("QFileDialog", "&Save").contains(QStringLiteral("保存")))
        << QCoreApplication::translate("QFileDialog", "&Save").toStdString();

    QFileDialog chooser;
    // Qt's own dialog is made of widgets that can be searched; a platform's native chooser would
    // offer no button box or labels to find.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // Save mode gives the accept button the Save text instead of Open.
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.show();
    auto* box = chooser.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box);
    QStringList buttons;
    for (QAbstractButton* b : box->buttons()) buttons << Plain(b->text());
    EXPECT_TRUE(buttons.join(u' ').contains(QStringLiteral("保存"))) << buttons.join(u' ').toStdString();
    EXPECT_TRUE(buttons.join(u' ').contains(QStringLiteral("キャンセル"))) << buttons.join(u' ').toStdString();
    QStringList labels;
    for (QLabel* l : chooser.findChildren<QLabel*>()) labels << Plain(l->text());
    // Checks that the English labels are gone instead of expecting an exact Japanese wording.
    for (const QString& english : {QStringLiteral("Look in:"), QStringLiteral("File name:")})
        EXPECT_FALSE(labels.contains(english)) << labels.join(u'|').toStdString();

    QMessageBox question(QMessageBox::Question, QStringLiteral("マルボリン"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    // Compares the leading characters alone, so an access key that follows the word in the button
    // text does no harm.
    EXPECT_EQ(Plain(question.button(QMessageBox::Yes)->text()).left(2), QStringLiteral("はい"));
    EXPECT_EQ(Plain(question.button(QMessageBox::No)->text()).left(3), QStringLiteral("いいえ"));
}

}  // namespace
