// Removal of the stored settings and the autostart entry.
#include "store/uninstall.h"

#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

const QString kProgramName = QStringLiteral("マルボリン");

bool IsNumber(const QString& name) {
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); });
}

// Removes the numbered subkeys 01..count of `parent`, then whatever other
// numbered subkeys are left there (from a longer list of earlier days).
void RemoveNumbered(Registry& r, const QString& parent, int count) {
    for (int i = 1; i <= count; ++i) r.DeleteKey(parent + QStringLiteral("\\%1").arg(i, 2, 10, QChar(u'0')));
    for (const QString& sub : r.SubKeys(parent))
        if (IsNumber(sub)) r.DeleteKey(parent + u'\\' + sub);
}

}  // namespace

bool RemoveStoredSettings(Registry& r, int alarmCount) {
    RegistryBatch batch(r);
    r.DeleteKey(ProgramSubKey(QStringLiteral("Signal")));
    r.DeleteKey(ProgramSubKey(QStringLiteral("Timer")));
    RemoveNumbered(r, ProgramSubKey(QStringLiteral("Alarm")), std::max(100, alarmCount));
    r.DeleteKey(ProgramSubKey(QStringLiteral("Alarm")));
    RemoveNumbered(r, ProgramSubKey(QStringLiteral("TimeZone")), 8);
    r.DeleteKey(ProgramSubKey(QStringLiteral("TimeZone")));
    r.DeleteKey(ProgramSubKey(QStringLiteral("DayInfomation")));
    bool ok = r.DeleteKey(kProgramKey);
    const QString maker = QStringLiteral("Software\\Dornwerk");
    if (r.KeyExists(maker) && r.SubKeys(maker).isEmpty()) ok = r.DeleteKey(maker) && ok;
    return ok;
}

QStringList AutostartEntryPaths() {
    // Every name the autostart entry has had, so no older entry keeps
    // starting a program that is gone.
    return AutostartEntryNamesIn(AutostartFolder());
}

void RemoveAutostartEntries(const QStringList& paths) {
    for (const QString& p : paths)
        if (QFile::exists(p)) QFile::remove(p);
}

QString UninstallCaption() { return QStringLiteral("%1 - アンインストール").arg(kProgramName).left(50); }

QString UninstallConfirmText(bool deleteSettings) {
    QString text = QStringLiteral("アンインストール 最終確認\n\n『%1』 の次の内容を削除します。\n\n").arg(kProgramName);
    if (deleteSettings) text += QStringLiteral("○『%1』の設定情報\n").arg(kProgramName);
    text += QStringLiteral("\nはい(Y) ･･･ ") + QStringLiteral("削除し、終了します。") +
            QStringLiteral("\nいいえ(N) ･･･ 何もせずに戻ります。");
    return text.left(259);
}

QString UninstallResultText(bool success) {
    return QStringLiteral("アンインストールに、%1しました。").arg(success ? QStringLiteral("成功") : QStringLiteral("失敗"));
}
