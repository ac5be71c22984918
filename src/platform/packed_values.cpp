// The packed form of a key's values: a byte for the type (0 number, 1 text,
// 2 binary), the name's length and UTF-8 bytes, then the data: a number in
// four bytes, least significant first; a text's UTF-8 or a binary's bytes
// after their length. Lengths are unsigned LEB128.
#include "platform/packed_values.h"

#include <cstring>

namespace packed_values {
namespace {

void PutLength(QByteArray& out, std::size_t n) {
    do {
        char b = static_cast<char>(n & 0x7F);
        n >>= 7;
        if (n) b = static_cast<char>(b | 0x80);
        out.append(b);
    } while (n);
}

// Appends a text in UTF-8 after its length; ASCII, which most names and
// values are, is copied without a converted copy in between.
void PutText(QByteArray& out, QStringView text) {
    const qsizetype n = text.size();
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i) ascii = text[i].unicode() < 0x80;
    if (!ascii) {
        const QByteArray utf8 = text.toUtf8();
        PutLength(out, static_cast<std::size_t>(utf8.size()));
        out.append(utf8);
        return;
    }
    PutLength(out, static_cast<std::size_t>(n));
    const qsizetype at = out.size();
    out.resize(at + n);
    char* p = out.data() + at;
    for (qsizetype i = 0; i < n; ++i) p[i] = static_cast<char>(text[i].unicode());
}

// Reads a blob front to back; every read checks that the bytes are there.
class Reader {
public:
    explicit Reader(QByteArrayView blob) : p_(blob.data()), end_(blob.data() + blob.size()) {}
    bool AtEnd() const { return p_ == end_; }
    bool Byte(unsigned char& b) {
        if (p_ == end_) return false;
        b = static_cast<unsigned char>(*p_++);
        return true;
    }
    bool Length(std::size_t& n) {
        n = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            unsigned char b = 0;
            if (!Byte(b)) return false;
            n |= static_cast<std::size_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Bytes(QByteArrayView& out) {
        std::size_t n = 0;
        if (!Length(n) || n > static_cast<std::size_t>(end_ - p_)) return false;
        out = QByteArrayView(p_, static_cast<qsizetype>(n));
        p_ += n;
        return true;
    }
    bool Number(std::uint32_t& v) {
        if (end_ - p_ < 4) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(p_);
        v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        p_ += 4;
        return true;
    }

private:
    const char* p_;
    const char* end_;
};

// One value's parts as they lie in the blob.
struct RawValue {
    unsigned char type = 0;
    QByteArrayView name, data;
    std::uint32_t number = 0;
};

bool Next(Reader& in, RawValue& v) {
    if (!in.Byte(v.type) || v.type > 2 || !in.Bytes(v.name)) return false;
    return v.type == 0 ? in.Number(v.number) : in.Bytes(v.data);
}

// True when the UTF-8 text equals `text`. A text of as many bytes as `text`
// has units can only equal it in ASCII, compared unit by unit.
bool SameAsciiText(QByteArrayView utf8, const QString& text) {
    const qsizetype n = utf8.size();
    if (n != text.size()) return false;
    const auto* a = reinterpret_cast<const unsigned char*>(utf8.data());
    const char16_t* b = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i] || a[i] >= 0x80) return false;
    return true;
}

QString Text(QByteArrayView utf8, const QString* known) {
    if (known && !known->isEmpty() && SameAsciiText(utf8, *known)) return *known;
    return QString::fromUtf8(utf8);
}

RegValue Made(const RawValue& raw, const QString* knownName, const QString* knownText) {
    RegValue v;
    v.name = Text(raw.name, knownName);
    switch (raw.type) {
    case 1:
        v.type = RegType::Sz;
        v.text = Text(raw.data, knownText);
        break;
    case 2:
        v.type = RegType::Binary;
        v.binary = raw.data.toByteArray();
        break;
    default:
        v.type = RegType::Dword;
        v.dword = raw.number;
        break;
    }
    return v;
}

bool IsAscii(QStringView s) {
    for (const QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// A UTF-8 name equal to `name` but for case.
bool SameNameUtf8(QByteArrayView utf8, const QString& name) {
    const qsizetype n = utf8.size();
    if (n == name.size()) {
        bool ascii = true;
        for (qsizetype i = 0; i < n; ++i) {
            const auto a = static_cast<unsigned char>(utf8[i]);
            const char16_t b = name[i].unicode();
            if (a >= 0x80 || b >= 0x80) {
                ascii = false;
                break;
            }
            const auto la = a >= 'A' && a <= 'Z' ? a + 32 : a;
            const auto lb = b >= u'A' && b <= u'Z' ? b + 32 : b;
            if (la != lb) return false;
        }
        if (ascii) return true;
    } else if (IsAscii(name)) {
        // An ASCII name folds to ASCII of its own length; a UTF-8 name of
        // another length that folds to it would hold a character outside
        // ASCII folding into ASCII (the Kelvin sign), rare enough to compare fully.
        bool utf8Ascii = true;
        for (const char c : utf8) utf8Ascii = utf8Ascii && static_cast<unsigned char>(c) < 0x80;
        if (utf8Ascii) return false;
    }
    return SameName(QString::fromUtf8(utf8), name);
}

}  // namespace

bool SameName(QStringView a, QStringView b) {
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            const char16_t x = a[i].unicode(), y = b[i].unicode();
            const char16_t lx = x >= u'A' && x <= u'Z' ? x + 32 : x;
            const char16_t ly = y >= u'A' && y <= u'Z' ? y + 32 : y;
            if (lx != ly) return false;
        }
        return true;
    }
    return a.toString().toCaseFolded() == b.toString().toCaseFolded();
}

QByteArray Encode(const QList<RegValue>& values) {
    QByteArray out;
    out.reserve(values.size() * 32);
    for (const RegValue& v : values) {
        switch (v.type) {
        case RegType::Dword: {
            out.append('\0');
            PutText(out, v.name);
            const char b[4] = {static_cast<char>(v.dword & 0xFF), static_cast<char>(v.dword >> 8 & 0xFF),
                               static_cast<char>(v.dword >> 16 & 0xFF), static_cast<char>(v.dword >> 24 & 0xFF)};
            out.append(b, 4);
            break;
        }
        case RegType::Sz:
            out.append('\1');
            PutText(out, v.name);
            PutText(out, v.text);
            break;
        case RegType::Binary:
            out.append('\2');
            PutText(out, v.name);
            PutLength(out, static_cast<std::size_t>(v.binary.size()));
            out.append(v.binary);
            break;
        }
    }
    return out;
}

QList<RegValue> Decode(QByteArrayView blob, QList<QString>* names, QList<QString>* texts) {
    QList<RegValue> values;
    if (names) values.reserve(names->size());
    Reader in(blob);
    RawValue raw;
    for (qsizetype at = 0; !in.AtEnd() && Next(in, raw); ++at) {
        const bool seen = names && texts && at < names->size() && at < texts->size();
        values.append(Made(raw, seen ? &(*names)[at] : nullptr, seen ? &(*texts)[at] : nullptr));
        if (!names || !texts) continue;
        // What was not shared is what the next record is compared with.
        const RegValue& v = values.constLast();
        if (!seen) {
            names->append(v.name);
            texts->append(v.text);
        } else {
            if (v.name.constData() != (*names)[at].constData()) (*names)[at] = v.name;
            if (v.type == RegType::Sz && v.text.constData() != (*texts)[at].constData()) (*texts)[at] = v.text;
        }
    }
    return values;
}

std::optional<RegValue> Find(QByteArrayView blob, const QString& name) {
    Reader in(blob);
    RawValue raw;
    while (!in.AtEnd() && Next(in, raw))
        if (SameNameUtf8(raw.name, name)) return Made(raw, nullptr, nullptr);
    return std::nullopt;
}

qsizetype IndexOf(const QList<RegValue>& values, const QString& name) {
    for (qsizetype i = 0; i < values.size(); ++i)
        if (SameName(values[i].name, name)) return i;
    return -1;
}

void Put(QList<RegValue>& values, const RegValue& value) {
    const qsizetype at = IndexOf(values, value.name);
    if (at < 0) {
        RegValue v;
        v.name = value.name;
        values.append(v);
    }
    RegValue& v = values[at < 0 ? values.size() - 1 : at];
    v.type = value.type;
    v.dword = value.type == RegType::Dword ? value.dword : 0;
    v.text = value.type == RegType::Sz ? value.text : QString();
    v.binary = value.type == RegType::Binary ? value.binary : QByteArray();
}

}  // namespace packed_values
