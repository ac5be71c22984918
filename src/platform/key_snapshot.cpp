#include "platform/key_snapshot.h"

KeySnapshot::KeySnapshot(const Registry& store, const QString& path)
    : store_(store), path_(path), folded_(FoldedRegistryPath(path)) {
    values_ = store.Values(path);
    exists_ = !values_.isEmpty() || store.KeyExists(path);
}

KeySnapshot::KeySnapshot(const Registry& store, const QString& path, QList<RegValue> values)
    : store_(store), path_(path), folded_(FoldedRegistryPath(path)), values_(std::move(values)) {
    exists_ = !values_.isEmpty() || store.KeyExists(path);
}

bool KeySnapshot::IsMine(const QString& path) const {
    return path == path_ || FoldedRegistryPath(path) == folded_;
}

bool KeySnapshot::KeyExists(const QString& path) const {
    return IsMine(path) ? exists_ : store_.KeyExists(path);
}

QStringList KeySnapshot::SubKeys(const QString& path) const { return store_.SubKeys(path); }

QList<RegValue> KeySnapshot::Values(const QString& path) const {
    return IsMine(path) ? values_ : store_.Values(path);
}

std::optional<RegValue> KeySnapshot::Read(const QString& path, const QString& name) const {
    if (!IsMine(path)) return store_.Read(path, name);
    // A record is mostly read in the order it was written, with the names it
    // was written with: the search starts after the value found last and
    // looks for the exact name first.
    const qsizetype n = values_.size();
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = (cursor_ + k) % n;
        if (values_[i].name == name) {
            cursor_ = i + 1;
            return values_[i];
        }
    }
    for (const RegValue& v : values_)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}
