// Opening what an alarm or the timer names, as the desktop would: documents,
// folders and URLs go to the desktop's handler for their type; programs
// (executable files and .desktop launcher entries) are started directly with
// their parameters split into arguments, never through a shell, so that a
// parameter text can never become a second command.
//
// Only Qt Core types appear here; the real opener is made by MakeShell() in the
// window library, and tests stand a fake behind the same interface.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// How the opened window should appear: 0 normal, 1 maximised, 2 minimised,
// 3 minimised without activation. Desktops decide this for the programs they
// start; it is passed on where a launcher honours it and otherwise ignored.
enum class ShellWindowState : int { Normal = 0, Maximized = 1, Minimized = 2, MinimizedNoActivate = 3 };

struct ShellOpenRequest {
    QString file;        // path of the document, folder or program, or a URL
    // What to do with a document; empty or "open" opens it. Other verbs have
    // no counterpart on this desktop and open the document too.
    QString verb;
    // Parameters of a program, as one command-line text: split into arguments
    // with QProcess::splitCommand's rules (double quotes group words, three
    // double quotes stand for one literal quote), never interpreted by a shell. Ignored for documents.
    QString parameters;
    // Working folder of a started program; empty: the program's own folder.
    QString directory;
    ShellWindowState windowState = ShellWindowState::Normal;
};

class Shell {
public:
    virtual ~Shell() = default;
    // True when the document was handed to its handler or the program was
    // started.
    virtual bool Open(const ShellOpenRequest& request) = 0;
    // Why the last Open() failed, in a sentence for the user; empty when it
    // gives no reason.
    virtual QString LastFailure() const { return {}; }
};

// Arguments of a parameter text, split as Open splits them.
QStringList SplitShellParameters(const QString& parameters);

std::unique_ptr<Shell> MakeShell();
