// The settings store's registry rules, run against both stores, and the
// file store's persistence and recovery from a damaged file.
#include "platform/key_snapshot.h"
#include "platform/memory_registry.h"
#include "platform/packed_values.h"
#include "platform/sqlite_registry.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file store runs the rules also inside one open batch, where it holds
// values back and writes them a run at a time: every read must see them.
enum class StoreKind { Memory, Sqlite, SqliteInBatch };

class RegistryRules : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        registry = GetParam() == StoreKind::Memory ? MakeMemoryRegistry()
                                                   : OpenSqliteRegistry(profile.File("settings.sqlite"));
        if (GetParam() == StoreKind::SqliteInBatch) registry->BeginBatch();
    }
    void TearDown() override {
        if (GetParam() == StoreKind::SqliteInBatch) {
            EXPECT_TRUE(registry->CommitBatch());
        }
    }
    TempProfile profile;
    std::unique_ptr<Registry> registry;
};

}  // namespace

TEST_P(RegistryRules, KeysFollowTheRegistryRules) {
    Registry& r = *registry;
    // The empty path names the root, which exists before anything is created and cannot be
    // deleted.
    EXPECT_TRUE(r.KeyExists(""));
    // Creating a deep key creates the parents that are missing, which is why Marvolin and Alarm
    // can be listed and deleted below.
    EXPECT_TRUE(r.CreateKey("Software\\Dornwerk\\Marvolin\\Alarm\\01"));
    // Key names match without regard to case, so this adds Other under the existing Dornwerk
    // instead of making a second branch.
    EXPECT_TRUE(r.CreateKey("software\\DORNWERK\\Other"));
    EXPECT_TRUE(r.CreateKey("Software\\Dornwerk\\Marvolin\\Signal"));
    EXPECT_TRUE(r.KeyExists("SOFTWARE\\dornwerk\\marvolin\\alarm\\01"));
    // Leading, doubled and trailing separators are ignored when a path is split.
    EXPECT_TRUE(r.KeyExists("\\Software\\\\Dornwerk\\"));
    EXPECT_FALSE(r.KeyExists("Software\\Dornwerk\\Marvolin\\Timer"));
    EXPECT_EQ(r.SubKeys("Software\\Dornwerk"), (QStringList{"Marvolin", "Other"}));
    EXPECT_EQ(r.SubKeys("Software\\Dornwerk\\Marvolin"), (QStringList{"Alarm", "Signal"}));

    // A key with subkeys stays; leaves go; the root and missing keys fail.
    EXPECT_FALSE(r.DeleteKey("Software\\Dornwerk\\Marvolin\\Alarm"));
    EXPECT_TRUE(r.DeleteKey("Software\\Dornwerk\\Marvolin\\Alarm\\01"));
    // Alarm can go now that its one subkey is gone; a third attempt then fails because the key no
    // longer exists.
    EXPECT_TRUE(r.DeleteKey("Software\\Dornwerk\\Marvolin\\alarm"));
    EXPECT_FALSE(r.DeleteKey("Software\\Dornwerk\\Marvolin\\Alarm"));
    EXPECT_FALSE(r.DeleteKey(""));
    EXPECT_EQ(r.SubKeys("Software\\Dornwerk\\Marvolin"), QStringList{"Signal"});
    EXPECT_TRUE(r.CreateKey("Software\\Dornwerk\\Marvolin\\Alarm"));
    EXPECT_TRUE(r.Values("Software\\Dornwerk\\Marvolin\\Alarm").isEmpty());  // nothing came back with it
}

TEST_P(RegistryRules, ValuesKeepTypesOrderAndStoredSpelling) {
    Registry& r = *registry;
    const QString key = "Software\\Dornwerk\\Marvolin";
    EXPECT_FALSE(r.WriteDword(key, "xPosi", 1));  // no key yet
    ASSERT_TRUE(r.CreateKey(key));
    EXPECT_TRUE(r.WriteDword(key, "xPosi", 0xFFFFFFFF));
    EXPECT_TRUE(r.WriteString(key, "FontName", QStringLiteral("ＭＳ Ｐゴシック")));
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    EXPECT_TRUE(r.WriteBinary(key, "Blob", QByteArray("\x01\x02\x00\x04", 4)));
    EXPECT_TRUE(r.WriteDword(key, "XPOSI", 7));  // replaces in place

    const QList<RegValue> values = r.Values(key);
    ASSERT_EQ(values.size(), 3);
    // The write as "XPOSI" changed the number but neither the stored spelling nor the place in the
    // list.
    EXPECT_EQ(values[0].name, "xPosi");
    EXPECT_EQ(values[0].dword, 7u);
    EXPECT_EQ(values[1].type, RegType::Sz);
    EXPECT_EQ(values[2].binary, QByteArray("\x01\x02\x00\x04", 4));

    std::uint32_t n = 0;
    EXPECT_TRUE(r.ReadDword(key, "xposi", n));
    EXPECT_EQ(n, 7u);
    EXPECT_TRUE(r.ReadDword(key, "Blob", n));  // any four bytes read as a number
    // The bytes 01 02 00 04 are taken lowest first: 0x01 + 0x0200 + 0x04000000 = 0x04000201.
    EXPECT_EQ(n, 0x04000201u);
    EXPECT_FALSE(r.ReadDword(key, "FontName", n));
    EXPECT_FALSE(r.ReadDword(key, "Missing", n));

    EXPECT_TRUE(r.DeleteValue(key, "BLOB"));
    EXPECT_FALSE(r.DeleteValue(key, "Blob"));
    EXPECT_FALSE(r.Read(key, "Blob"));
}

TEST_P(RegistryRules, NamesOutsideAsciiAndOddPathsFoldAlike) {
    Registry& r = *registry;
    const QString key = QStringLiteral("Software\\Dornwerk\\Ärger\\Ωmega");
    ASSERT_TRUE(r.CreateKey(key));
    EXPECT_TRUE(r.KeyExists(QStringLiteral("software\\DORNWERK\\äRGER\\ωMEGA")));
    EXPECT_TRUE(r.KeyExists(QStringLiteral("\\Software\\\\Dornwerk\\ärger\\ΩMEGA\\")));
    EXPECT_TRUE(r.WriteDword(key, QStringLiteral("Größe"), 1));
    EXPECT_TRUE(r.WriteDword(key, QStringLiteral("GRÖSSE"), 2));  // folds to "grösse": another name
    EXPECT_TRUE(r.WriteDword(key, QStringLiteral("GRÖßE"), 3));   // the first one again
    std::uint32_t n = 0;
    EXPECT_TRUE(r.ReadDword(QStringLiteral("SOFTWARE\\dornwerk\\ÄRGER\\ωmega"), QStringLiteral("größe"), n));
    EXPECT_EQ(n, 3u);
    const QList<RegValue> values = r.Values(key);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].name, QStringLiteral("Größe"));  // the spelling it was made with
    EXPECT_EQ(values[1].dword, 2u);

    const struct { const char* path; const char* folded; } paths[] = {
        {"Software\\Dornwerk", "software\\dornwerk"},     {"\\A\\\\B\\", "a\\b"},
        {"A1_-.Z", "a1_-.z"},                              {"", ""},
        {"\xC3\x84rger\\\xCE\xA9", "\xC3\xA4rger\\\xCF\x89"},
    };
    for (const auto& c : paths)
        EXPECT_EQ(FoldedRegistryPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.folded)) << c.path;
}

TEST_P(RegistryRules, TextsReadWithACapacity) {
    Registry& r = *registry;
    const QString key = "K";
    ASSERT_TRUE(r.CreateKey(key));
    r.WriteString(key, "Five", "abcde");
    // This text carries its own terminator as a fourth character. That one is not counted a second
    // time, so a capacity of 4 is enough, and it is taken off the text that is read.
    r.WriteString(key, "Terminated", QString("abc") + QChar(u'\0'));
    r.WriteDword(key, "Number", 5);
    QString out = "unchanged";
    EXPECT_FALSE(r.ReadString(key, "Five", 5, out));  // 5 characters need 6 with the terminator
    // A failed read leaves the caller's text as it was, so callers can preset a default.
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(r.ReadString(key, "Five", 6, out));
    EXPECT_EQ(out, "abcde");
    EXPECT_TRUE(r.ReadString(key, "Terminated", 4, out));
    EXPECT_EQ(out, "abc");
    EXPECT_FALSE(r.ReadString(key, "Number", 10, out));
    EXPECT_FALSE(r.ReadString(key, "Missing", 10, out));
}

// Values written several at once end as if written one after the other:
// a name met again in any case keeps its first spelling and place and takes
// the last value, into an empty key and into one that holds values.
TEST_P(RegistryRules, ValuesWrittenAtOnceEndAsWrittenInTurn) {
    const auto dword = [](const char* name, std::uint32_t v) {
        RegValue r;
        r.name = QString::fromUtf8(name);
        r.dword = v;
        return r;
    };
    const struct { const char* what; QList<RegValue> values; } cases[] = {
        {"distinct", {dword("AlarmON", 1), dword("AlarmType", 2), dword("AbcZ", 3), dword("AxyZ", 4)}},
        {"again in another case", {dword("AlarmON", 1), dword("AlarmType", 2), dword("alarmon", 3)}},
        {"again outside ASCII", {dword("Ä時", 1), dword("b", 2), dword("ä時", 3)}},
        {"twice the same", {dword("x", 1), dword("x", 2), dword("y", 3)}},
    };
    Registry& r = *registry;
    for (const auto& c : cases) {
        for (const bool holding : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (holding ? ", over a held value" : ""));
            const QString key = QStringLiteral("Software\\At\\%1%2").arg(QString::fromUtf8(c.what)).arg(holding);
            ASSERT_TRUE(r.CreateKey(key));
            auto inTurn = MakeMemoryRegistry();
            inTurn->CreateKey(key);
            if (holding) {
                ASSERT_TRUE(r.WriteDword(key, QStringLiteral("B"), 9));
                inTurn->WriteDword(key, QStringLiteral("B"), 9);
            }
            EXPECT_TRUE(r.WriteValues(key, c.values));
            for (const RegValue& v : c.values) inTurn->Write(key, v);
            const QList<RegValue> got = r.Values(key), want = inTurn->Values(key);
            ASSERT_EQ(got.size(), want.size());
            for (qsizetype i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].name, want[i].name) << i;
                EXPECT_EQ(got[i].dword, want[i].dword) << i;
            }
        }
    }
    EXPECT_FALSE(r.WriteValues(QStringLiteral("Software\\Missing"), {dword("x", 1)}));
}

INSTANTIATE_TEST_SUITE_P(Stores, RegistryRules,
                         ::testing::Values(StoreKind::Memory, StoreKind::Sqlite, StoreKind::SqliteInBatch),
                         [](const auto& info) {
                             return info.param == StoreKind::Memory   ? "Memory"
                                    : info.param == StoreKind::Sqlite ? "Sqlite"
                                                                      : "SqliteInBatch";
                         });

TEST(SqliteRegistry, KeepsCommittedBatchesAcrossReopen) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    {
        auto r = OpenSqliteRegistry(path);
        // Declared after the store, so it ends first, while the store is still open. Nothing here
        // commits by hand: the values must be kept by the time both are gone.
        RegistryBatch batch(*r);
        r->CreateKey(kProgramKey);
        r->WriteString(kProgramKey, "FontName", QStringLiteral("游ゴシック"));
        r->WriteDword(kProgramKey, "xPosi", 123);
    }
    auto r = OpenSqliteRegistry(path);
    QString face;
    std::uint32_t x = 0;
    EXPECT_TRUE(r->ReadString(kProgramKey, "FontName", 52, face));
    EXPECT_EQ(face, QStringLiteral("游ゴシック"));
    EXPECT_TRUE(r->ReadDword(kProgramKey, "xPosi", x));
    EXPECT_EQ(x, 123u);
    // Checked while the second store is still open, so no journal or other side file may lie
    // beside the settings file even then.
    EXPECT_EQ(QDir(profile.Path()).entryList(QDir::Files), QStringList{"settings.sqlite"});
}

// Values a batch writes key by key, in runs longer than one statement
// takes and with keys taking turns, come back in the order written, with
// the first spelling of a name and its last value.
TEST(SqliteRegistry, ABatchKeepsEveryValueInTheOrderWritten) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    const QString a = QStringLiteral("Software\\A"), b = QStringLiteral("Software\\B");
    {
        auto r = OpenSqliteRegistry(path);
        RegistryBatch batch(*r);
        ASSERT_TRUE(r->CreateKey(a) && r->CreateKey(b));
        for (int i = 0; i < 70; ++i) ASSERT_TRUE(r->WriteDword(a, QStringLiteral("V%1").arg(i), i));
        r->WriteString(b, "Text", QStringLiteral("一"));
        r->WriteDword(a, "v3", 300);  // the same name as a value of an earlier run
        r->WriteString(b, "TEXT", QStringLiteral("二"));
        r->WriteString(b, "text", QStringLiteral("三"));  // twice in one run
        r->WriteBinary(b, "Empty", QByteArray(""));
        r->CreateKey(QStringLiteral("Software\\C"));
        r->WriteDword(a, "Last", 1);
    }
    auto r = OpenSqliteRegistry(path);
    const QList<RegValue> av = r->Values(a);
    ASSERT_EQ(av.size(), 71);
    for (int i = 0; i < 70; ++i) {
        EXPECT_EQ(av[i].name, QStringLiteral("V%1").arg(i));
        EXPECT_EQ(av[i].dword, i == 3 ? 300u : std::uint32_t(i));
    }
    EXPECT_EQ(av[70].name, "Last");
    const QList<RegValue> bv = r->Values(b);
    ASSERT_EQ(bv.size(), 2);
    EXPECT_EQ(bv[0].name, "Text");
    EXPECT_EQ(bv[0].text, QStringLiteral("三"));
    EXPECT_EQ(bv[1].type, RegType::Binary);
    EXPECT_TRUE(bv[1].binary.isEmpty());
    EXPECT_TRUE(r->KeyExists(QStringLiteral("Software\\C")));
}

// Stores made by earlier versions hold a row per value and carry a second
// index of the values (by key and order); they read and change as new ones do.
TEST(SqliteRegistry, AStoreWithTheEarlierValueIndexReadsAndWritesAlike) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    const QString key = QStringLiteral("Software\\A");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE reg_keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL,"
                           "  lpath TEXT NOT NULL UNIQUE);"
                           "CREATE INDEX reg_keys_parent ON reg_keys(parent, id);"
                           "CREATE TABLE reg_values(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, lname TEXT NOT NULL,"
                           "  name TEXT NOT NULL, type INTEGER NOT NULL, data, UNIQUE(key, lname));"
                           "CREATE INDEX reg_values_key ON reg_values(key, id);"
                           "INSERT INTO reg_keys VALUES(0, -1, '', ''), (1, 0, 'Software', 'software'),"
                           "  (2, 1, 'A', 'software\\a');"
                           "INSERT INTO reg_values(key, lname, name, type, data) VALUES(2, 'first', 'First', 0, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        auto r = OpenSqliteRegistry(path);
        RegistryBatch batch(*r);
        r->WriteString(key, "Second", QStringLiteral("二"));
        r->WriteDword(key, "FIRST", 10);
        r->CreateKey(key + QStringLiteral("\\Gone"));
        r->WriteDword(key + QStringLiteral("\\Gone"), "V", 1);
        EXPECT_TRUE(r->DeleteKey(key + QStringLiteral("\\Gone")));
    }
    auto r = OpenSqliteRegistry(path);
    const QList<RegValue> values = r->Values(key);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].name, "First");
    EXPECT_EQ(values[0].dword, 10u);
    EXPECT_EQ(values[1].text, QStringLiteral("二"));
    EXPECT_FALSE(r->KeyExists(key + QStringLiteral("\\Gone")));
}

// Keys looked up inside a read group or a batch are remembered for its
// length; a deleted key must never be served from that memory.
TEST_P(RegistryRules, KeysStayRightInsideReadGroupsAndBatches) {
    Registry& r = *registry;
    const QString key = kProgramKey + QStringLiteral("\\Alarm\\01");
    RegistryReadScope read(r);
    ASSERT_TRUE(r.CreateKey(key));
    ASSERT_TRUE(r.WriteDword(key, "AlarmON", 1));
    ASSERT_TRUE(r.DeleteKey(key));
    EXPECT_FALSE(r.KeyExists(key));
    EXPECT_FALSE(r.WriteDword(key, "AlarmON", 2)) << "a write into a deleted key";
    ASSERT_TRUE(r.CreateKey(key));
    EXPECT_FALSE(r.Read(key, "AlarmON")) << "a new key under the old name holds no old value";

    // A key looked for in vain, then made (as the parent of its table, and
    // then itself), is there under each spelling.
    for (const bool batch : {false, true}) {
        const QString fresh = kProgramKey + (batch ? QStringLiteral("\\New\\B") : QStringLiteral("\\New\\A"));
        if (batch) r.BeginBatch();
        EXPECT_FALSE(r.KeyExists(fresh));
        EXPECT_TRUE(r.Values(fresh).isEmpty());
        EXPECT_FALSE(r.WriteDword(fresh, "V", 1));
        ASSERT_TRUE(r.CreateKey(fresh + QStringLiteral("\\Child")));
        EXPECT_TRUE(r.KeyExists(fresh)) << batch;
        EXPECT_TRUE(r.WriteDword(fresh.toUpper(), "V", 2)) << batch;
        EXPECT_TRUE(r.KeyExists(fresh + QStringLiteral("\\\\child\\\\")));
        EXPECT_TRUE(r.KeyExists(FoldedRegistryPath(fresh + QStringLiteral("\\Child"))));
        // Made again in another case under its known parent, after a
        // sibling: the same key.
        ASSERT_TRUE(r.CreateKey(fresh + QStringLiteral("\\Other")));
        ASSERT_TRUE(r.CreateKey(fresh + QStringLiteral("\\CHILD")));
        EXPECT_TRUE(r.WriteDword(fresh + QStringLiteral("\\CHILD"), "W", 3));
        EXPECT_EQ(r.SubKeys(fresh), (QStringList{"Child", "Other"}));
        EXPECT_EQ(r.Values(fresh + QStringLiteral("\\child")).size(), 1) << batch;
        if (batch) {
            EXPECT_TRUE(r.CommitBatch());
        }
        std::uint32_t v = 0;
        EXPECT_TRUE(r.ReadDword(fresh, "V", v) && v == 2) << batch;
    }
}

// A table of records read in one pass gives each record's values as a read
// of its own key does.
TEST_P(RegistryRules, SubKeyValuesGiveEachRecordsValues) {
    Registry& r = *registry;
    const QString table = kProgramKey + QStringLiteral("\\Alarm");
    ASSERT_TRUE(r.CreateKey(table + QStringLiteral("\\01")));
    ASSERT_TRUE(r.CreateKey(table + QStringLiteral("\\Empty")));
    ASSERT_TRUE(r.CreateKey(table + QStringLiteral("\\Two\\Deeper")));
    r.WriteString(table + QStringLiteral("\\01"), "AlarmMES", QStringLiteral("起きて"));
    r.WriteDword(table + QStringLiteral("\\01"), "AlarmON", 1);
    r.WriteBinary(table + QStringLiteral("\\Two"), "Raw", QByteArray("\x01\x02", 2));
    r.WriteDword(table + QStringLiteral("\\Two\\Deeper"), "Hidden", 7);
    r.WriteDword(table, "AlarmNumber", 2);
    // The same names in another order and case, and names that are not ASCII.
    ASSERT_TRUE(r.CreateKey(table + QStringLiteral("\\02")));
    r.WriteDword(table + QStringLiteral("\\02"), "alarmon", 0);
    r.WriteString(table + QStringLiteral("\\02"), "AlarmMES", QStringLiteral("二番"));
    r.WriteString(table + QStringLiteral("\\02"), QStringLiteral("名前"), QStringLiteral("値"));

    const auto all = r.SubKeyValues(table);
    EXPECT_EQ(all.size(), 3) << "subkeys without values, deeper keys and the table's own values are left out";
    for (const QString& name : {QStringLiteral("01"), QStringLiteral("Two"), QStringLiteral("02")}) {
        const QList<RegValue> own = r.Values(table + u'\\' + name);
        const QList<RegValue> got = all.value(name.toCaseFolded());
        ASSERT_EQ(got.size(), own.size()) << name.toStdString();
        for (qsizetype i = 0; i < own.size(); ++i) {
            EXPECT_EQ(got[i].name, own[i].name);
            EXPECT_EQ(got[i].type, own[i].type);
            EXPECT_EQ(got[i].dword, own[i].dword);
            EXPECT_EQ(got[i].text, own[i].text);
            EXPECT_EQ(got[i].binary, own[i].binary);
        }
    }
    EXPECT_TRUE(r.SubKeyValues(table + QStringLiteral("\\Missing")).isEmpty());
}

// A record read at once answers reads in any order and letter case as its
// store does, and passes reads of other keys on to the store.
TEST_P(RegistryRules, AKeySnapshotAnswersAsItsStore) {
    Registry& r = *registry;
    const QString key = kProgramKey + QStringLiteral("\\Alarm\\01");
    const QString other = kProgramKey + QStringLiteral("\\Alarm\\02");
    ASSERT_TRUE(r.CreateKey(key) && r.CreateKey(other));
    r.WriteDword(key, "AlarmON", 1);
    r.WriteString(key, "AlarmMES", QStringLiteral("起きて"));
    r.WriteDword(key, "AlarmType", 3);
    r.WriteDword(key, "Alarm`Ä", 4);  // '`' is '@' + 0x20, but no letter
    r.WriteDword(other, "AlarmON", 9);
    const KeySnapshot snapshot(r, key);
    const char* reads[] = {"AlarmType", "AlarmON", "alarmmes", "AlarmType", "Missing", "ALARMON",
                           "ALARM`ä", "Alarm@Ä", "AlarmOM"};
    for (const char* name : reads) {
        const std::optional<RegValue> got = snapshot.Read(key, name);
        const std::optional<RegValue> want = r.Read(key, name);
        ASSERT_EQ(got.has_value(), want.has_value()) << name;
        if (got) {
            EXPECT_EQ(got->name, want->name) << name;
            EXPECT_EQ(got->dword, want->dword) << name;
            EXPECT_EQ(got->text, want->text) << name;
        }
    }
    std::uint32_t v = 0;
    EXPECT_TRUE(snapshot.ReadDword(other, "AlarmON", v));
    EXPECT_EQ(v, 9u);
    EXPECT_TRUE(snapshot.ReadDword(key.toLower(), "alarmtype", v));  // its own key, spelt otherwise
    EXPECT_EQ(v, 3u);
}

TEST(SqliteRegistry, AnEmptyStoreFileIsToldOnceAndUsed) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    // Opening for writing creates the file, and the temporary closes it again at the end of the
    // statement.
    QFile(path).open(QIODevice::WriteOnly);  // 0 bytes
    testing::internal::CaptureStderr();
    auto r = OpenSqliteRegistry(path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("was an empty file"), std::string::npos) << said;
    EXPECT_TRUE(r->Persistent());
    EXPECT_TRUE(r->CreateKey(kProgramKey));
    // Closes the first store before the second is opened. The assignment below would not do that,
    // as its right side runs before the old store is released.
    r.reset();
    testing::internal::CaptureStderr();
    r = OpenSqliteRegistry(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // once: the file is a store now
    EXPECT_TRUE(r->KeyExists(kProgramKey));
}

TEST(SqliteRegistry, MovesADamagedFileAsideAndStartsFresh) {
    const struct { const char* what; QByteArray bytes; } cases[] = {
        {"not a database", QByteArray("this is not a settings store\n").repeated(200)},
        {"cut short", QByteArray()},  // filled below from a real store
    };
    for (auto c : cases) {
        TempProfile profile;
        const QString path = profile.File("settings.sqlite");
        if (c.bytes.isEmpty()) {
            {
                auto r = OpenSqliteRegistry(path);
                RegistryBatch batch(*r);
                for (int i = 0; i < 300; ++i) {
                    const QString key = ProgramSubKey(QStringLiteral("Alarm\\%1").arg(i));
                    r->CreateKey(key);
                    r->WriteString(key, "Text", QString(200, u'x'));
                }
            }
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray all = f.readAll();
            ASSERT_GT(all.size(), 8192);
            all.truncate(all.size() / 2);
            all.replace(4096, 200, QByteArray(200, '\xA5'));  // a damaged page as well
            f.resize(0);
            f.write(all);
            c.bytes = all;
        } else {
            profile.Write("settings.sqlite", c.bytes);
        }
        QString notice;
        auto r = OpenSqliteRegistry(path, &notice);
        ASSERT_TRUE(r) << c.what;
        EXPECT_TRUE(r->CreateKey(kProgramKey)) << c.what;
        EXPECT_TRUE(r->WriteDword(kProgramKey, "xPosi", 1)) << c.what;
        const QStringList aside = QDir(profile.Path()).entryList({"settings.sqlite.damaged-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << c.what;
        // The user is told which file was moved and where it is now.
        EXPECT_TRUE(notice.contains(path) && notice.contains(profile.File(aside[0]))) << notice.toStdString();
        QFile kept(profile.File(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes) << c.what;
    }
}

// A file whose pages are all there opens without reading every page; a
// damaged page that a read meets later has the whole file checked, once, and
// what was found said on stderr; the file is not moved aside for it.
TEST(SqliteRegistry, SaysSoWhenAReadMeetsADamagedPage) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    const auto alarm = [](int i) { return ProgramSubKey(QStringLiteral("Alarm\\%1").arg(i)); };
    {
        auto r = OpenSqliteRegistry(path);
        RegistryBatch batch(*r);
        for (int i = 0; i < 300; ++i) {
            r->CreateKey(alarm(i));
            r->WriteString(alarm(i), "Text", QString(200, u'x'));
        }
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray all = f.readAll();
    const qsizetype size = all.size();
    all.replace(size / 2, 4096, QByteArray(4096, '\xA5'));  // pages in the middle, the length kept
    f.resize(0);
    f.write(all);
    f.close();

    testing::internal::CaptureStderr();
    auto r = OpenSqliteRegistry(path);
    ASSERT_TRUE(r);
    EXPECT_TRUE(QDir(profile.Path()).entryList({"settings.sqlite.damaged-*"}, QDir::Files).isEmpty());
    for (int i = 0; i < 300; ++i) r->Read(alarm(i), "Text");
    r->SubKeyValues(ProgramSubKey("Alarm"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
    EXPECT_EQ(said.find("is damaged"), said.rfind("is damaged")) << "said more than once: " << said;
}

TEST(SqliteRegistry, FallsBackToMemoryWhenNoFileCanBeMade) {
    TempProfile profile;
    profile.Write("blocker", "a file where a folder should be");
    // A folder is needed where a plain file stands, so the store file cannot be created. The
    // caller still gets a registry that takes writes, and the file in the way is left alone.
    auto r = OpenSqliteRegistry(profile.File("blocker/settings.sqlite"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->CreateKey(kProgramKey));
    EXPECT_TRUE(r->WriteDword(kProgramKey, "xPosi", 1));
    EXPECT_TRUE(QFile::exists(profile.File("blocker")));
}

// A write the disk cannot hold (here: a file-size limit, as a full disk
// behaves) fails its batch, and the store keeps its old state whole, also
// for the writes of the batch that came after the failing one.
TEST(SqliteRegistry, ABatchTheDiskCannotHoldKeepsNoneOfIt) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    {
        auto r = OpenSqliteRegistry(path);
        ASSERT_TRUE(r->CreateKey("Software\\A"));
        ASSERT_TRUE(r->WriteDword("Software\\A", "kept", 1));
        ASSERT_TRUE(r->WriteString("Software\\A", "text", "old"));
    }
    const qint64 size = QFileInfo(path).size();
    {
        auto r = OpenSqliteRegistry(path);
        ASSERT_TRUE(r->Persistent());
        struct sigaction ignore{}, before{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &before);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = static_cast<rlim_t>(size);
        setrlimit(RLIMIT_FSIZE, &limit);
        r->BeginBatch();
        r->WriteDword("Software\\A", "kept", 2);
        r->WriteString("Software\\A", "big", QString(300000, u'x'));
        r->CreateKey("Software\\B");
        r->WriteString("Software\\A", "text", "new");
        const bool committed = r->CommitBatch();
        setrlimit(RLIMIT_FSIZE, &old);
        sigaction(SIGXFSZ, &before, nullptr);
        EXPECT_FALSE(committed);
    }
    auto r = OpenSqliteRegistry(path);
    std::uint32_t kept = 0;
    QString text;
    EXPECT_TRUE(r->ReadDword("Software\\A", "kept", kept));
    EXPECT_EQ(kept, 1u);
    EXPECT_TRUE(r->ReadString("Software\\A", "text", 10, text));
    EXPECT_EQ(text, "old");
    EXPECT_FALSE(r->Read("Software\\A", "big").has_value());
    EXPECT_FALSE(r->KeyExists("Software\\B"));
}

// What the store holds (alarm messages, file names) is the user's alone: the
// folders the store makes, the store and its journal are closed to others,
// whatever the umask lets files be.
TEST(SqliteRegistry, TheStoreItsJournalAndItsFoldersAreTheUsersAlone) {
    TempProfile profile;
    const mode_t umaskBefore = umask(022);
    const QString path = profile.File("new/profile/settings.sqlite");
    auto r = OpenSqliteRegistry(path);
    ASSERT_TRUE(r->Persistent());
    r->BeginBatch();
    ASSERT_TRUE(r->CreateKey("Software\\A"));
    ASSERT_TRUE(r->WriteString("Software\\A", "MES", "歯医者"));
    struct stat journal{};
    const bool journalSeen = stat(QFile::encodeName(path + "-journal").constData(), &journal) == 0;
    EXPECT_TRUE(r->CommitBatch());
    umask(umaskBefore);
    ASSERT_TRUE(journalSeen);
    EXPECT_EQ(journal.st_mode & 0777, 0600u);
    const auto mode = [](const QString& p) {
        struct stat st{};
        return stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 0777 : 0777u;
    };
    EXPECT_EQ(mode(path), 0600u);
    EXPECT_EQ(mode(profile.File("new/profile")), 0700u);
    EXPECT_EQ(mode(profile.File("new")), 0700u);
}

// Anything but a regular file in the store's place (a named pipe, whose open
// would wait for a writer for ever; a folder) is refused at once and left
// as it is; the settings live in memory then.
TEST(SqliteRegistry, AStorePathThatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempProfile profile;
    const QString fifo = profile.File("fifo.sqlite");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = profile.File("folder.sqlite");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, folder}) {
        SCOPED_TRACE(path.toStdString());
        // Should the open wait on the pipe after all, a writer ends the wait
        // and the test fails instead of hanging.
        std::atomic<bool> done{false}, rescued{false};
        std::thread guard([&] {
            for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (done) return;
            rescued = true;
            const int fd = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        });
        SqliteRegistry::OpenResult result;
        QString reason;
        const auto r = SqliteRegistry::Open(path, result, reason);
        done = true;
        guard.join();
        EXPECT_FALSE(rescued);
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(result, SqliteRegistry::OpenResult::Unavailable);
        EXPECT_EQ(reason, "it is not a regular file");
    }
    struct stat st{};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(OpenSqliteRegistry(fifo)->Persistent());
}

// A packed text is its UTF-8 after its length, whatever its shape: runs of
// ASCII of every length around the widths copied at once, other units of
// two and three bytes, surrogates paired and alone, and lengths whose prefix
// takes a second byte only once the text is encoded.
TEST(PackedValues, TextsArePackedAsTheirUtf8AfterTheirLength) {
    QList<QString> texts;
    const QString ascii = QStringLiteral("AlarmMessage-0123456789abcdefghij");
    for (int n = 0; n <= 20; ++n) texts << ascii.left(n) << ascii.left(n) + QStringLiteral("é") << QStringLiteral("目") + ascii.left(n);
    texts << QStringLiteral("アラーム 17 目覚まし") << QStringLiteral("naïve\u0800\uFFFF")
          << QString::fromUtf8("\xF0\x9F\x94\x94 bell") << QString(QChar(0xD800)) + QStringLiteral("lone high")
          << QStringLiteral("lone low") + QString(QChar(0xDC00)) << QString(127, u'x')
          << QString(100, u'a') + QString(27, u'目') << QString(130, u'b') + QStringLiteral("末") << QString(200, u'c');
    const auto lengthBytes = [](qsizetype n) {
        QByteArray b;
        do {
            char c = static_cast<char>(n & 0x7F);
            n >>= 7;
            if (n) c = static_cast<char>(c | 0x80);
            b += c;
        } while (n);
        return b;
    };
    for (const QString& text : texts) {
        const QByteArray utf8 = text.toUtf8();
        const QByteArray expected = QByteArray(1, '\1') + lengthBytes(1) + "T" + lengthBytes(utf8.size()) + utf8;
        const QByteArray packed = packed_values::Encode({RegValue{"T", RegType::Sz, 0, text, {}}});
        EXPECT_EQ(packed.toHex(), expected.toHex()) << text.toStdString();
        const QList<RegValue> back = packed_values::Decode(packed);
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back[0].text.toUtf8(), utf8);
    }
}
