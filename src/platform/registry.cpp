// The typed read and write helpers shared by every store, with the read rules
// of the platform registry the stored layout was made for.
#include "platform/registry.h"

#include <algorithm>

QStringList SplitRegistryPath(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts);
}

QString FoldedRegistryPath(const QString& path) {
    // Mostly an ASCII path without empty parts: its folding is the lower
    // case, made in one copy rather than a list of parts joined again.
    const qsizetype n = path.size();
    QString folded(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    bool plain = n > 0 && path.front() != u'\\' && path.back() != u'\\';
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = path[i].unicode();
        if (c >= 0x80 || (c == u'\\' && path[i - 1] == u'\\')) plain = false;
        else out[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    }
    if (plain) return folded;
    return SplitRegistryPath(path).join(u'\\').toCaseFolded();
}

QHash<QString, QList<RegValue>> Registry::SubKeyValues(const QString& path) const {
    QHash<QString, QList<RegValue>> all;
    for (const QString& name : SubKeys(path)) {
        QList<RegValue> values = Values(path + u'\\' + name);
        if (!values.isEmpty()) all.insert(name.toCaseFolded(), std::move(values));
    }
    return all;
}

bool Registry::WriteValues(const QString& path, const QList<RegValue>& values) {
    bool ok = KeyExists(path);
    for (const RegValue& v : values) ok = Write(path, v) && ok;
    return ok;
}

bool DwordOf(const RegValue& v, std::uint32_t& out) {
    if (v.type == RegType::Dword) {
        out = v.dword;
        return true;
    }
    // A read into a 4-byte buffer takes any value of exactly four bytes.
    if (v.type == RegType::Binary && v.binary.size() == 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(v.binary.constData());
        out = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
        return true;
    }
    return false;
}

bool CutTextOf(const RegValue& v, int maxChars, QString& out) {
    if (v.type != RegType::Sz) return false;
    // Ended at a terminator it may carry (texts imported from elsewhere do);
    // a text that needs no cut is shared rather than copied.
    qsizetype n = v.text.indexOf(QChar(u'\0'));
    if (n < 0) n = v.text.size();
    if (maxChars >= 0) n = std::min<qsizetype>(n, maxChars);
    out = n == v.text.size() ? v.text : v.text.left(n);
    return true;
}

bool Registry::ReadDword(const QString& path, const QString& name, std::uint32_t& out) const {
    const std::optional<RegValue> v = Read(path, name);
    return v && DwordOf(*v, out);
}

namespace {
// A stored text, ended at a terminator it may carry; nothing when the value
// is missing or not a text.
std::optional<QString> TerminatedText(const Registry& r, const QString& path, const QString& name) {
    const std::optional<RegValue> v = r.Read(path, name);
    QString text;
    if (!v || !CutTextOf(*v, -1, text)) return std::nullopt;
    return text;
}
}  // namespace

bool Registry::ReadCutString(const QString& path, const QString& name, int maxChars, QString& out) const {
    const std::optional<RegValue> v = Read(path, name);
    return v && CutTextOf(*v, maxChars, out);
}

bool Registry::ReadString(const QString& path, const QString& name, int capacity, QString& out) const {
    if (capacity <= 0) return false;
    const std::optional<QString> text = TerminatedText(*this, path, name);
    if (!text || text->size() > capacity - 1) return false;
    out = *text;
    return true;
}

bool Registry::WriteDword(const QString& path, const QString& name, std::uint32_t value) {
    RegValue v;
    v.name = name;
    v.type = RegType::Dword;
    v.dword = value;
    return Write(path, v);
}

bool Registry::WriteString(const QString& path, const QString& name, const QString& text) {
    RegValue v;
    v.name = name;
    v.type = RegType::Sz;
    v.text = text;
    return Write(path, v);
}

bool Registry::WriteBinary(const QString& path, const QString& name, const QByteArray& bytes) {
    RegValue v;
    v.name = name;
    v.type = RegType::Binary;
    v.binary = bytes;
    return Write(path, v);
}
