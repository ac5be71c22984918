#include "platform/key_snapshot.h"

KeySnapshot::KeySnapshot(const Registry& store, const QString& path)
    : store_(store), path_(path) {
    values_ = store.Values(path);
    exists_ = !values_.isEmpty() || store.KeyExists(path);
}

KeySnapshot::KeySnapshot(const Registry& store, const QString& path, QList<RegValue> values)
    : store_(store), path_(path), values_(std::move(values)) {
    exists_ = !values_.isEmpty() || store.KeyExists(path);
}

KeySnapshot::KeySnapshot(const Registry& store, const QString& path, QList<RegValue> values, bool exists)
    : store_(store), path_(path), exists_(exists), values_(std::move(values)) {}

namespace {

// Simple case folding keeps the length, so names of another length are
// passed over at once; ASCII names compare without the toolkit's folding.
bool SameNameIgnoringCase(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (b.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x != y && (x | 0x20) != (y | 0x20)) return false;
        if (x != y && !((x | 0x20) >= u'a' && (x | 0x20) <= u'z')) return false;
    }
    return true;
}

}  // namespace

bool KeySnapshot::IsMine(const QString& path) const {
    // Mostly the very string the snapshot was made with.
    if ((path.constData() == path_.constData() && path.size() == path_.size()) || path == path_) return true;
    if (folded_.isNull()) folded_ = FoldedRegistryPath(path_);
    return FoldedRegistryPath(path) == folded_;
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
    // Not there as written: another case of it (an alarm record misses most
    // of its names when it holds few values).
    for (const RegValue& v : values_)
        if (SameNameIgnoringCase(v.name, name)) return v;
    return std::nullopt;
}
