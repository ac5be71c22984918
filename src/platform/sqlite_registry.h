// The settings store on disk: one SQLite file in the profile folder holding
// the key tree and its typed values. Every batch is one transaction written
// with full synchronisation, so a crash or power loss at any moment leaves
// either the old or the new values.
#pragma once

#include "platform/packed_values.h"
#include "platform/registry.h"

#include <QHash>


struct sqlite3;
struct sqlite3_stmt;

class SqliteRegistry : public Registry {
public:
    enum class OpenResult { Ok, Damaged, Unavailable };
    // Opens or creates the file. Damaged: the file exists but is not a store
    // that can be used; Unavailable: it could not be created or opened.
    // `readOnly` opens an existing file for reading only and changes nothing in it.
    static std::unique_ptr<SqliteRegistry> Open(const QString& filePath, OpenResult& result, QString& reason,
                                                bool readOnly = false);
    ~SqliteRegistry() override;

    bool KeyExists(const QString& path) const override;
    bool CreateKey(const QString& path) override;
    bool DeleteKey(const QString& path) override;
    QStringList SubKeys(const QString& path) const override;
    QList<RegValue> Values(const QString& path) const override;
    std::optional<RegValue> Read(const QString& path, const QString& name) const override;
    QHash<QString, QList<RegValue>> SubKeyValues(const QString& path) const override;
    bool Write(const QString& path, const RegValue& value) override;
    bool DeleteValue(const QString& path, const QString& name) override;
    void BeginBatch() override;
    bool CommitBatch() override;
    void BeginRead() const override;
    void EndRead() const override;
    bool Persistent() const override { return !readOnly_; }
    bool WriteValues(const QString& path, const QList<RegValue>& values) override;

    const QString& FilePath() const { return path_; }

    // The store's layout this build reads and writes (SQLite's user_version):
    // 2 holds each key's values packed in one row. A store of layout 0 (each
    // value a row of its own) is brought forward at open; a store of a later
    // layout than this is refused, with that said, and left as it is.
    static constexpr int kLayout = 2;

private:
    SqliteRegistry() = default;
    bool Prepare();
    // Brings every value of an earlier layout's table into the packed rows
    // and drops the table, inside the open's transaction.
    bool MoveValuesForward();
    // The one pass along the old table; SQLite's result code.
    int MoveAllRows();
    // After the move met a damaged page (its transaction given up): the old
    // table read key by key, the keys whose rows lie on damaged pages left
    // with their defaults, the rest moved in a new transaction left open for
    // the open to commit, and the old table renamed aside. SQLite's result code.
    int SalvageValuesForward();
    // Every key whose rows can all be read, with its rows in the order written.
    int ReadRowsKeyByKey(QList<std::pair<qint64, QList<RegValue>>>& out) const;
    // A read that met a damaged page (as opposed to a lock or a full disk).
    static bool IsReadDamage(int code);
    // Id of the key at a path, or -1.
    qint64 Find(const QString& path) const;
    bool Exec(const char* sql) const;
    bool HasTable(const char* name) const;
    // True when a batch is open but can no longer be kept whole: a write of
    // it failed, or the store ended its transaction on an error (a full
    // disk). Nothing more is written then, not even outside a transaction.
    bool BatchBroken();
    // The number a pragma gives; SQLite's result code.
    int PragmaNumber(const char* sql, qint64& out) const;
    // sqlite3_step of a read, which checks the whole file the first time a
    // read meets damage.
    int Step(sqlite3_stmt* s) const;
    // The whole-file check and its verdict on stderr, once per connection.
    void SayDamage(int rc) const;
    bool InTransaction() const { return readDepth_ > 0 || batchDepth_ > 0; }
    // The values of a key as stored (an empty list when it has none).
    QList<RegValue> StoredValues(qint64 id) const;
    // The key's values held in record_, read first when another key's are
    // held (those written back first). Only inside a transaction.
    packed_values::FoldedValues& HeldValues(qint64 id) const;
    // Writes the held values back when a write changed them; a failure
    // breaks the batch. Every read along the table and every delete calls
    // it first.
    bool Flush() const;

    sqlite3* db_ = nullptr;
    QString path_;
    int batchDepth_ = 0;
    mutable int readDepth_ = 0;
    mutable bool readOpen_ = false;  // this read group began the transaction
    // Key ids by the path as the caller spelled it, kept while a read group or
    // a batch is open (one transaction: no other process changes them then):
    // a record's values are read and written one by one under the same path.
    // A key deleted or a batch rolled back empties it.
    mutable QHash<QString, qint64> keyIds_;
    // The path found last in keyIds_ and its id; gone with keyIds_.
    mutable QString lastFound_;
    mutable qint64 lastFoundId_ = -1;
    void ForgetKeys() const;
    // The path looked for last and not found, in the same transaction; a
    // key made empties it.
    mutable QString lastMissing_;
    mutable bool batchFailed_ = false;
    bool readOnly_ = false;
    // A store of the earlier layout opened for reading only (it cannot be
    // brought forward): its values are read from their rows.
    bool rowValues_ = false;
    mutable bool fullyChecked_ = false;
    // The values of the key a transaction reads or writes now: a record is
    // read once, its values written into this list one by one, and written
    // back in one row when the transaction turns to another key, reads the
    // table, deletes or ends. Only kept inside a transaction.
    struct HeldRecord {
        qint64 key = -1;
        packed_values::FoldedValues values;
        bool changed = false;
    };
    mutable HeldRecord record_;
    void DropHeld() const { record_ = HeldRecord(); }
    enum Stmt { FindKey, InsertKey, HasChild, DeleteKeyValues, DeleteKeyRow, ListChildren, ReadValues,
                WriteRecord, ListSubKeyIds, ListAllValues, StmtCount };
    sqlite3_stmt* stmt_[StmtCount] = {};
};
