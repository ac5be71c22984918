/*
 * Tests the file chooser and the controls that depend on the chosen file. The chooser blocks its
 * caller, so a polling timer is started first and answers from inside the chooser's own event
 * loop, recording the title and filter it saw. The option controls are plain widgets on a bare
 * page, handed over through a struct of pointers whose unset members are skipped.
 */
#include "alarm/ui/file_fields.h"
#include "support/qt_print.h"
#include "support/temp_profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the chooser once it is open: picks `file` (or cancels when empty).
void AnswerChooser(const QString& file, QString* seenTitle, QString* seenFilter) {
    // On the heap because it must outlive this function; it deletes itself once a chooser has been
    // found.
    auto* poll = new QTimer;
    poll->setInterval(20);
    // The pointers are captured by value, so the caller's strings must live until the chooser has
    // been answered.
    QObject::connect(poll, &QTimer::timeout, [=] {
        QFileDialog* chooser = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) chooser = d;
        if (!chooser) return;
        // Deletion is deferred because this lambda belongs to the timer's connection and is still
        // running; stopping it keeps a second tick from answering again.
        poll->deleteLater();
        poll->stop();
        *seenTitle = chooser->windowTitle();
        *seenFilter = chooser->selectedNameFilter();
        if (file.isEmpty()) {
            chooser->reject();
        } else {
            // As a user types the name into the chooser's name field.
            auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
            if (!name) {
                ADD_FAILURE() << "the chooser has no name field";
                chooser->reject();
                return;
            }
            // The folder is set first, so that the bare name typed next is looked up there.
            chooser->setDirectory(QFileInfo(file).absolutePath());
            name->setText(QFileInfo(file).fileName());
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(chooser, "accept");
        }
    });
    poll->start();
}

}  // namespace

TEST(FileFields, ChooserTakesTheChosenFileAndKeepsThePathWhenCancelled) {
    TempProfile tree;
    const QString old = tree.Write("bin/wake", "#!/bin/sh\n");
    // The name has no extension; the execute permission makes it a runnable program for the filter
    // check below.
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString sound = tree.Write("music/bell.wav", "x");
    const QString title = "マルボリン・アラーム - ファイル指定";

    QString path = old, seenTitle, seenFilter;
    // Must come before the call it answers, which does not return while the chooser is open.
    AnswerChooser({}, &seenTitle, &seenFilter);
    EXPECT_FALSE(ChooseMediaFile(nullptr, path, title));
    EXPECT_EQ(path, old);
    EXPECT_EQ(seenTitle, title);
    EXPECT_TRUE(seenFilter.startsWith("アプリケーション"));  // the filter of the current program

    path = tree.File("music/gone.wav");  // starts in its folder, on the sound filter
    AnswerChooser(sound, &seenTitle, &seenFilter);
    EXPECT_TRUE(ChooseMediaFile(nullptr, path, title));
    EXPECT_EQ(path, sound);
    EXPECT_TRUE(seenFilter.startsWith("サウンド、動画"));
}

TEST(FileFields, OptionControlsAreShownForTheFileAndHiddenOtherwise) {
    QWidget page;
    QLabel type(&page), volumeLabel(&page), paramLabel(&page), note1(&page), note2(&page);
    QComboBox size(&page), state(&page);
    QCheckBox withApp(&page), repeat(&page);
    FileFieldControls c;
    c.typeText = &type;
    c.videoSize = &size;
    c.volumeLabel = &volumeLabel;
    c.openWithApp = &withApp;
    c.repeat = &repeat;
    c.windowState = &state;
    c.paramLabel = &paramLabel;
    c.powerNote1 = &note1;
    c.powerNote2 = &note2;  // no slider or parameter edit: missing controls are left alone
    page.show();

    ShowFileOptions(c, "/m/a.wav", 0, false);
    EXPECT_TRUE(type.isVisible() && withApp.isVisible() && repeat.isVisible());
    EXPECT_FALSE(size.isVisible() || volumeLabel.isVisible() || state.isVisible() || note1.isVisible());

    // The path is the same as above, so the changed action value, 2 instead of 0, is what swaps
    // the file controls for the power notes.
    ShowFileOptions(c, "/m/a.wav", 2, false);
    EXPECT_TRUE(note1.isVisible() && note2.isVisible());
    EXPECT_FALSE(type.isVisible() || withApp.isVisible() || repeat.isVisible());

    FileTypeText(c, "");
    // An empty path gives a single space, not an empty label.
    EXPECT_EQ(type.text(), " ");
}
