// The packed form of a key's values: a byte for the type (0 number, 1 text,
// 2 binary), the name's length and UTF-8 bytes, then the data: a number in
// four bytes, least significant first; a text's UTF-8 or a binary's bytes
// after their length. Lengths are unsigned LEB128.
#include "platform/packed_values.h"

#include <QVarLengthArray>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

namespace packed_values {
namespace {

// Writes a length at `p`; returns the end.
char* PutLength(char* p, std::size_t n) {
    do {
        char b = static_cast<char>(n & 0x7F);
        n >>= 7;
        if (n) b = static_cast<char>(b | 0x80);
        *p++ = b;
    } while (n);
    return p;
}

// The UTF-8 length of a text without surrogates, or -1 when it has one
// (those are left to the toolkit's conversion, which pairs or replaces them).
qsizetype Utf8LengthWithoutSurrogates(const char16_t* in, qsizetype n) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) bytes += 1;
        else if (c < 0x800) bytes += 2;
        else if (c >= 0xD800 && c <= 0xDFFF) return -1;
        else bytes += 3;
    }
    return bytes;
}

// Copies units below 0x80 from `in` to `out` as bytes, from `i` on, while
// they are; returns where it stopped.
qsizetype CopyAscii(char* out, const char16_t* in, qsizetype i, qsizetype n) {
#if defined(__SSE2__)
    // Eight units at a time: packed to bytes once none has a bit above 0x7F.
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(w, high), zero)) != 0xFFFF) break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w, w));
    }
#endif
    // Four units at a time: the low bytes of the four lanes gathered into one word.
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, in + i, sizeof w);
        if (w & 0xFF80FF80FF80FF80ull) break;
        std::uint64_t t = (w | w >> 8) & 0x0000FFFF0000FFFFull;
        const std::uint32_t bytes = static_cast<std::uint32_t>(t | t >> 16);
        std::memcpy(out + i, &bytes, sizeof bytes);
    }
    for (; i < n && in[i] < 0x80; ++i) out[i] = static_cast<char>(in[i]);
    return i;
}

// Writes a text in UTF-8 after its length at `p`, which has room for three
// bytes a unit and the length; returns the end. Most names and values are
// ASCII, copied as they are; other texts are encoded in place, without a
// converted copy in between.
char* PutText(char* p, QStringView text) {
    const qsizetype n = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.data());
    char* start = PutLength(p, static_cast<std::size_t>(n));
    qsizetype i = 0;
    if (start - p == 1) {  // lengths below 128 take one byte, in either form
        i = CopyAscii(start, in, 0, n);
        if (i == n) return start + n;
    }
    const qsizetype bytes = Utf8LengthWithoutSurrogates(in, n);
    if (bytes < 0) {
        const QByteArray utf8 = text.toUtf8();
        char* data = PutLength(p, static_cast<std::size_t>(utf8.size()));
        std::memcpy(data, utf8.constData(), static_cast<std::size_t>(utf8.size()));
        return data + utf8.size();
    }
    char* data = PutLength(p, static_cast<std::size_t>(bytes));
    // The ASCII run copied before, if the length took as many bytes then.
    if (data != start) i = 0;
    unsigned char* out = reinterpret_cast<unsigned char*>(data + i);
    for (; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            *out++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | c >> 6);
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xE0 | c >> 12);
            *out++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    return reinterpret_cast<char*>(out);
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

// True when a UTF-8 name folds to `folded` (a name case-folded already).
bool FoldsTo(QByteArrayView utf8, const QString& folded) {
    const qsizetype n = utf8.size();
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(utf8[i]) < 0x80;
    if (!ascii) return FoldedName(QString::fromUtf8(utf8)) == folded;
    // An ASCII name folds to ASCII of its own length.
    if (n != folded.size()) return false;
    const char16_t* f = reinterpret_cast<const char16_t*>(folded.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != f[i]) return false;
    }
    return true;
}

}  // namespace

QString FoldedName(const QString& name) {
    const qsizetype n = name.size();
    QString out(n, Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(name.constData());
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c >= 0x80) return name.toCaseFolded();
        p[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    }
    return out;
}

QByteArray Encode(const QList<RegValue>& values) {
    // Room for the longest form of each value, cut to what was written.
    std::size_t room = 0;
    for (const RegValue& v : values)
        room += 1 + 10 + 3 * static_cast<std::size_t>(v.name.size()) + 10 +
                (v.type == RegType::Sz       ? 3 * static_cast<std::size_t>(v.text.size())
                 : v.type == RegType::Binary ? static_cast<std::size_t>(v.binary.size())
                                             : 4);
    QByteArray out(static_cast<qsizetype>(room), Qt::Uninitialized);
    char* p = out.data();
    for (const RegValue& v : values) {
        switch (v.type) {
        case RegType::Dword:
            *p++ = '\0';
            p = PutText(p, v.name);
            *p++ = static_cast<char>(v.dword & 0xFF);
            *p++ = static_cast<char>(v.dword >> 8 & 0xFF);
            *p++ = static_cast<char>(v.dword >> 16 & 0xFF);
            *p++ = static_cast<char>(v.dword >> 24 & 0xFF);
            break;
        case RegType::Sz:
            *p++ = '\1';
            p = PutText(p, v.name);
            p = PutText(p, v.text);
            break;
        case RegType::Binary:
            *p++ = '\2';
            p = PutText(p, v.name);
            p = PutLength(p, static_cast<std::size_t>(v.binary.size()));
            if (!v.binary.isEmpty()) std::memcpy(p, v.binary.constData(), static_cast<std::size_t>(v.binary.size()));
            p += v.binary.size();
            break;
        }
    }
    out.truncate(p - out.constData());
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
    const QString folded = FoldedName(name);
    Reader in(blob);
    RawValue raw;
    while (!in.AtEnd() && Next(in, raw))
        if (FoldsTo(raw.name, folded)) return Made(raw, nullptr, nullptr);
    return std::nullopt;
}

void FoldedValues::Fold() const {
    if (folded_.size() == values.size()) return;
    folded_.reserve(values.size());
    for (qsizetype i = folded_.size(); i < values.size(); ++i) folded_.append(FoldedName(values[i].name));
}

qsizetype FoldedValues::IndexOfName(const QString& name) const {
    Fold();
    const qsizetype n = name.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(name.constData());
    for (qsizetype i = 0; i < n; ++i)
        if (in[i] >= 0x80) return folded_.indexOf(FoldedName(name));
    // An ASCII name, compared with each folded name as it is lowered.
    for (qsizetype at = 0; at < folded_.size(); ++at) {
        const QString& f = folded_[at];
        if (f.size() != n) continue;
        const char16_t* fp = reinterpret_cast<const char16_t*>(f.constData());
        qsizetype i = 0;
        while (i < n && fp[i] == (in[i] >= u'A' && in[i] <= u'Z' ? in[i] + (u'a' - u'A') : in[i])) ++i;
        if (i == n) return at;
    }
    return -1;
}

namespace {

// The value with only its type's data.
void SetData(RegValue& v, const RegValue& from) {
    v.type = from.type;
    v.dword = from.type == RegType::Dword ? from.dword : 0;
    v.text = from.type == RegType::Sz ? from.text : QString();
    v.binary = from.type == RegType::Binary ? from.binary : QByteArray();
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

// True when two ASCII names of one length are the same but for case.
bool SameAsciiName(const QString& a, const QString& b) {
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = 0; i < a.size(); ++i)
        if (x[i] != y[i] && Lower(x[i]) != Lower(y[i])) return false;
    return true;
}

// True when no two of the names are the same but for case. ASCII names are
// told apart by their length and lowered ends (a mark) before any closer
// look, the marks kept in a small open hash; names outside ASCII are
// compared folded with every other.
bool DistinctNames(const QList<RegValue>& values) {
    const qsizetype n = values.size();
    constexpr int kSlots = 128;  // more than twice the names a record given at once holds
    std::uint32_t slot[kSlots] = {};
    qsizetype slotOf[kSlots];
    QVarLengthArray<qsizetype, 8> others;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& name = values[i].name;
        const char16_t* u = reinterpret_cast<const char16_t*>(name.constData());
        const qsizetype size = name.size();
        char16_t bits = 0;
        for (qsizetype k = 0; k < size; ++k) bits |= u[k];
        if (bits >= 0x80 || size >= 0x10000) {
            others.append(i);
            continue;
        }
        const std::uint32_t mark =
            size == 0 ? 1u : static_cast<std::uint32_t>(size) << 16 | Lower(u[0]) << 8 | Lower(u[size - 1]);
        for (std::uint32_t h = (mark * 2654435761u) >> 25;; h = (h + 1) % kSlots) {
            if (slot[h] == 0) {
                slot[h] = mark;
                slotOf[h] = i;
                break;
            }
            if (slot[h] == mark && SameAsciiName(values[slotOf[h]].name, name)) return false;
        }
    }
    for (const qsizetype i : others) {
        const QString folded = FoldedName(values[i].name);
        for (qsizetype j = 0; j < n; ++j)
            if (j != i && FoldedName(values[j].name) == folded) return false;
    }
    return true;
}

// DistinctNames, remembering the last list found distinct: the records of a
// table are written with the very same name strings, in the same order, and
// strings that share their text with those of that list are those names.
bool KnownDistinct(const QList<RegValue>& values) {
    thread_local QList<QString> distinct;
    bool same = distinct.size() == values.size();
    for (qsizetype i = 0; same && i < values.size(); ++i)
        same = values[i].name.constData() == distinct[i].constData() && values[i].name.size() == distinct[i].size();
    if (same) return true;
    if (!DistinctNames(values)) return false;
    distinct.clear();
    for (const RegValue& v : values) distinct.append(v.name);
    return true;
}

}  // namespace

void FoldedValues::Put(const RegValue& value) {
    qsizetype at = IndexOfName(value.name);
    if (at < 0) {
        // Records are written value by value: room for a record's worth at once.
        if (values.capacity() == 0) {
            values.reserve(24);
            folded_.reserve(24);
        }
        at = values.size();
        values.emplaceBack();
        values.back().name = value.name;
        folded_.append(FoldedName(value.name));
    }
    SetData(values[at], value);
}

void FoldedValues::PutAll(const QList<RegValue>& from) {
    if (!values.isEmpty() || from.size() > 48 || !KnownDistinct(from)) {
        for (const RegValue& v : from) Put(v);
        return;
    }
    // The list is shared as it stands; a value carrying data of another
    // type than its own has it dropped, as a write of its own would.
    values = from;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const RegValue& v = std::as_const(values)[i];
        const bool clean = (v.type == RegType::Dword || v.dword == 0) && (v.type == RegType::Sz || v.text.isNull()) &&
                           (v.type == RegType::Binary || v.binary.isNull());
        if (!clean) SetData(values[i], RegValue(v));
    }
    folded_.clear();
}

bool FoldedValues::Remove(const QString& name) {
    const qsizetype at = IndexOfName(name);
    if (at < 0) return false;
    values.removeAt(at);
    folded_.removeAt(at);
    return true;
}

}  // namespace packed_values
