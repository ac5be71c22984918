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

// The first column of every row, as text.
QStringList Column(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// A key's values, one line each, to compare whole.
std::string Listed(const QList<RegValue>& values) {
    QStringList out;
    for (const RegValue& v : values)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(v.name)
                   .arg(static_cast<int>(v.type))
                   .arg(v.dword)
                   .arg(v.text, QString::fromLatin1(v.binary.toHex()));
    return out.join(u'\n').toStdString();
}

// Fills one page of the file with bytes no page holds.
void SpoilPage(const QString& path, qint64 page, qint64 pageSize) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(static_cast<int>(pageSize), '\xA5')), pageSize);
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

// An earlier build's store (rows_per_value.sqlite) with forty alarms more,
// written by the same rules, so that its rows fill several pages.
QString ManyRowsStore(const TempProfile& profile) {
    const QString path = profile.Write("settings.sqlite", Bytes(Data("rows_per_value.sqlite")));
    const char* add =
        "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 49)"
        " INSERT INTO reg_keys(parent, name, lpath) SELECT 4, i, 'software\\dornwerk\\marvolin\\alarm\\' || i FROM n;"
        "INSERT INTO reg_values(key, lname, name, type, data) SELECT k.id, v.lname, v.name, v.type,"
        "   CASE v.type WHEN 1 THEN v.name || ' ' || k.name || ' アラームの知らせ ' || printf('%.40c', '*')"
        "   ELSE CAST(k.name AS INTEGER) END"
        " FROM reg_keys AS k, (SELECT 'alarmon' AS lname, 'AlarmON' AS name, 0 AS type UNION ALL"
        "   SELECT 'alarmtime', 'AlarmTime', 1 UNION ALL SELECT 'alarmmes', 'AlarmMES', 1 UNION ALL"
        "   SELECT 'alarmfile', 'AlarmFile', 1 UNION ALL SELECT 'alarmtype', 'AlarmType', 0) AS v"
        " WHERE k.parent = 4 AND k.id > 8 ORDER BY k.id, v.lname;";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, add, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM reg_values"), 218);
    return path;
}

// A damaged page of the earlier layout's table costs only the keys with
// rows on it: they take their defaults, everything else is brought forward,
// the damage is said once, and the store goes on as a sound one.
TEST(StoreLayout, ADamagedPageOfAnEarlierStoreCostsOnlyTheKeysOnIt) {
    TempProfile healthyProfile;
    QHash<QString, std::string> expected;  // folded key path -> its values
    {
        const QString healthy = ManyRowsStore(healthyProfile);
        const auto r = OpenSqliteRegistry(healthy);
        for (const QString& key : Column(healthy, "SELECT lpath FROM reg_keys WHERE id > 0"))
            expected.insert(key, Listed(r->Values(key)));
    }
    ASSERT_EQ(expected.size(), 48);

    TempProfile profile;
    const QString path = ManyRowsStore(profile);
    const qint64 pageSize = Sql(path, "PRAGMA page_size");
    // The leaf pages in the order of their rows, and the keys with rows on
    // the middle one (not the first, which holds the window's own values).
    const QStringList leaves =
        Column(path, "SELECT pageno || ' ' || ncell FROM dbstat WHERE name = 'reg_values' AND pagetype = 'leaf'"
                     " ORDER BY path");
    ASSERT_GE(leaves.size(), 3);
    qint64 before = 0;
    for (qsizetype i = 0; i < leaves.size() / 2; ++i) before += leaves[i].section(u' ', 1).toLongLong();
    const qint64 victim = leaves[leaves.size() / 2].section(u' ', 0, 0).toLongLong();
    const qint64 cells = leaves[leaves.size() / 2].section(u' ', 1).toLongLong();
    const QStringList lost = Column(path, QStringLiteral("SELECT DISTINCT lpath FROM reg_keys WHERE id IN"
                                                         " (SELECT key FROM (SELECT key FROM reg_values ORDER BY id"
                                                         " LIMIT %1 OFFSET %2))")
                                              .arg(cells)
                                              .arg(before)
                                              .toUtf8()
                                              .constData());
    ASSERT_FALSE(lost.isEmpty());
    ASSERT_FALSE(lost.contains(QStringLiteral("software\\dornwerk\\marvolin")));
    SpoilPage(path, victim, pageSize);

    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        testing::internal::CaptureStderr();
        const auto r = OpenSqliteRegistry(path);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(r->Persistent()) << said;
        ASSERT_TRUE(QDir(profile.Path()).entryList({"settings.sqlite.damaged-*"}, QDir::Files).isEmpty()) << said;
        if (open == 0) {
            EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
            EXPECT_EQ(said.find("is damaged"), said.rfind("is damaged")) << "said more than once: " << said;
        } else {
            EXPECT_EQ(said, "");  // the damaged rows are put aside and read no more
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            EXPECT_TRUE(r->KeyExists(it.key()));
            EXPECT_EQ(Listed(r->Values(it.key())), lost.contains(it.key()) ? "" : it.value());
        }
        EXPECT_EQ(r->SubKeyValues(ProgramSubKey(QStringLiteral("Alarm"))).size(), 43 - lost.size());
    }
    EXPECT_EQ(Sql(path, "PRAGMA user_version"), SqliteRegistry::kLayout);
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM sqlite_master WHERE name = 'reg_values'"), 0);

    // Written and read as any store: a lost record made anew, and a sound one changed.
    {
        const auto r = OpenSqliteRegistry(path);
        RegistryBatch batch(*r);
        EXPECT_TRUE(r->WriteString(lost.first(), QStringLiteral("AlarmMES"), QStringLiteral("また鳴る")));
        EXPECT_TRUE(r->WriteDword(kProgramKey, QStringLiteral("xPosi"), 77));
        EXPECT_TRUE(r->CreateKey(ProgramSubKey(QStringLiteral("Alarm\\99"))));
        EXPECT_TRUE(r->WriteDword(ProgramSubKey(QStringLiteral("Alarm\\99")), QStringLiteral("AlarmON"), 1));
    }
    const auto r = OpenSqliteRegistry(path);
    EXPECT_EQ(Listed(r->Values(lost.first())), "AlarmMES 1 0 また鳴る ");
    const auto x = r->Read(kProgramKey, QStringLiteral("XPOSI"));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->dword, 77u);
    EXPECT_EQ(Listed(r->Values(kProgramKey)), QString::fromStdString(expected.value(QStringLiteral("software\\dornwerk\\marvolin")))
                                                 .replace(QStringLiteral("xPosi 0 200 "), QStringLiteral("xPosi 0 77 "))
                                                 .toStdString());
    EXPECT_TRUE(r->Read(ProgramSubKey(QStringLiteral("Alarm\\99")), QStringLiteral("AlarmON")));
}

// With its key table damaged nothing is known of the store's shape: the
// file is moved aside as before.
TEST(StoreLayout, AnEarlierStoreWithItsKeyTableDamagedIsMovedAside) {
    TempProfile profile;
    const QString path = ManyRowsStore(profile);
    const QStringList leaves = Column(path, "SELECT pageno FROM dbstat WHERE name = 'reg_keys' AND pagetype = 'leaf'");
    ASSERT_FALSE(leaves.isEmpty());
    SpoilPage(path, leaves.first().toLongLong(), Sql(path, "PRAGMA page_size"));
    testing::internal::CaptureStderr();
    const auto r = OpenSqliteRegistry(path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not be used"), std::string::npos) << said;
    EXPECT_EQ(QDir(profile.Path()).entryList({"settings.sqlite.damaged-*"}, QDir::Files).size(), 1);
    EXPECT_TRUE(r->Persistent());
    EXPECT_FALSE(r->KeyExists(kProgramKey));
}
