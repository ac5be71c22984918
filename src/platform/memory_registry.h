// A settings store held in memory only, with the same rules as the file
// store: used by tests and as the last resort when no store file can be opened.
#pragma once

#include "platform/registry.h"

#include <QHash>
#include <vector>

class MemoryRegistry : public Registry {
public:
    MemoryRegistry();

    bool KeyExists(const QString& path) const override;
    bool CreateKey(const QString& path) override;
    bool DeleteKey(const QString& path) override;
    QStringList SubKeys(const QString& path) const override;
    QList<RegValue> Values(const QString& path) const override;
    std::optional<RegValue> Read(const QString& path, const QString& name) const override;
    bool Write(const QString& path, const RegValue& value) override;
    bool DeleteValue(const QString& path, const QString& name) override;
    void BeginBatch() override {}
    bool CommitBatch() override { return true; }

private:
    struct Node {
        QString name;
        int parent = -1;
        bool alive = true;
        std::vector<int> children;  // in creation order
        QList<RegValue> values;     // in first-written order
    };
    int Find(const QString& path) const;
    static int FindValue(const Node& n, const QString& name);

    std::vector<Node> nodes_;         // 0 is the root
    QHash<QString, int> byPath_;      // folded path -> node
};
