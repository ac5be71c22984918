// Removal of the stored settings: the program's whole tree goes, another
// program's key of the same maker stays, and the texts of the dialog.
#include "platform/memory_registry.h"
#include "store/uninstall.h"
#include "support/temp_profile.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Builds the program's tree as the removal expects to find it: fixed subkeys, numbered alarm and
// time zone keys, and values both in the alarm keys and in the program key, so that keys holding
// values are covered too.
std::unique_ptr<Registry> StoreWithAlarms(int alarms) {
    auto r = MakeMemoryRegistry();
    for (const char* sub : {"Signal", "Timer", "DayInfomation"}) r->CreateKey(ProgramSubKey(sub));
    for (int i = 1; i <= alarms; ++i) {
        // The number is padded to at least two digits: 1 gives Alarm\01 and 100 gives Alarm\100.
        const QString key = ProgramSubKey(QStringLiteral("Alarm\\%1").arg(i, 2, 10, QChar(u'0')));
        r->CreateKey(key);
        r->WriteDword(key, "ON", 1);
    }
    for (int i = 1; i <= 4; ++i) r->CreateKey(ProgramSubKey(QStringLiteral("TimeZone\\%1").arg(i, 2, 10, QChar(u'0'))));
    r->WriteDword(kProgramKey, "xPosi", 1);
    return r;
}

}  // namespace

TEST(Uninstall, RemovesTheWholeTreeAndKeepsOtherPrograms) {
    // The counts cover a short list, the first three-digit number and a list well beyond it.
    for (int alarms : {3, 100, 150}) {
        auto r = StoreWithAlarms(alarms);
        r->CreateKey("Software\\Dornwerk\\OtherClock");
        EXPECT_TRUE(RemoveStoredSettings(*r, alarms)) << alarms;
        EXPECT_FALSE(r->KeyExists(kProgramKey)) << alarms;
        EXPECT_TRUE(r->KeyExists("Software\\Dornwerk\\OtherClock"));
    }
    // With no neighbour, the maker's key is left empty and goes as well, but the Software key
    // above it must stay. In the loop above, OtherClock is what keeps the maker's key.
    auto alone = StoreWithAlarms(100);
    EXPECT_TRUE(RemoveStoredSettings(*alone, 100));
    EXPECT_FALSE(alone->KeyExists("Software\\Dornwerk"));
    EXPECT_TRUE(alone->KeyExists("Software"));
}

// The caller names 100 alarms while 120 are stored. Keys 101 to 120 must go too, or they would
// keep the Alarm key and the whole tree alive.
TEST(Uninstall, LeftoverAlarmKeysBeyondTheCountDoNotBlockIt) {
    auto r = StoreWithAlarms(120);  // a longer list of earlier days
    EXPECT_TRUE(RemoveStoredSettings(*r, 100));
    EXPECT_FALSE(r->KeyExists(kProgramKey));
}

// Extra is not a numbered name, so it survives and the result is false. Nothing is rolled back:
// Alarm\01 is already gone by then.
TEST(Uninstall, AKeyTheListDoesNotNameMakesItFail) {
    auto r = StoreWithAlarms(3);
    r->CreateKey(ProgramSubKey("Alarm\\Extra"));
    EXPECT_FALSE(RemoveStoredSettings(*r, 3));
    EXPECT_TRUE(r->KeyExists(ProgramSubKey("Alarm\\Extra")));
    EXPECT_FALSE(r->KeyExists(ProgramSubKey("Alarm\\01")));

    auto empty = MakeMemoryRegistry();
    EXPECT_FALSE(RemoveStoredSettings(*empty, 100));  // nothing to remove
}

TEST(Uninstall, AutostartEntriesAndTexts) {
    TempProfile profile;
    const QString entry = profile.Write("autostart/marvolin.desktop", "[Desktop Entry]\n");
    // The second path names no file, and the call has to pass over it without harm.
    RemoveAutostartEntries({entry, profile.File("autostart/missing.desktop")});
    EXPECT_FALSE(QFile::exists(entry));
    // By default every name the entry has had goes, the older ones too.
    QStringList names;
    // Only the default paths are read here; nothing is deleted at those places.
    for (const QString& p : AutostartEntryPaths()) names << QFileInfo(p).fileName();
    for (const char* name : {"マルボリン.desktop", "marvolin.desktop", "Marvolin.desktop"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;

    EXPECT_EQ(UninstallCaption(), QStringLiteral("マルボリン - アンインストール"));
    EXPECT_EQ(UninstallConfirmText(true),
              QStringLiteral("アンインストール 最終確認\n\n『マルボリン』 の次の内容を削除します。\n\n○『マルボリン』の設定情報\n"
                             "\nはい(Y) ･･･ 削除し、終了します。\nいいえ(N) ･･･ 何もせずに戻ります。"));
    // The circle marks a line of the list of things to delete, so without the settings no such
    // line may appear.
    EXPECT_FALSE(UninstallConfirmText(false).contains(QStringLiteral("○")));
    EXPECT_EQ(UninstallResultText(true), QStringLiteral("アンインストールに、成功しました。"));
    EXPECT_EQ(UninstallResultText(false), QStringLiteral("アンインストールに、失敗しました。"));
}
