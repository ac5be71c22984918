// The desktop opener: programs are started directly (QProcess, no shell),
// .desktop launcher entries by their Exec line, everything else by the
// desktop's handler for its type (QDesktopServices).
#include "platform/gui/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QUrl>

QStringList SplitShellParameters(const QString& parameters) {
    return QProcess::splitCommand(parameters);
}

namespace {

// A file that the system would run as a program: executable by the user and
// either a compiled program or a script with an interpreter line. Documents
// that merely carry the executable bit (as on some mounted disks) are opened
// with their handler instead.
bool IsProgram(const QFileInfo& info) {
    if (!info.isFile() || !info.isExecutable()) return false;
    QFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    return head.startsWith("#!") || head == QByteArray("\x7f" "ELF", 4);
}

// Undoes the escapes of a launcher entry's string value.
QString UnescapeDesktopValue(const QString& v) {
    QString out;
    for (int i = 0; i < v.size(); ++i) {
        if (v[i] != u'\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        const QChar c = v[++i];
        if (c == u's') out += u' ';
        else if (c == u'n') out += u'\n';
        else if (c == u't') out += u'\t';
        else if (c == u'r') out += u'\r';
        else out += c;
    }
    return out;
}

struct DesktopEntry {
    QStringList exec;   // program and its own arguments, field codes removed
    QString path;       // working folder, may be empty
    bool valid = false;
};

// Reads the [Desktop Entry] group of a launcher entry: an application with an
// Exec line. The Exec line's field codes stand for files or URLs the entry is
// given; none are given here, so they are dropped ("%%" is a percent sign).
DesktopEntry ReadDesktopEntry(const QString& file) {
    DesktopEntry e;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return e;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    bool inGroup = false;
    QString type, exec;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inGroup || line.startsWith(u'#')) continue;
        const int eq = line.indexOf(u'=');
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Type")) type = value;
        else if (key == QLatin1String("Exec")) exec = UnescapeDesktopValue(value);
        else if (key == QLatin1String("Path")) e.path = UnescapeDesktopValue(value);
    }
    if (type != QLatin1String("Application") || exec.isEmpty()) return e;
    for (const QString& arg : QProcess::splitCommand(exec)) {
        QString a;
        for (int i = 0; i < arg.size(); ++i) {
            if (arg[i] == u'%' && i + 1 < arg.size()) {
                if (arg[i + 1] == u'%') a += u'%';
                ++i;
                continue;
            }
            a += arg[i];
        }
        if (!a.isEmpty()) e.exec << a;
    }
    e.valid = !e.exec.isEmpty();
    return e;
}

bool StartProgram(const QString& program, const QStringList& args, const QString& dir, QString& failure) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) p.setWorkingDirectory(dir);
    p.setStandardInputFile(QProcess::nullDevice());
    if (p.startDetached()) return true;
    const QFileInfo info(program);
    if (info.isAbsolute() && !info.exists())
        failure = QStringLiteral("プログラム %1 がありません。").arg(program);
    else if (info.isAbsolute() && !info.isExecutable())
        failure = QStringLiteral("プログラム %1 を実行する許可がありません。").arg(program);
    else
        failure = QStringLiteral("プログラム %1 を起動できませんでした。").arg(program);
    return false;
}

class DesktopShell final : public Shell {
public:
    QString LastFailure() const override { return failure_; }

    bool Open(const ShellOpenRequest& r) override {
        failure_.clear();
        const bool ok = OpenIt(r);
        if (!ok && failure_.isEmpty()) failure_ = QStringLiteral("開くためのアプリケーションが見つからないか、開けませんでした。");
        return ok;
    }

private:
    QString failure_;

    bool OpenIt(const ShellOpenRequest& r) {
        const QString file = r.file.trimmed();
        if (file.isEmpty()) return false;

        const QUrl url(file, QUrl::StrictMode);
        if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile())
            return QDesktopServices::openUrl(url);
        const QString path = url.isValid() && url.isLocalFile() ? url.toLocalFile() : file;

        const QFileInfo info(path);
        if (!info.exists()) {
            failure_ = QStringLiteral("ファイルが見つかりません。");
            return false;
        }
        const QStringList params = SplitShellParameters(r.parameters);

        if (IsProgram(info)) {
            const QString dir = r.directory.isEmpty() ? info.absolutePath() : r.directory;
            return StartProgram(info.absoluteFilePath(), params, dir, failure_);
        }
        if (info.isFile() && info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0) {
            const DesktopEntry e = ReadDesktopEntry(info.absoluteFilePath());
            if (!e.valid) {
                failure_ = QStringLiteral("起動の設定ファイルに実行するプログラム (Exec) がありません。");
                return false;
            }
            QStringList args = e.exec.mid(1);
            args += params;
            return StartProgram(e.exec.first(), args, r.directory.isEmpty() ? e.path : r.directory, failure_);
        }
        // Documents and folders: the desktop's handler. Verbs other than
        // "open" have no handler of their own here and open the document.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
};

}  // namespace

std::unique_ptr<Shell> MakeShell() { return std::make_unique<DesktopShell>(); }
