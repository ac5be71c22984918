// The settings store on disk: one SQLite file in the profile folder holding
// the key tree and its typed values. Every batch is one transaction written
// with full synchronisation, so a crash or power loss at any moment leaves
// either the old or the new values.
#pragma once

#include "platform/registry.h"

#include <QHash>

#include <string>
#include <vector>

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

    const QString& FilePath() const { return path_; }

private:
    SqliteRegistry() = default;
    bool Prepare();
    // Id of the key at a path, or -1.
    qint64 Find(const QString& path) const;
    bool Exec(const char* sql) const;
    // True when a batch is open but can no longer be kept whole: a write of
    // it failed, or the store ended its transaction on an error (a full
    // disk). Nothing more is written then, not even outside a transaction.
    bool BatchBroken();
    // The number a pragma gives; SQLite's result code.
    int PragmaNumber(const char* sql, qint64& out) const;
    // sqlite3_step of a read, which checks the whole file the first time a
    // read meets damage.
    int Step(sqlite3_stmt* s) const;
    // Writes the values a batch holds back (see pending_) in one statement
    // per run of rows; a failure breaks the batch. Every read and delete
    // calls it first, so that they see what was written before them.
    bool Flush() const;
    // The insert of `rows` values at once, made when first needed.
    sqlite3_stmt* InsertRows(int rows) const;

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
    mutable bool fullyChecked_ = false;
    // The values written inside a batch, held back and written a run at a
    // time: one statement for all the values of a record costs much less
    // than one for each. Their texts lie in pendingBytes_ (the folded name,
    // the name and the data one after the other), bound from there.
    struct PendingValue {
        qint64 key = 0;
        int type = 0;
        qint64 number = 0;  // a number's value
        std::size_t at = 0;  // where its texts start in pendingBytes_
        int lnameSize = 0, nameSize = 0, dataSize = 0;
    };
    static constexpr int kMaxPendingRows = 32;
    mutable std::vector<PendingValue> pending_;
    mutable std::string pendingBytes_;
    mutable sqlite3_stmt* insertRows_[kMaxPendingRows + 1] = {};
    enum Stmt { FindKey, InsertKey, HasChild, DeleteKeyValues, DeleteKeyRow, ListChildren, ListValues,
                ReadValue, WriteValue, DeleteOneValue, ListSubKeyIds, ListAllValues, StmtCount };
    sqlite3_stmt* stmt_[StmtCount] = {};
};
