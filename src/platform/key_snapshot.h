// The values of one registry key read at once, answering reads with the
// store's typed rules. Reading a record value by value costs one query per
// value; a record with many values (an alarm has eighteen) is read faster as
// one list. Read-only: writes and key changes fail.
#pragma once

#include "platform/registry.h"

class KeySnapshot : public Registry {
public:
    KeySnapshot(const Registry& store, const QString& path);
    // The values of `path` read already (by SubKeyValues of its parent).
    KeySnapshot(const Registry& store, const QString& path, QList<RegValue> values);
    // The same, where the caller knows whether the key exists.
    KeySnapshot(const Registry& store, const QString& path, QList<RegValue> values, bool exists);

    bool KeyExists(const QString& path) const override;
    bool CreateKey(const QString&) override { return false; }
    bool DeleteKey(const QString&) override { return false; }
    QStringList SubKeys(const QString& path) const override;
    QList<RegValue> Values(const QString& path) const override;
    std::optional<RegValue> Read(const QString& path, const QString& name) const override;
    bool Write(const QString&, const RegValue&) override { return false; }
    bool DeleteValue(const QString&, const QString&) override { return false; }
    void BeginBatch() override {}
    bool CommitBatch() override { return false; }

private:
    bool IsMine(const QString& path) const;

    const Registry& store_;
    QString path_;
    mutable QString folded_;            // the path case-folded, made when first needed
    bool exists_ = false;
    QList<RegValue> values_;            // a record holds a few dozen at most
    mutable qsizetype cursor_ = 0;      // where the next read starts looking
};
