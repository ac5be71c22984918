// The typed read and write helpers shared by every store, with the read rules
// of the platform registry the stored layout was made for.
#include "platform/registry.h"

QStringList SplitRegistryPath(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts);
}

QString FoldedRegistryPath(const QString& path) {
    return SplitRegistryPath(path).join(u'\\').toCaseFolded();
}

bool Registry::ReadDword(const QString& path, const QString& name, std::uint32_t& out) const {
    const std::optional<RegValue> v = Read(path, name);
    if (!v) return false;
    if (v->type == RegType::Dword) {
        out = v->dword;
        return true;
    }
    // A read into a 4-byte buffer takes any value of exactly four bytes.
    if (v->type == RegType::Binary && v->binary.size() == 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(v->binary.constData());
        out = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
        return true;
    }
    return false;
}

bool Registry::ReadCutString(const QString& path, const QString& name, int maxChars, QString& out) const {
    const std::optional<RegValue> v = Read(path, name);
    if (!v || v->type != RegType::Sz) return false;
    QString text = v->text;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0) text.truncate(nul);
    out = text.left(maxChars);
    return true;
}

bool Registry::ReadString(const QString& path, const QString& name, int capacity, QString& out) const {
    const std::optional<RegValue> v = Read(path, name);
    if (!v || v->type != RegType::Sz || capacity <= 0) return false;
    // Texts imported from elsewhere may carry their terminator; the text ends there.
    QString text = v->text;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0) text.truncate(nul);
    if (text.size() > capacity - 1) return false;
    out = text;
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
