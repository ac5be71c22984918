// The in-memory settings store.
#include "platform/memory_registry.h"

// The root sits at index 0 under the empty path, so an empty path finds it and CreateKey can start
// its walk there.
MemoryRegistry::MemoryRegistry() {
    nodes_.push_back(Node{});
    byPath_.insert(QString(), 0);
}

std::unique_ptr<Registry> MakeMemoryRegistry() { return std::make_unique<MemoryRegistry>(); }

// Folding also drops empty parts, so "\A\\B" and "a\b" reach the same node; -1 means no such key.
int MemoryRegistry::Find(const QString& path) const { return byPath_.value(FoldedRegistryPath(path), -1); }

int MemoryRegistry::FindValue(const Node& n, const QString& name) {
    for (int i = 0; i < n.values.size(); ++i)
        if (n.values[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool MemoryRegistry::KeyExists(const QString& path) const { return Find(path) >= 0; }

// Walks down from the root and makes every missing level: with only "A" present, "a\B\C" reuses
// "A" in its first spelling and adds "B" and "C". An empty path makes nothing and succeeds.
bool MemoryRegistry::CreateKey(const QString& path) {
    const QStringList names = SplitRegistryPath(path);
    int node = 0;
    QString folded;
    for (const QString& name : names) {
        if (!folded.isEmpty()) folded += u'\\';
        folded += name.toCaseFolded();
        int next = byPath_.value(folded, -1);
        if (next < 0) {
            next = static_cast<int>(nodes_.size());
            nodes_.push_back(Node{name, node, true, {}, {}});
            // The push above may move the nodes, so the parent is reached by index, not by a
            // reference kept across it.
            nodes_[node].children.push_back(next);
            byPath_.insert(folded, next);
        }
        node = next;
    }
    return true;
}

bool MemoryRegistry::DeleteKey(const QString& path) {
    const int node = Find(path);
    // Refuses a missing key (-1), the root (0) and a key that still has subkeys.
    if (node <= 0 || !nodes_[node].children.empty()) return false;
    Node& n = nodes_[node];
    std::erase(nodes_[n.parent].children, node);
    // The emptied node keeps its slot, since erasing it would shift the indexes held in byPath_,
    // parent and children. Creating the key again appends a new node.
    n.alive = false;
    n.values.clear();
    byPath_.remove(FoldedRegistryPath(path));
    return true;
}

QStringList MemoryRegistry::SubKeys(const QString& path) const {
    QStringList names;
    const int node = Find(path);
    if (node < 0) return names;
    for (int c : nodes_[node].children) names << nodes_[c].name;
    return names;
}

QList<RegValue> MemoryRegistry::Values(const QString& path) const {
    const int node = Find(path);
    return node < 0 ? QList<RegValue>() : nodes_[node].values;
}

std::optional<RegValue> MemoryRegistry::Read(const QString& path, const QString& name) const {
    const int node = Find(path);
    if (node < 0) return std::nullopt;
    const int i = FindValue(nodes_[node], name);
    if (i < 0) return std::nullopt;
    return nodes_[node].values[i];
}

bool MemoryRegistry::Write(const QString& path, const RegValue& value) {
    const int node = Find(path);
    if (node < 0) return false;
    Node& n = nodes_[node];
    const int i = FindValue(n, value.name);
    if (i < 0) {
        n.values.append(value);
    } else {
        // An overwrite keeps the value's place and first spelling: writing "COLOR" over "Color"
        // changes the data but leaves the name "Color".
        const QString keptName = n.values[i].name;
        n.values[i] = value;
        n.values[i].name = keptName;
    }
    return true;
}

bool MemoryRegistry::DeleteValue(const QString& path, const QString& name) {
    const int node = Find(path);
    if (node < 0) return false;
    const int i = FindValue(nodes_[node], name);
    if (i < 0) return false;
    nodes_[node].values.removeAt(i);
    return true;
}
