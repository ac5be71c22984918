/*
 * Keeps a desktop entry in the autostart folder in step with an on/off option.
 * UpdateStartupShortcut compares the option with what is on disk and writes or deletes the entry;
 * the text comes from DesktopEntryText, which escapes the paths. No state is held here, so the
 * folder is the only record. An empty folder gives an empty path, which counts as no entry and
 * makes creation fail.
 */
#include "platform/autostart.h"

#include "platform/known_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kEntryName = QStringLiteral("マルボリン.desktop");
const QString kOlderNames[] = {QStringLiteral("marvolin.desktop"), QStringLiteral("Marvolin.desktop")};
}  // namespace

QString AutostartFolder() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) {
        if (QDir::homePath().isEmpty()) return {};
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return JoinPath(config, QStringLiteral("autostart"));
}

QString AutostartEntryPath(const QString& folder) { return folder.isEmpty() ? QString() : JoinPath(folder, kEntryName); }

QStringList AutostartEntryNamesIn(const QString& folder) {
    if (folder.isEmpty()) return {};
    QStringList paths{JoinPath(folder, kEntryName)};
    for (const QString& older : kOlderNames) paths << JoinPath(folder, older);
    return paths;
}

bool StartupShortcutExists(const QString& folder) {
    const QString path = AutostartEntryPath(folder);
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString QuoteExecArgument(const QString& arg) {
    // The desktop entry rules: inside double quotes, '"', '`', '$' and '\'
    // are escaped with a backslash; '%' is written "%%" everywhere. The key's
    // value is then escaped once more as a string: each '\' doubles.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    // Runs after the loop so that the backslashes added there double too: a$b becomes "a\$b", then
    // "a\\$b", and one backslash in the path ends as four.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return quoted;
}

// All three values go into one arg call, so a "%1" inside a path is not taken for a placeholder.
QString DesktopEntryText(const QString& executable) {
    const QString dir = QFileInfo(executable).absolutePath();
    // Backslashes come first; the other way round, the one in a newly written \n would be doubled.
    auto plain = [](QString v) { return v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")); };
    // TryExec makes the entry do nothing once the program is removed; the
    // icon is the installed one's theme name.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=マルボリン\n"
                          "Comment=マルボリン\n"
                          "TryExec=%3\n"
                          "Exec=%1\n"
                          "Path=%2\n"
                          "Icon=jp.dornwerk.Marvolin\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(QuoteExecArgument(executable), plain(dir), plain(executable));
}

bool CreateStartupShortcut(const QString& executable, const QString& folder) {
    const QString path = AutostartEntryPath(folder);
    // A line break would end the Exec line early, so such a path is refused.
    if (path.isEmpty() || executable.isEmpty() || executable.contains(u'\n')) return false;
    if (!QDir().mkpath(folder)) return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // A failed write makes commit return false, so it needs no check here.
    f.write(DesktopEntryText(executable).toUtf8());
    return f.commit();
}

void UpdateStartupShortcut(bool wanted, const QString& executable, const QString& folder) {
    const bool exists = StartupShortcutExists(folder);
    if (wanted && !exists) {
        // The older names go only once the new entry is written; a failed write leaves them in
        // place.
        if (CreateStartupShortcut(executable, folder))
            for (const QString& older : kOlderNames) QFile::remove(JoinPath(folder, older));
    } else if (!wanted && exists) {
        QFile::remove(AutostartEntryPath(folder));
    }
}
