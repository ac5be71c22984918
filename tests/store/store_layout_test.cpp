// The store's layout on disk. Stores that earlier builds wrote with a row
// per value (tests/store/data: rows_per_value.sqlite, and the same made with
// the second value index of older builds, from rows_per_value_input_1.reg
// then _2.reg) open with what those builds exported from them
// (rows_per_value.reg), are brought forward once, and then read and write
// as new ones do. A store of a later layout is refused and left as it is.
#include "platform/sqlite_registry.h"
#include "store/registry_file.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs SQL on the file directly; the first column of its first row as a number.
qint64 Sql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    qint64 n = -1;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return n;
}

QString Data(const char* name) { return QStringLiteral(MARVOLIN_SOURCE_DIR "/tests/store/data/") + QLatin1String(name); }

const QString kAlarm2 = ProgramSubKey(QStringLiteral("Alarm\\02"));

}  // namespace

TEST(StoreLayout, EarlierStoresOpenWithTheirContentsAndAreBroughtForwardOnce) {
    const QString exported = QString::fromUtf8(Bytes(Data("rows_per_value.reg")));
    ASSERT_FALSE(exported.isEmpty());
    for (const char* name : {"rows_per_value.sqlite", "rows_per_value_two_indexes.sqlite"}) {
        SCOPED_TRACE(name);
        TempProfile profile;
        const QString path = profile.File("settings.sqlite");
        profile.Write("settings.sqlite", Bytes(Data(name)));
        {
            // Opened for reading only (a store the user may not write), it
            // is read as it stands and left unchanged.
            SqliteRegistry::OpenResult result;
            QString reason;
            const auto r = SqliteRegistry::Open(path, result, reason, true);
            ASSERT_TRUE(r) << reason.toStdString();
            EXPECT_EQ(ExportRegistryText(*r), exported);
            EXPECT_EQ(r->SubKeyValues(ProgramSubKey(QStringLiteral("Alarm"))).value(QStringLiteral("02")).size(), 3);
        }
        EXPECT_EQ(Bytes(path), Bytes(Data(name)));
        for (int open = 0; open < 2; ++open) {
            const auto r = OpenSqliteRegistry(path);
            ASSERT_TRUE(r->Persistent());
            EXPECT_EQ(ExportRegistryText(*r), exported) << "open " << open;
        }
        EXPECT_EQ(Sql(path, "PRAGMA user_version"), SqliteRegistry::kLayout);
        EXPECT_EQ(Sql(path, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'reg_values%'"), 0);

        // Values keep the spelling first written and take the last value,
        // outside a batch and inside one.
        {
            const auto r = OpenSqliteRegistry(path);
            EXPECT_TRUE(r->WriteDword(kProgramKey, QStringLiteral("XPOSI"), 5));
            EXPECT_TRUE(r->DeleteValue(kAlarm2, QStringLiteral("alarmtime")));
            EXPECT_FALSE(r->DeleteValue(kAlarm2, QStringLiteral("AlarmTime")));
            RegistryBatch batch(*r);
            EXPECT_TRUE(r->WriteString(kAlarm2, QStringLiteral("ALARMMES"), QStringLiteral("三番")));
            EXPECT_TRUE(r->WriteDword(kAlarm2, QStringLiteral("AlarmType"), 4));
        }
        const auto r = OpenSqliteRegistry(path);
        const auto x = r->Read(kProgramKey, QStringLiteral("xposi"));
        ASSERT_TRUE(x);
        EXPECT_EQ(x->name, QStringLiteral("xPosi"));
        EXPECT_EQ(x->dword, 5u);
        const QList<RegValue> alarm = r->Values(kAlarm2);
        ASSERT_EQ(alarm.size(), 3);
        EXPECT_EQ(alarm[0].name, QStringLiteral("AlarmON"));
        EXPECT_EQ(alarm[1].name, QStringLiteral("AlarmMES"));
        EXPECT_EQ(alarm[1].text, QStringLiteral("三番"));
        EXPECT_EQ(alarm[2].name, QStringLiteral("AlarmType"));
        EXPECT_EQ(alarm[2].dword, 4u);
    }
}

// An earlier build meeting a store of this layout makes an empty table of
// rows again and writes its values there; the next open takes them in over
// what the key held, and values of keys that are gone are dropped.
TEST(StoreLayout, RowsAnEarlierBuildWroteIntoANewStoreAreTakenIn) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    {
        const auto r = OpenSqliteRegistry(path);
        ASSERT_TRUE(r->CreateKey(kProgramKey));
        ASSERT_TRUE(r->WriteDword(kProgramKey, QStringLiteral("xPosi"), 1));
        ASSERT_TRUE(r->WriteDword(kProgramKey, QStringLiteral("yPosi"), 2));
    }
    ASSERT_EQ(Sql(path, "CREATE TABLE reg_values(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, lname TEXT NOT NULL,"
                        " name TEXT NOT NULL, type INTEGER NOT NULL, data, UNIQUE(key, lname));"
                        "SELECT 0"),
              -1);  // (a statement without rows)
    ASSERT_EQ(Sql(path, "INSERT INTO reg_values(key, lname, name, type, data) SELECT id, 'yposi', 'YPOSI', 0, 20"
                        " FROM reg_keys WHERE lpath = 'software\\dornwerk\\marvolin' RETURNING 0"),
              0);
    ASSERT_EQ(Sql(path, "INSERT INTO reg_values(key, lname, name, type, data) VALUES(999, 'x', 'x', 0, 1) RETURNING 0"), 0);
    ASSERT_EQ(Sql(path, "INSERT INTO reg_key_values(key, packed) VALUES(998, x'00017800000000') RETURNING 0"), 0);
    const auto r = OpenSqliteRegistry(path);
    const QList<RegValue> values = r->Values(kProgramKey);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[1].name, QStringLiteral("yPosi"));
    EXPECT_EQ(values[1].dword, 20u);
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM reg_key_values WHERE key >= 998"), 0);
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM sqlite_master WHERE name = 'reg_values'"), 0);
}

TEST(StoreLayout, AStoreOfALaterLayoutIsRefusedAndLeftAsItIs) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    {
        const auto r = OpenSqliteRegistry(path);
        ASSERT_TRUE(r->CreateKey(kProgramKey));
        ASSERT_TRUE(r->WriteDword(kProgramKey, QStringLiteral("xPosi"), 1));
    }
    ASSERT_EQ(Sql(path, "PRAGMA user_version = 3"), -1);
    const QByteArray before = Bytes(path);
    testing::internal::CaptureStderr();
    const auto r = OpenSqliteRegistry(path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("written by a later version"), std::string::npos) << said;
    EXPECT_FALSE(r->Persistent());
    EXPECT_FALSE(r->Read(kProgramKey, QStringLiteral("xPosi")));
    EXPECT_TRUE(r->CreateKey(kProgramKey) && r->WriteDword(kProgramKey, QStringLiteral("xPosi"), 2));
    EXPECT_EQ(Bytes(path), before);
    EXPECT_TRUE(QDir(profile.Path()).entryList({"settings.sqlite.damaged-*"}, QDir::Files).isEmpty());
}

// A packed row cut short or spoilt gives the values before the damage, and
// a look-up of a value after it finds nothing; the clock goes on.
TEST(StoreLayout, ADamagedPackedRowGivesTheValuesBeforeTheDamage) {
    TempProfile profile;
    const QString path = profile.File("settings.sqlite");
    {
        const auto r = OpenSqliteRegistry(path);
        ASSERT_TRUE(r->CreateKey(kProgramKey));
        RegistryBatch batch(*r);
        r->WriteDword(kProgramKey, QStringLiteral("A"), 1);
        r->WriteString(kProgramKey, QStringLiteral("B"), QStringLiteral("二"));
        r->WriteDword(kProgramKey, QStringLiteral("C"), 3);
    }
    const struct { const char* what; const char* sql; int kept; } cases[] = {
        {"cut in the last value", "UPDATE reg_key_values SET packed = substr(packed, 1, length(packed) - 2) RETURNING 0", 2},
        {"a length past the end", "UPDATE reg_key_values SET packed = substr(packed, 1, 7) || x'010541' RETURNING 0", 1},
        {"an unknown type", "UPDATE reg_key_values SET packed = substr(packed, 1, 7) || x'07014300000000' RETURNING 0", 1},
        {"not a blob", "UPDATE reg_key_values SET packed = 42 RETURNING 0", 0},
    };
    const QByteArray whole = Bytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile.Write("settings.sqlite", whole);
        ASSERT_EQ(Sql(path, c.sql), 0);
        const auto r = OpenSqliteRegistry(path);
        const QList<RegValue> values = r->Values(kProgramKey);
        ASSERT_EQ(values.size(), c.kept);
        if (c.kept > 0) {
            EXPECT_EQ(values[0].dword, 1u);
        }
        if (c.kept > 1) {
            EXPECT_EQ(values[1].text, QStringLiteral("二"));
        }
        EXPECT_FALSE(r->Read(kProgramKey, QStringLiteral("C")));
    }
}
