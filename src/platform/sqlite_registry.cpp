// The SQLite settings store, and the start-up path that moves a damaged
// store file aside so that the clock always starts.
#include "platform/sqlite_registry.h"

#include "platform/memory_registry.h"
#include "platform/packed_values.h"
#include "platform/user_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Resets a statement when the using scope ends.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
    ~StmtUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    sqlite3_stmt* operator*() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// Texts go in and come out as UTF-8, the store's own encoding, converted by
// the toolkit both ways: SQLite's own conversion to UTF-16 is several times
// slower and allocates a second copy of every text it reads.
void BindText(sqlite3_stmt* s, int i, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(s, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// A text bound from `buffer`, which holds it until the statement is reset:
// ASCII (key names and paths mostly are) is narrowed there without a
// converted copy; other texts are converted and copied by SQLite.
void BindNarrowed(sqlite3_stmt* s, int i, QStringView text, std::string& buffer) {
    const qsizetype n = text.size();
    buffer.resize(static_cast<std::size_t>(n));
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = text[k].unicode();
        if (c >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            sqlite3_bind_text(s, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            return;
        }
        buffer[static_cast<std::size_t>(k)] = static_cast<char>(c);
    }
    sqlite3_bind_text(s, i, buffer.data(), static_cast<int>(n), SQLITE_STATIC);
}

QByteArrayView ColumnUtf8(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? QByteArrayView(p, sqlite3_column_bytes(s, i)) : QByteArrayView();
}

QString ColumnText(sqlite3_stmt* s, int i) { return QString::fromUtf8(ColumnUtf8(s, i)); }

// A UTF-8 name case-folded: an ASCII one lower-cased in one pass into its
// string, others by the toolkit's folding.
QString FoldedText(QByteArrayView utf8) {
    const qsizetype n = utf8.size();
    QString out(n, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) return QString::fromUtf8(utf8).toCaseFolded();
        p[i] = c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + ('a' - 'A')) : c;
    }
    return out;
}

// A value from the columns name, type, data of an earlier layout's row,
// starting at column `first`.
RegValue ColumnValue(sqlite3_stmt* s, int first = 0) {
    RegValue v;
    v.name = ColumnText(s, first);
    switch (sqlite3_column_int(s, first + 1)) {
    case 1:
        v.type = RegType::Sz;
        v.text = ColumnText(s, first + 2);
        break;
    case 2: {
        v.type = RegType::Binary;
        const void* p = sqlite3_column_blob(s, first + 2);
        v.binary = QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(s, first + 2));
        break;
    }
    default:
        v.type = RegType::Dword;
        v.dword = static_cast<std::uint32_t>(sqlite3_column_int64(s, first + 2));
        break;
    }
    return v;
}

QByteArrayView ColumnBlob(sqlite3_stmt* s, int i) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
    return p ? QByteArrayView(p, sqlite3_column_bytes(s, i)) : QByteArrayView();
}

// Only a file whose content is not a usable store is damaged. A file that
// cannot be opened or written for want of permission, a lock held by another
// process or a failing disk is sound as far as anybody knows, and stays.
bool IsDamage(int code) {
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT || code == SQLITE_ERROR;
}

// Copies every key and value of `from` into `to`.
void CopyTree(const Registry& from, Registry& to, const QString& path) {
    if (!path.isEmpty()) to.CreateKey(path);
    for (const RegValue& v : from.Values(path)) to.Write(path, v);
    for (const QString& sub : from.SubKeys(path)) CopyTree(from, to, path.isEmpty() ? sub : path + u'\\' + sub);
}

// The store is a regular file or absent. Anything else at its path (a named
// pipe, a device, a folder) is refused before it is opened: opening a named
// pipe would wait for ever. A missing store is made here, readable and
// writable by the user alone; SQLite gives its journal the same rights.
bool PrepareStoreFile(const QByteArray& native, bool create, QString& reason) {
    struct stat st{};
    if (stat(native.constData(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return true;
        reason = QStringLiteral("it is not a regular file");
        return false;
    }
    if (errno == ENOENT && create) {
        const int fd = open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) close(fd);
    }
    return true;  // whatever else is wrong, the store's open reports
}

// The tables, made when missing. Each key's values are one row of
// reg_key_values (see packed_values), keyed by the key's id.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS reg_keys("
    "  id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL, lpath TEXT NOT NULL UNIQUE);"
    "CREATE INDEX IF NOT EXISTS reg_keys_parent ON reg_keys(parent, id);"
    "CREATE TABLE IF NOT EXISTS reg_key_values(key INTEGER PRIMARY KEY, packed BLOB NOT NULL);"
    "INSERT OR IGNORE INTO reg_keys(id, parent, name, lpath) VALUES(0, -1, '', '');";

}  // namespace

std::unique_ptr<SqliteRegistry> SqliteRegistry::Open(const QString& filePath, OpenResult& result, QString& reason,
                                                     bool readOnly) {
    const bool existed = QFileInfo::exists(filePath);
    std::unique_ptr<SqliteRegistry> r(new SqliteRegistry);
    r->path_ = filePath;
    r->readOnly_ = readOnly;
    const auto fail = [&](int code) -> std::unique_ptr<SqliteRegistry> {
        reason = QString::fromUtf8(r->db_ ? sqlite3_errmsg(r->db_) : sqlite3_errstr(code));
        result = existed && IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
        return nullptr;
    };
    // SQLite's count of its own memory takes a global lock around every
    // allocation; nothing reads the count. Set before SQLite starts (later
    // it is refused, harmlessly).
    static const bool noMemoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)noMemoryCount;
    const QByteArray native = QFile::encodeName(filePath);
    if (!PrepareStoreFile(native, !readOnly, reason)) {
        result = OpenResult::Unavailable;
        return nullptr;
    }
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // One thread at a time uses a store (the clock's own): the connection
    // takes no locks of its own around every call.
    int rc = sqlite3_open_v2(native.constData(), &r->db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(r->db_, 5000);
    sqlite3_extended_result_codes(r->db_, 1);
    // A file SQLite could only open for reading (the user may not write it)
    // must not be taken for a store that keeps what is written.
    if (!readOnly && sqlite3_db_readonly(r->db_, "main") == 1) {
        reason = QStringLiteral("the file cannot be written");
        result = OpenResult::Unavailable;
        return nullptr;
    }
    // A rollback journal with full synchronisation: a commit is on disk when
    // it returns, and a hot journal left by a crash is rolled back on the next open.
    if (!readOnly && (!r->Exec("PRAGMA journal_mode=DELETE") || !r->Exec("PRAGMA synchronous=FULL")))
        return fail(sqlite3_errcode(r->db_));
    if (existed) {
        // A cheap look on every open: SQLite reads the header (and rolls back
        // what a crash left half-written), and every page the header counts
        // must be in the file. The whole-file check runs only when a read
        // meets a damaged page (Step).
        qint64 pages = 0, pageSize = 0;
        rc = r->PragmaNumber("PRAGMA page_count", pages);
        if (rc == SQLITE_OK) rc = r->PragmaNumber("PRAGMA page_size", pageSize);
        if ((rc & 0xFF) == SQLITE_BUSY) {
            reason = QStringLiteral("the store is locked by another process");
            result = OpenResult::Unavailable;
            return nullptr;
        }
        if (rc != SQLITE_OK) return fail(rc);
        if (QFileInfo(filePath).size() < pages * pageSize) {
            reason = QStringLiteral("the file is shorter than its pages");
            result = OpenResult::Damaged;
            return nullptr;
        }
    }
    qint64 layout = 0;
    rc = r->PragmaNumber("PRAGMA user_version", layout);
    if (rc != SQLITE_OK) return fail(rc);
    if (layout > kLayout) {
        // Read as this build's layout it would give wrong values, and writes
        // would spoil it for the build that made it.
        reason = QStringLiteral("it was written by a later version of the clock (store layout %1; this version "
                                "knows up to %2)")
                     .arg(layout)
                     .arg(kLayout);
        result = OpenResult::Unavailable;
        return nullptr;
    }
    if (readOnly) {
        r->rowValues_ = r->HasTable("reg_values") && !r->HasTable("reg_key_values");
    } else {
        // One transaction: a new store is made, and an earlier one brought
        // forward, with one synchronised commit, or not at all.
        bool ok = r->Exec("BEGIN IMMEDIATE") && r->Exec(kSchema);
        int code = SQLITE_OK;
        if (ok && r->HasTable("reg_values")) {
            ok = r->MoveValuesForward();
            if (!ok && IsReadDamage(sqlite3_extended_errcode(r->db_))) {
                // A transaction that met a damaged page writes nothing more:
                // it is given up, and what can be read is moved in new ones.
                r->Exec("ROLLBACK");
                code = r->SalvageValuesForward();
                ok = code == SQLITE_OK;
            }
        }
        static_assert(kLayout == 2, "the layout written below");
        if (ok && layout != kLayout) ok = r->Exec("PRAGMA user_version = 2");
        if (ok) ok = r->Exec("COMMIT");
        if (!ok) {
            if (code == SQLITE_OK) code = sqlite3_extended_errcode(r->db_);
            reason = QString::fromUtf8(code == sqlite3_extended_errcode(r->db_) ? sqlite3_errmsg(r->db_)
                                                                                 : sqlite3_errstr(code));
            r->Exec("ROLLBACK");
            result = existed && IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
            return nullptr;
        }
    }
    if (!r->Prepare()) return fail(sqlite3_errcode(r->db_));
    result = OpenResult::Ok;
    return r;
}

SqliteRegistry::~SqliteRegistry() {
    if (batchDepth_ > 0 && Flush()) Exec("COMMIT");
    for (sqlite3_stmt* s : stmt_) sqlite3_finalize(s);
    sqlite3_close(db_);
}

int SqliteRegistry::PragmaNumber(const char* sql, qint64& out) const {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(st, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

int SqliteRegistry::Step(sqlite3_stmt* s) const {
    const int rc = sqlite3_step(s);
    if (IsReadDamage(rc)) SayDamage(rc);
    return rc;
}

void SqliteRegistry::SayDamage(int rc) const {
    if (!fullyChecked_) {
        // A damaged page met on reading: the whole file is checked once and
        // what it found is said, so that the user learns of it.
        fullyChecked_ = true;
        sqlite3_stmt* check = nullptr;
        QString verdict;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            verdict = ColumnText(check, 0);
        sqlite3_finalize(check);
        if (verdict != QLatin1String("ok"))
            std::fprintf(stderr, "marvolin: the settings store %s is damaged (%s); the settings it cannot give are "
                                 "the defaults\n",
                         qUtf8Printable(path_), qUtf8Printable(verdict.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : verdict));
    }
}

bool SqliteRegistry::HasTable(const char* name) const {
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return found;
}

bool SqliteRegistry::Exec(const char* sql) const {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteRegistry::BatchBroken() {
    if (batchDepth_ > 0 && sqlite3_get_autocommit(db_)) batchFailed_ = true;
    return batchDepth_ > 0 && batchFailed_;
}

bool SqliteRegistry::Prepare() {
    static const char* const sql[StmtCount] = {
        "SELECT id FROM reg_keys WHERE lpath = ?1",
        "INSERT OR IGNORE INTO reg_keys(parent, name, lpath) VALUES(?1, ?2, ?3)",
        "SELECT 1 FROM reg_keys WHERE parent = ?1 LIMIT 1",
        "DELETE FROM reg_key_values WHERE key = ?1",
        "DELETE FROM reg_keys WHERE id = ?1",
        "SELECT name FROM reg_keys WHERE parent = ?1 AND id <> 0 ORDER BY id",
        "SELECT packed FROM reg_key_values WHERE key = ?1",
        "INSERT OR REPLACE INTO reg_key_values(key, packed) VALUES(?1, ?2)",
        // Along the table rather than through the parent index: a key of
        // many records (alarms) has most keys of the store below it, and a
        // look-up in the table for the name of each costs more than the scan.
        "SELECT id, name FROM reg_keys NOT INDEXED WHERE parent = ?1 AND id <> 0",
        "SELECT key, packed FROM reg_key_values",
    };
    // A store of the earlier layout read as it stands: a row per value, in
    // the order written. Nothing is written to it.
    static const char* const rowSql[StmtCount] = {
        sql[FindKey], sql[InsertKey], sql[HasChild], "SELECT ?1", sql[DeleteKeyRow], sql[ListChildren],
        "SELECT name, type, data FROM reg_values WHERE key = ?1 ORDER BY id", "SELECT ?1, ?2",
        sql[ListSubKeyIds], "SELECT 1",
    };
    for (int i = 0; i < StmtCount; ++i)
        if (sqlite3_prepare_v3(db_, rowValues_ ? rowSql[i] : sql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmt_[i],
                               nullptr) != SQLITE_OK)
            return false;
    return true;
}

bool SqliteRegistry::MoveValuesForward() {
    // Values of keys that are gone (rows an earlier build left) go with them.
    return MoveAllRows() == SQLITE_OK &&
           Exec("DELETE FROM reg_key_values WHERE key NOT IN (SELECT id FROM reg_keys);"
                "DROP TABLE reg_values;");
}

bool SqliteRegistry::IsReadDamage(int code) {
    code &= 0xFF;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

int SqliteRegistry::MoveAllRows() {
    // Each key's rows in the order written, put into what the key holds
    // packed already (an earlier build may have written rows into a store of
    // this layout: what it wrote last counts, as its write would have).
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* held = nullptr;
    sqlite3_stmt* write = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, name, type, data FROM reg_values ORDER BY key, id", -1, &rows,
                                nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "SELECT packed FROM reg_key_values WHERE key = ?1", -1, &held,
                                                 nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO reg_key_values(key, packed) VALUES(?1, ?2)", -1, &write,
                                nullptr);
    qint64 key = -1;
    packed_values::FoldedValues values;
    const auto writeBack = [&] {
        if (key < 0 || values.values.isEmpty()) return SQLITE_OK;
        const QByteArray packed = packed_values::Encode(values.values);
        sqlite3_bind_int64(write, 1, key);
        sqlite3_bind_blob(write, 2, packed.constData(), static_cast<int>(packed.size()), SQLITE_STATIC);
        const int done = sqlite3_step(write);
        sqlite3_reset(write);
        return done == SQLITE_DONE ? SQLITE_OK : done;
    };
    while (rc == SQLITE_OK) {
        const int step = Step(rows);
        if (step == SQLITE_DONE) {
            rc = writeBack();
            break;
        }
        if (step != SQLITE_ROW) {
            rc = step;
            break;
        }
        const qint64 rowKey = sqlite3_column_int64(rows, 0);
        if (rowKey != key) {
            rc = writeBack();
            key = rowKey;
            values = packed_values::FoldedValues();
            sqlite3_bind_int64(held, 1, key);
            const int found = Step(held);
            if (found == SQLITE_ROW)
                values = packed_values::FoldedValues(packed_values::Decode(ColumnBlob(held, 0)));
            else if (found != SQLITE_DONE && rc == SQLITE_OK)
                rc = found;
            sqlite3_reset(held);
        }
        values.Put(ColumnValue(rows, 1));
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(held);
    sqlite3_finalize(write);
    return rc;
}

int SqliteRegistry::ReadRowsKeyByKey(QList<std::pair<qint64, QList<RegValue>>>& out) const {
    // The keys first: when their own table cannot be read, nothing is known
    // of the store's shape.
    QList<qint64> keys;
    sqlite3_stmt* list = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT id FROM reg_keys ORDER BY id", -1, &list, nullptr);
    while (rc == SQLITE_OK) {
        const int step = Step(list);
        if (step == SQLITE_ROW) keys << sqlite3_column_int64(list, 0);
        rc = step == SQLITE_ROW ? SQLITE_OK : step;
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE) return rc;
    sqlite3_stmt* rows = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT name, type, data FROM reg_values WHERE key = ?1 ORDER BY id", -1, &rows,
                            nullptr);
    for (qsizetype i = 0; rc == SQLITE_OK && i < keys.size(); ++i) {
        QList<RegValue> read;
        sqlite3_bind_int64(rows, 1, keys[i]);
        int step;
        while ((step = Step(rows)) == SQLITE_ROW) read << ColumnValue(rows, 0);
        sqlite3_reset(rows);
        // A key whose rows cannot all be read is left out whole: its values
        // are the defaults, never a part of a record that would mean
        // something else.
        if (step == SQLITE_DONE && !read.isEmpty()) out.append({keys[i], read});
        else if (step != SQLITE_DONE && !IsReadDamage(step)) rc = step;
    }
    sqlite3_finalize(rows);
    return rc;
}

int SqliteRegistry::SalvageValuesForward() {
    // The damage may have been met where no read of ours looks (the drop).
    SayDamage(SQLITE_CORRUPT);
    // The reads in a transaction of their own, which ends before any write.
    QList<std::pair<qint64, QList<RegValue>>> readable;
    if (!Exec("BEGIN")) return sqlite3_extended_errcode(db_);
    int rc = ReadRowsKeyByKey(readable);
    Exec("COMMIT");
    if (rc != SQLITE_OK) return rc;
    if (!Exec("BEGIN IMMEDIATE") || !Exec(kSchema)) return sqlite3_extended_errcode(db_);
    // Another process may have brought the store forward between the two.
    if (!HasTable("reg_values")) return SQLITE_OK;
    sqlite3_stmt* held = nullptr;
    sqlite3_stmt* write = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT packed FROM reg_key_values WHERE key = ?1", -1, &held, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO reg_key_values(key, packed) VALUES(?1, ?2)", -1, &write,
                                nullptr);
    for (qsizetype i = 0; rc == SQLITE_OK && i < readable.size(); ++i) {
        const qint64 key = readable[i].first;
        packed_values::FoldedValues values;
        sqlite3_bind_int64(held, 1, key);
        const int found = Step(held);
        if (found == SQLITE_ROW) values = packed_values::FoldedValues(packed_values::Decode(ColumnBlob(held, 0)));
        sqlite3_reset(held);
        if (found != SQLITE_ROW && found != SQLITE_DONE) {
            rc = found;
            break;
        }
        for (const RegValue& v : readable[i].second) values.Put(v);
        const QByteArray packed = packed_values::Encode(values.values);
        sqlite3_bind_int64(write, 1, key);
        sqlite3_bind_blob(write, 2, packed.constData(), static_cast<int>(packed.size()), SQLITE_STATIC);
        const int done = sqlite3_step(write);
        sqlite3_reset(write);
        if (done != SQLITE_DONE) rc = done;
    }
    sqlite3_finalize(held);
    sqlite3_finalize(write);
    if (rc != SQLITE_OK) return rc;
    // Dropping the table would read every page of it and meet the damage
    // again: it is renamed aside (only its schema row changes), so that a
    // later open does not take its rows again. Its pages stay in the file,
    // read by nothing.
    if (!Exec("DELETE FROM reg_key_values WHERE key NOT IN (SELECT id FROM reg_keys)"))
        return sqlite3_extended_errcode(db_);
    for (int n = 1; n <= 100; ++n) {
        const QByteArray name = n == 1 ? QByteArrayLiteral("reg_values_damaged")
                                       : QByteArrayLiteral("reg_values_damaged_") + QByteArray::number(n);
        if (HasTable(name.constData())) continue;
        return Exec(("ALTER TABLE reg_values RENAME TO " + name).constData()) ? SQLITE_OK
                                                                              : sqlite3_extended_errcode(db_);
    }
    return SQLITE_CORRUPT;
}

void SqliteRegistry::ForgetKeys() const {
    keyIds_.clear();
    lastFound_ = QString();
}

QList<RegValue> SqliteRegistry::StoredValues(qint64 id) const {
    QList<RegValue> values;
    StmtUse s(stmt_[ReadValues]);
    sqlite3_bind_int64(*s, 1, id);
    if (rowValues_) {
        while (Step(*s) == SQLITE_ROW) values << ColumnValue(*s);
    } else if (Step(*s) == SQLITE_ROW) {
        values = packed_values::Decode(ColumnBlob(*s, 0));
    }
    return values;
}

packed_values::FoldedValues& SqliteRegistry::HeldValues(qint64 id) const {
    if (record_.key != id) {
        Flush();
        record_.key = id;
        record_.values = packed_values::FoldedValues(StoredValues(id));
        record_.changed = false;
    }
    return record_.values;
}

bool SqliteRegistry::Flush() const {
    if (!record_.changed) return true;
    record_.changed = false;
    // A batch that broke writes nothing more; the store itself may have
    // ended its transaction, and the row would be kept on its own.
    bool ok = !batchFailed_ && !sqlite3_get_autocommit(db_);
    if (ok && record_.values.values.isEmpty()) {
        StmtUse s(stmt_[DeleteKeyValues]);
        sqlite3_bind_int64(*s, 1, record_.key);
        ok = sqlite3_step(*s) == SQLITE_DONE;
    } else if (ok) {
        const QByteArray packed = packed_values::Encode(record_.values.values);
        StmtUse s(stmt_[WriteRecord]);
        sqlite3_bind_int64(*s, 1, record_.key);
        sqlite3_bind_blob(*s, 2, packed.constData(), static_cast<int>(packed.size()), SQLITE_STATIC);
        ok = sqlite3_step(*s) == SQLITE_DONE;
    }
    if (!ok) batchFailed_ = true;
    return ok;
}

qint64 SqliteRegistry::Find(const QString& path) const {
    // The values of a record are written one after the other under one path.
    if (!lastFound_.isNull() && path == lastFound_) return lastFoundId_;
    if (auto it = keyIds_.constFind(path); it != keyIds_.cend()) {
        lastFound_ = path;
        lastFoundId_ = *it;
        return *it;
    }
    const bool inTransaction = readDepth_ > 0 || batchDepth_ > 0;
    // A record about to be written is looked for several times before it is made.
    if (inTransaction && !lastMissing_.isNull() && path == lastMissing_) return -1;
    StmtUse s(stmt_[FindKey]);
    BindText(*s, 1, FoldedRegistryPath(path));
    const qint64 id = Step(*s) == SQLITE_ROW ? sqlite3_column_int64(*s, 0) : -1;
    if (id >= 0 && inTransaction) {
        if (keyIds_.size() > 100000) ForgetKeys();
        keyIds_.insert(path, id);
    } else if (inTransaction) {
        lastMissing_ = path;
    }
    return id;
}

bool SqliteRegistry::KeyExists(const QString& path) const { return Find(path) >= 0; }

bool SqliteRegistry::CreateKey(const QString& path) {
    BeginBatch();
    lastMissing_ = QString();
    if (BatchBroken()) {
        CommitBatch();
        return false;
    }
    // A record of a table (an alarm) is made under a parent the batch knows
    // already: only its own row is written, without a look for each part.
    const QString fullFolded = FoldedRegistryPath(path);
    const qsizetype cut = fullFolded.lastIndexOf(u'\\');
    const auto parentIt = cut > 0 ? keyIds_.constFind(QString::fromRawData(fullFolded.constData(), cut)) : keyIds_.cend();
    if (parentIt != keyIds_.cend()) {
        qsizetype end = path.size();
        while (end > 0 && path[end - 1] == u'\\') --end;
        const qsizetype start = path.lastIndexOf(u'\\', end - 1) + 1;
        qint64 id = -1;
        {
            std::string name, lpath;  // held until the statement is reset (StmtUse goes first)
            StmtUse s(stmt_[InsertKey]);
            sqlite3_bind_int64(*s, 1, *parentIt);
            BindNarrowed(*s, 2, QStringView(path).sliced(start, end - start), name);
            BindNarrowed(*s, 3, fullFolded, lpath);
            if (sqlite3_step(*s) == SQLITE_DONE) id = sqlite3_changes(db_) > 0 ? sqlite3_last_insert_rowid(db_) : -2;
        }
        const bool made = id >= 0;
        if (id == -2) id = Find(fullFolded);  // there already, spelt otherwise
        if (id < 0) batchFailed_ = true;
        else keyIds_.insert(path, id);
        if (made) {
            // A key just made holds no values: the writes that follow need
            // not look for them.
            Flush();
            record_.key = id;
            record_.values = packed_values::FoldedValues();
            record_.changed = false;
        }
        return CommitBatch() && id >= 0;
    }
    const QStringList names = SplitRegistryPath(path);
    qint64 parent = 0;
    QString folded;
    bool ok = true;
    for (const QString& name : names) {
        if (!ok) break;
        if (!folded.isEmpty()) folded += u'\\';
        folded += name.toCaseFolded();
        qint64 id = Find(folded);
        if (id < 0) {
            StmtUse s(stmt_[InsertKey]);
            sqlite3_bind_int64(*s, 1, parent);
            BindText(*s, 2, name);
            BindText(*s, 3, folded);
            if (sqlite3_step(*s) != SQLITE_DONE) {
                ok = false;
                break;
            }
            id = sqlite3_last_insert_rowid(db_);
            keyIds_.insert(folded, id);
        }
        parent = id;
    }
    // The parts looked for in vain above are there now.
    lastMissing_ = QString();
    if (!ok) batchFailed_ = true;
    // The writes that follow name the key as the caller spelt it.
    if (ok && !names.isEmpty()) keyIds_.insert(path, parent);
    return CommitBatch() && ok;
}

bool SqliteRegistry::DeleteKey(const QString& path) {
    Flush();
    const qint64 id = Find(path);
    if (id <= 0) return false;
    {
        StmtUse s(stmt_[HasChild]);
        sqlite3_bind_int64(*s, 1, id);
        const int rc = sqlite3_step(*s);
        if (rc != SQLITE_DONE) return false;  // has a subkey, or the store failed
    }
    ForgetKeys();
    if (record_.key == id) DropHeld();
    BeginBatch();
    bool ok = !BatchBroken();
    if (ok) {
        StmtUse s(stmt_[DeleteKeyValues]);
        sqlite3_bind_int64(*s, 1, id);
        ok = sqlite3_step(*s) == SQLITE_DONE;
    }
    if (ok) {
        StmtUse s(stmt_[DeleteKeyRow]);
        sqlite3_bind_int64(*s, 1, id);
        ok = sqlite3_step(*s) == SQLITE_DONE;
    }
    if (!ok) batchFailed_ = true;
    return CommitBatch() && ok;
}

QStringList SqliteRegistry::SubKeys(const QString& path) const {
    QStringList names;
    const qint64 id = Find(path);
    if (id < 0) return names;
    StmtUse s(stmt_[ListChildren]);
    sqlite3_bind_int64(*s, 1, id);
    while (Step(*s) == SQLITE_ROW) names << ColumnText(*s, 0);
    return names;
}

QList<RegValue> SqliteRegistry::Values(const QString& path) const {
    const qint64 id = Find(path);
    if (id < 0) return {};
    // Inside a transaction the record is held: its writes and reads follow.
    if (InTransaction()) return HeldValues(id).values;
    return StoredValues(id);
}

QHash<QString, QList<RegValue>> SqliteRegistry::SubKeyValues(const QString& path) const {
    if (rowValues_) return Registry::SubKeyValues(path);
    Flush();
    QHash<QString, QList<RegValue>> all;
    const qint64 id = Find(path);
    if (id < 0) return all;
    // The subkeys first, then every key's values along the table, those of
    // the subkeys kept: one pass along the table costs less than a look-up
    // in it for each of ten thousand records.
    QHash<qint64, QString> subKeys;  // id -> folded name
    {
        StmtUse s(stmt_[ListSubKeyIds]);
        sqlite3_bind_int64(*s, 1, id);
        while (Step(*s) == SQLITE_ROW)
            subKeys.insert(sqlite3_column_int64(*s, 0), FoldedText(ColumnUtf8(*s, 1)));
    }
    if (subKeys.isEmpty()) return all;
    all.reserve(subKeys.size());
    StmtUse s(stmt_[ListAllValues]);
    // The names and texts of the record read before, by place: a table of
    // records (alarms) holds the same names in the same order in each, and
    // many of the same texts.
    QList<QString> names, texts;
    while (Step(*s) == SQLITE_ROW) {
        const auto sub = subKeys.constFind(sqlite3_column_int64(*s, 0));
        if (sub == subKeys.cend()) continue;
        all.insert(*sub, packed_values::Decode(ColumnBlob(*s, 1), &names, &texts));
    }
    return all;
}

std::optional<RegValue> SqliteRegistry::Read(const QString& path, const QString& name) const {
    const qint64 id = Find(path);
    if (id < 0) return std::nullopt;
    if (InTransaction() || rowValues_) {
        const auto from = [&name](const packed_values::FoldedValues& held) -> std::optional<RegValue> {
            const qsizetype at = held.IndexOfName(name);
            if (at < 0) return std::nullopt;
            return held.values[at];
        };
        return InTransaction() ? from(HeldValues(id)) : from(packed_values::FoldedValues(StoredValues(id)));
    }
    StmtUse s(stmt_[ReadValues]);
    sqlite3_bind_int64(*s, 1, id);
    if (Step(*s) != SQLITE_ROW) return std::nullopt;
    return packed_values::Find(ColumnBlob(*s, 0), name);
}

bool SqliteRegistry::Write(const QString& path, const RegValue& value) {
    if (readOnly_) return false;
    if (batchDepth_ == 0) {
        // A write of its own is a batch of its own: on disk when it returns.
        BeginBatch();
        const bool ok = Write(path, value);
        return CommitBatch() && ok;
    }
    if (BatchBroken()) return false;
    const qint64 id = Find(path);
    if (id < 0) return false;
    HeldValues(id).Put(value);
    record_.changed = true;
    return true;
}

bool SqliteRegistry::WriteValues(const QString& path, const QList<RegValue>& values) {
    if (readOnly_) return false;
    if (batchDepth_ == 0) {
        BeginBatch();
        const bool ok = WriteValues(path, values);
        return CommitBatch() && ok;
    }
    if (BatchBroken()) return false;
    const qint64 id = Find(path);
    if (id < 0) return false;
    if (values.isEmpty()) return true;
    HeldValues(id).PutAll(values);
    record_.changed = true;
    return true;
}

bool SqliteRegistry::DeleteValue(const QString& path, const QString& name) {
    if (readOnly_) return false;
    if (batchDepth_ == 0) {
        BeginBatch();
        const bool ok = DeleteValue(path, name);
        return CommitBatch() && ok;
    }
    if (BatchBroken()) return false;
    const qint64 id = Find(path);
    if (id < 0) return false;
    if (!HeldValues(id).Remove(name)) return false;
    record_.changed = true;
    return true;
}

void SqliteRegistry::BeginRead() const {
    if (readDepth_++ == 0) readOpen_ = sqlite3_get_autocommit(db_) && Exec("BEGIN DEFERRED");
}

void SqliteRegistry::EndRead() const {
    if (readDepth_ == 0 || --readDepth_ > 0) return;
    if (readOpen_ && !sqlite3_get_autocommit(db_)) Exec("COMMIT");
    readOpen_ = false;
    if (batchDepth_ == 0) {
        ForgetKeys();
        DropHeld();
        lastMissing_ = QString();
    }
}

void SqliteRegistry::BeginBatch() {
    if (batchDepth_++ == 0) {
        batchFailed_ = false;
        // A batch inside a read group ends the read and starts over.
        if (readOpen_ && !sqlite3_get_autocommit(db_)) Exec("COMMIT");
        readOpen_ = false;
        lastMissing_ = QString();  // another process may make it between the two transactions
        DropHeld();
        // IMMEDIATE takes the write lock at once, so a batch never fails
        // half-way because another process started writing.
        if (!Exec("BEGIN IMMEDIATE")) batchFailed_ = true;
    }
}

bool SqliteRegistry::CommitBatch() {
    if (batchDepth_ == 0) return false;
    if (--batchDepth_ > 0) return !batchFailed_;
    Flush();
    DropHeld();
    bool ok = false;
    if (!sqlite3_get_autocommit(db_)) {  // else BEGIN itself failed
        // All or nothing: when the store failed a write of the batch, none of it is kept.
        ok = !batchFailed_ && Exec("COMMIT");
        if (!ok) {
            Exec("ROLLBACK");
            ForgetKeys();  // keys the batch made are gone again
        }
    }
    // A batch inside a read group ended the group's transaction; the reads
    // that follow go on in one again.
    if (readDepth_ > 0 && sqlite3_get_autocommit(db_)) readOpen_ = Exec("BEGIN DEFERRED");
    ForgetKeys();
    lastMissing_ = QString();
    return ok;
}

std::unique_ptr<Registry> OpenSqliteRegistry(const QString& filePath, QString* movedAside) {
    MakePrivateFolder(QFileInfo(filePath).absolutePath());
    const QFileInfo before(filePath);
    const bool wasEmpty = before.exists() && before.isFile() && before.size() == 0;
    SqliteRegistry::OpenResult result;
    QString reason;
    std::unique_ptr<SqliteRegistry> r = SqliteRegistry::Open(filePath, result, reason);
    if (r) {
        if (wasEmpty)
            std::fprintf(stderr, "marvolin: the settings store %s was an empty file; the clock starts with default "
                                 "settings\n",
                         qUtf8Printable(filePath));
        return r;
    }
    if (result == SqliteRegistry::OpenResult::Damaged) {
        // Never delete what the user had: the file is kept beside the new one.
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = filePath + QStringLiteral(".damaged-") + stamp;
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = filePath + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
        if (QFile::rename(filePath, aside)) {
            for (const char* suffix : {"-journal", "-wal", "-shm"})
                if (QFileInfo::exists(filePath + QLatin1String(suffix)))
                    QFile::rename(filePath + QLatin1String(suffix), aside + QLatin1String(suffix));
            std::fprintf(stderr, "marvolin: the settings store %s could not be used (%s); it was moved to %s "
                                 "and the clock starts with default settings\n",
                         qUtf8Printable(filePath), qUtf8Printable(reason), qUtf8Printable(aside));
            if (movedAside)
                *movedAside = QStringLiteral("設定の保存先 %1 は壊れていて使えませんでした。\n"
                                             "このファイルは %2 に移し、既定の設定で起動しました。")
                                  .arg(filePath, aside);
            r = SqliteRegistry::Open(filePath, result, reason);
            if (r) return r;
        }
    } else if (QFileInfo::exists(filePath)) {
        // A sound file that cannot be written (permissions, another user's
        // file, a lock): its values are used, and nothing is written to it.
        SqliteRegistry::OpenResult readResult;
        QString readReason;
        if (const auto readable = SqliteRegistry::Open(filePath, readResult, readReason, true)) {
            auto copy = std::make_unique<MemoryRegistry>();
            readable->BeginRead();
            CopyTree(*readable, *copy, QString());
            readable->EndRead();
            std::fprintf(stderr, "marvolin: the settings store %s cannot be written (%s); its settings are used "
                                 "but changes will not be kept\n",
                         qUtf8Printable(filePath), qUtf8Printable(reason));
            return copy;
        }
    }
    std::fprintf(stderr, "marvolin: the settings store %s cannot be opened (%s); settings will not be kept\n",
                 qUtf8Printable(filePath), qUtf8Printable(reason));
    return std::make_unique<MemoryRegistry>();
}
