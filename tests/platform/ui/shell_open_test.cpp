// The desktop opener: programs and launcher entries start directly with their
// parameters split into arguments (no shell ever sees them); documents,
// folders and URLs go to the desktop's handler, stood in for here by
// QDesktopServices' URL handlers.
#include "platform/gui/shell_open.h"
#include "platform/ui/service_probe.h"
#include "support/temp_profile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Receives what the opener hands to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls << url; }
};

class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* scheme : {"file", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "Open");
    }
    void TearDown() override {
        for (const char* scheme : {"file", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // A program that writes its arguments, one per line, and its working
    // folder into files beside it.
    QString ArgsProgram() {
        const QString path = dir.File("show args");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n"
                "pwd > \"$(dirname \"$0\")/cwd.txt\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }
    QStringList ReadLines(const QString& name) {
        if (!probe::WaitFor([&] { return QFile::exists(dir.File(name)); }, 5000)) return {QStringLiteral("<none>")};
        probe::Spin(100);
        QFile f(dir.File(name));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    TempProfile dir;
    UrlRecorder recorder;
    std::unique_ptr<Shell> shell = MakeShell();
};

TEST_F(ShellOpenTest, AProgramGetsItsParametersAsArgumentsAndNoShellRunsThem) {
    const QString marker = dir.File("injected");
    ShellOpenRequest r;
    r.file = ArgsProgram();
    r.parameters = QStringLiteral("plain \"two words\" semi;colon \"a \"\"\"quoted\"\"\" word\" ; touch %1 $(touch %1) `touch %1` &&")
                       .arg(marker);
    ASSERT_TRUE(shell->Open(r));
    EXPECT_EQ(ReadLines(QStringLiteral("args.txt")),
              (QStringList{"plain", "two words", "semi;colon", "a \"quoted\" word", ";", "touch", marker,
                           "$(touch", marker + ")", "`touch", marker + "`", "&&"}));
    EXPECT_FALSE(QFile::exists(marker));
    // It runs in its own folder unless told otherwise.
    EXPECT_EQ(ReadLines(QStringLiteral("cwd.txt")), QStringList{QDir(dir.Path()).canonicalPath()});
    EXPECT_TRUE(recorder.urls.isEmpty());
}

TEST_F(ShellOpenTest, ALauncherEntryStartsItsExecLineWithTheParametersAdded) {
    const QString program = ArgsProgram();
    const QString entry = dir.Write("tool.desktop",
                                    QStringLiteral("[Desktop Entry]\nType=Application\nName=Tool\n"
                                                   "Exec=\"%1\" --first %U\n[Other]\nExec=nothing\n")
                                        .arg(program)
                                        .toUtf8());
    ShellOpenRequest r;
    r.file = entry;
    r.parameters = QStringLiteral("\"x y\"");
    ASSERT_TRUE(shell->Open(r));
    EXPECT_EQ(ReadLines(QStringLiteral("args.txt")), (QStringList{"--first", "x y"}));

    // An entry without an application to start opens nothing.
    r.file = dir.Write("link.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.invalid/\n");
    EXPECT_FALSE(shell->Open(r));
}

TEST_F(ShellOpenTest, DocumentsFoldersAndUrlsGoToTheDesktopsHandler) {
    const QString doc = dir.Write("note.txt", "hello");
    // A document with the executable bit (as on some mounted disks) is still a document.
    const QString flagged = dir.Write("flagged.txt", "not a program");
    QFile::setPermissions(flagged, QFile::permissions(flagged) | QFile::ExeOwner);

    for (const QString& target : {doc, flagged, dir.Path(), QStringLiteral("https://example.invalid/page"),
                                  QStringLiteral("mailto:someone@example.invalid")}) {
        SCOPED_TRACE(target.toStdString());
        recorder.urls.clear();
        ShellOpenRequest r;
        r.file = target;
        r.verb = QStringLiteral("print");   // no counterpart here: opened
        r.parameters = QStringLiteral("ignored for documents");
        ASSERT_TRUE(shell->Open(r));
        ASSERT_EQ(recorder.urls.size(), 1);
        const QUrl expected = target.contains(QLatin1String(":")) && !target.startsWith(u'/')
                                  ? QUrl(target)
                                  : QUrl::fromLocalFile(target);
        EXPECT_EQ(recorder.urls.first(), expected);
    }
}

TEST_F(ShellOpenTest, WhatDoesNotExistOpensNothing) {
    for (const QString& target : {QString(), dir.File("missing.txt"), QStringLiteral("C:\\Windows\\notepad.exe")}) {
        ShellOpenRequest r;
        r.file = target;
        EXPECT_FALSE(shell->Open(r)) << target.toStdString();
    }
    EXPECT_TRUE(recorder.urls.isEmpty());
}

}  // namespace

#include "shell_open_test.moc"
