// Registry-file export and import.
#include "store/registry_file.h"

#include <QStringDecoder>
#include <functional>
#include <vector>

namespace {

// Turns a registry subtree into registry-file text and applies such text back to a registry.
// Export walks the keys recursively, parent before children, and writes each value in the form its
// type and content need. Import works in two stages: it decodes and parses the whole file into a
// list of operations, and only if no line was in error does it carry them out, in file order and
// in one batch. Keys outside the allowed root are not errors; they are listed as refused and their
// values are dropped. Both header lines are accepted on import, while export writes version 5.
const QString kVersion5 = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kVersion4 = QStringLiteral("REGEDIT4");

QString Quoted(const QString& s) {
    QString r = s;
    // Backslashes must be doubled first. The other way round, the backslash placed before a quote
    // would itself be doubled, and a"b would come out as a\\"b, where the quote ends the text
    // early.
    r.replace(u'\\', QStringLiteral("\\\\"));
    r.replace(u'"', QStringLiteral("\\\""));
    return u'"' + r + u'"';
}

// A line break inside a quoted text would split the value over two lines, so such texts are
// written in hexadecimal form instead.
bool HasControl(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

// "hex:01,02,..." wrapped as the registry editor does, with "\" at the end
// of a continued line.
QString HexForm(const QString& prefix, const QByteArray& bytes) {
    QString out = prefix;
    // The prefix with the value name counts towards the width, so a long name shortens the first
    // line.
    int column = static_cast<int>(out.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QString byte = QStringLiteral("%1").arg(static_cast<unsigned char>(bytes[i]), 2, 16, QChar(u'0'));
        out += byte;
        column += 2;
        if (i + 1 < bytes.size()) {
            out += u',';
            ++column;
            // With the 8-character prefix "a"=hex: the column is 8+3n after n bytes, so the first
            // break comes after 23 bytes, at column 77. Continued lines start at column 2 and
            // break after 25. The last byte gets neither comma nor break, so the text never ends
            // in an open continuation.
            if (column > 76) {
                out += QStringLiteral("\\\n  ");
                column = 2;
            }
        }
    }
    return out;
}

QByteArray Utf16Bytes(const QString& s, bool terminate) {
    QByteArray b;
    b.reserve((s.size() + 1) * 2);
    for (QChar c : s) {
        // Low byte first, as the registry stores text: "A" becomes 41 00.
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    // The explicit length is needed; as a plain C string the literal would count as empty and add
    // nothing.
    if (terminate) b.append("\0\0", 2);
    return b;
}

QString ValueLine(const RegValue& v) {
    // An empty name is the key's default value, written as an unquoted @; the importer maps @ back
    // to an empty name.
    const QString name = v.name.isEmpty() ? QStringLiteral("@") : Quoted(v.name);
    switch (v.type) {
    // Padded to eight digits: 10 is written as dword:0000000a.
    case RegType::Dword: return name + QStringLiteral("=dword:%1").arg(v.dword, 8, 16, QChar(u'0'));
    case RegType::Sz:
        if (HasControl(v.text)) return HexForm(name + QStringLiteral("=hex(1):"), Utf16Bytes(v.text, true));
        return name + u'=' + Quoted(v.text);
    case RegType::Binary: return HexForm(name + QStringLiteral("=hex:"), v.binary);
    }
    return QString();
}

void ExportKey(const Registry& r, const QString& path, QString& out) {
    // A key without values still gets its line, so it is created again on import.
    out += QStringLiteral("\n[") + kRegistryRoot + u'\\' + SplitRegistryPath(path).join(u'\\') + QStringLiteral("]\n");
    for (const RegValue& v : r.Values(path)) out += ValueLine(v) + u'\n';
    for (const QString& sub : r.SubKeys(path)) ExportKey(r, path + u'\\' + sub, out);
}

// UTF-16 may hold a half of a surrogate pair alone, which no export (in
// UTF-8) can carry: it is read as U+FFFD, as invalid UTF-8 is.
QString WithoutLoneSurrogates(QString s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Steps over the low half of a valid pair, which would otherwise be taken for a lone one
        // on the next round and replaced.
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        else if (s[i].isSurrogate()) s[i] = QChar::ReplacementCharacter;
    }
    return s;
}

QString DecodeFile(const QByteArray& bytes) {
    // The byte order mark alone decides the encoding. Without one the bytes are taken as UTF-8,
    // whichever header line follows.
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        return WithoutLoneSurrogates(d.decode(QByteArrayView(bytes).sliced(2)));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    return QString::fromUtf8(bytes);
}

// One change the file asks for.
struct Operation {
    enum Kind { CreateKey, DeleteTree, SetValue, DeleteValue } kind;
    QString path;
    // SetValue uses all of it, DeleteValue only its name, and the two key operations leave it
    // empty.
    RegValue value;
};

// Parses a quoted text starting at `pos` (on the opening quote); on success
// `pos` is just past the closing quote.
bool ParseQuoted(const QString& line, qsizetype& pos, QString& out) {
    // On failure pos is unchanged, but out may already hold part of the text.
    if (pos >= line.size() || line[pos] != u'"') return false;
    out.clear();
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\' && i + 1 < line.size()) {
            // A backslash makes the next character literal, whatever it is, which undoes Quoted.
            // For "a\"b"= the result is a"b and pos ends at 6, on the equals sign.
            out += line[++i];
            continue;
        }
        if (c == u'"') {
            pos = i + 1;
            return true;
        }
        out += c;
    }
    return false;
}

bool ParseHexBytes(const QString& text, QByteArray& out) {
    out.clear();
    const QString compact = QString(text).remove(u' ').remove(u'\t');
    // No bytes at all is valid and gives an empty value. An empty part between or after commas is
    // not: "01," fails because its second part is no number.
    if (compact.isEmpty()) return true;
    for (const QString& part : compact.split(u',')) {
        bool ok = false;
        const uint b = part.toUInt(&ok, 16);
        // A single digit is accepted, so "a" reads as 0A; three or more are refused even when the
        // value would fit, as in "001".
        if (!ok || part.size() > 2 || b > 0xFF) return false;
        out.append(static_cast<char>(b));
    }
    return true;
}

QString FromUtf16Bytes(const QByteArray& b) {
    QString s;
    // The bytes are made unsigned before they are combined, since a negative char would spread its
    // sign over the high half. An odd last byte is ignored.
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        s += QChar(static_cast<char16_t>(static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8));
    // Cuts at the first NUL, so 41 00 42 00 00 00 gives "AB" and the terminator that Utf16Bytes
    // adds is dropped.
    const qsizetype nul = s.indexOf(QChar(u'\0'));
    if (nul >= 0) s.truncate(nul);
    return WithoutLoneSurrogates(s);
}

// The value part after "=": a text, dword:, hex:, hex(n): or "-".
bool ParseData(const QString& data, bool& remove, RegValue& v, QString& why) {
    remove = false;
    if (data == QLatin1String("-")) {
        remove = true;
        return true;
    }
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        // Anything but blanks after the closing quote makes the line an error.
        if (!ParseQuoted(data, pos, v.text) || !data.mid(pos).trimmed().isEmpty()) {
            why = QStringLiteral("a text value must be one quoted text");
            return false;
        }
        // A text ends at a NUL, as in the hexadecimal form (and as it is read).
        if (const qsizetype nul = v.text.indexOf(QChar(u'\0')); nul >= 0) v.text.truncate(nul);
        v.type = RegType::Sz;
        return true;
    }
    const QString lower = data.toLower();
    if (lower.startsWith(QLatin1String("dword:"))) {
        const QString hex = data.mid(6).trimmed();
        bool ok = false;
        const uint n = hex.toUInt(&ok, 16);
        // The length check also turns away longer numbers that are only padded with zeros.
        if (!ok || hex.size() > 8) {
            why = QStringLiteral("dword: wants up to eight hexadecimal digits");
            return false;
        }
        v.type = RegType::Dword;
        v.dword = n;
        return true;
    }
    // Type numbers are those of the registry: 1 text, 2 expandable text, 3 binary, 4 a 32-bit
    // number. Plain "hex:" is short for type 3.
    int type = 3;
    qsizetype colon = -1;
    if (lower.startsWith(QLatin1String("hex:"))) {
        colon = 3;
    } else if (lower.startsWith(QLatin1String("hex("))) {
        const qsizetype close = lower.indexOf(QLatin1String("):"));
        bool ok = false;
        // For "hex(2):" the closing bracket is at 5, the digits are the one character from 4, and
        // the colon is at 6. "hex():" and a missing "):" both leave ok false and end in the error
        // below.
        type = close > 4 ? lower.mid(4, close - 4).toInt(&ok, 16) : -1;
        if (!ok) {
            why = QStringLiteral("hex(n): needs a type number");
            return false;
        }
        colon = close + 1;
    } else {
        why = QStringLiteral("unknown value form");
        return false;
    }
    QByteArray bytes;
    if (!ParseHexBytes(data.mid(colon + 1), bytes)) {
        why = QStringLiteral("hex data must be two-digit hexadecimal bytes separated by commas");
        return false;
    }
    switch (type) {
    case 3: v.type = RegType::Binary; v.binary = bytes; return true;
    case 1:
    case 2:  // a text with references to expand: kept as a plain text
        v.type = RegType::Sz;
        v.text = FromUtf16Bytes(bytes);
        return true;
    case 4:
        if (bytes.size() != 4) {
            why = QStringLiteral("hex(4): holds exactly four bytes");
            return false;
        }
        v.type = RegType::Dword;
        // Least significant byte first: 0a,00,00,00 is 10. Each byte is widened to 32 bits
        // unsigned before the shift, so a top byte of 80 or more does not overflow a signed int.
        v.dword = std::uint32_t(static_cast<unsigned char>(bytes[0])) | std::uint32_t(static_cast<unsigned char>(bytes[1])) << 8 |
                  std::uint32_t(static_cast<unsigned char>(bytes[2])) << 16 |
                  std::uint32_t(static_cast<unsigned char>(bytes[3])) << 24;
        return true;
    default:
        // Like every error this stops the whole import, so one value of another type keeps the
        // rest of the file from being applied.
        why = QStringLiteral("value type hex(%1) is not used by this program").arg(type, 0, 16);
        return false;
    }
}

bool IsBelow(const QString& foldedPath, const QString& foldedRoot) {
    // Both paths must already be folded. The added backslash keeps a sibling out: with the root
    // "clock", "clock\a" is below it and "clock2" is not.
    return foldedPath == foldedRoot || foldedPath.startsWith(foldedRoot + u'\\');
}

void DeleteTree(Registry& r, const QString& path) {
    // Goes down to the deepest subkeys first, so a key is deleted only after everything beneath
    // it.
    for (const QString& sub : r.SubKeys(path)) DeleteTree(r, path + u'\\' + sub);
    r.DeleteKey(path);
}

}  // namespace

QString ExportRegistryText(const Registry& registry, const QString& path) {
    QString out = kVersion5 + u'\n';
    // Named so that it lasts until the function returns and covers the existence check and the
    // whole walk.
    const RegistryReadScope scope(registry);
    // A missing key is not an error; the text then consists of the header line alone.
    if (registry.KeyExists(path)) ExportKey(registry, path, out);
    return out;
}

// The registry is not touched until every line has been parsed. On return, errors says why nothing
// was applied or that writing failed, and refused lists key lines outside the allowed root, which
// may be present even when ok is true.
RegistryImportResult ImportRegistryText(const QByteArray& bytes, Registry& registry, const QString& allowedRoot) {
    RegistryImportResult result;
    const QStringList raw = DecodeFile(bytes).split(u'\n');

    std::vector<Operation> ops;
    bool sawVersion = false;
    bool inKey = false;      // a key line has been seen
    bool keyAllowed = false; // the current key may be written
    QString currentPath;
    const QString foldedRoot = FoldedRegistryPath(allowedRoot);
    const QString rootPrefix = kRegistryRoot + u'\\';
    constexpr int kMaxErrorLines = 100;
    int moreErrors = 0;

    for (int i = 0; i < raw.size(); ++i) {
        // Taken before continued lines are joined, so an error in long hex data is reported at the
        // line where the value starts.
        const int lineNo = i + 1;
        QString line = raw[i];
        if (line.endsWith(u'\r')) line.chop(1);
        line = line.trimmed();
        // Continued lines of long hex data end in "\".
        while (line.endsWith(u'\\') && !line.startsWith(u'[') && i + 1 < raw.size()) {
            // The loop tests the joined line again, so a value may run over any number of lines:
            // "hex:01,\" followed by "  02" becomes "hex:01,02".
            line.chop(1);
            QString next = raw[++i];
            if (next.endsWith(u'\r')) next.chop(1);
            line += next.trimmed();
        }
        // Comes before the header check, so blank lines and comments may precede the header.
        if (line.isEmpty() || line.startsWith(u';')) continue;
        // A file of nothing but bad lines is told in its first 100 and a count of the rest.
        const auto error = [&](const QString& why) {
            if (result.errors.size() < kMaxErrorLines) result.errors << QStringLiteral("line %1: %2").arg(lineNo).arg(why);
            else ++moreErrors;
        };
        if (!sawVersion) {
            if (line != kVersion5 && line != kVersion4) {
                // Without a valid header nothing further is parsed, which keeps a file of another
                // kind from producing an error for each line.
                error(QStringLiteral("not a registry file (the first line must be \"%1\")").arg(kVersion5));
                break;
            }
            sawVersion = true;
            continue;
        }
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) {
                error(QStringLiteral("a key line must end with \"]\""));
                continue;
            }
            QString key = line.mid(1, line.size() - 2).trimmed();
            const bool remove = key.startsWith(u'-');
            if (remove) key = key.mid(1).trimmed();
            // Set for refused keys as well; their values are then dropped quietly instead of being
            // reported as standing before the first key.
            inKey = true;
            if (!key.startsWith(rootPrefix, Qt::CaseInsensitive)) {
                keyAllowed = false;
                result.refused << key;
                continue;
            }
            // Blanks around a key name are not part of it, wherever the name
            // stands in the path (at the end they are dropped with the line's).
            QStringList parts;
            for (const QString& part : SplitRegistryPath(key.mid(rootPrefix.size())))
                if (const QString name = part.trimmed(); !name.isEmpty()) parts << name;
            currentPath = parts.join(u'\\');
            // Compared in folded form, while currentPath keeps the spelling of the file for the
            // operations.
            keyAllowed = IsBelow(FoldedRegistryPath(currentPath), foldedRoot);
            if (!keyAllowed) {
                result.refused << key;
                continue;
            }
            // Queued even if no value follows, so a bare key line creates an empty key.
            ops.push_back({remove ? Operation::DeleteTree : Operation::CreateKey, currentPath, {}});
            if (remove) keyAllowed = false;  // values under a removed key are not written
            continue;
        }
        // A value line: "name"=data or @=data.
        QString name;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            pos = 1;
        } else if (!ParseQuoted(line, pos, name)) {
            error(QStringLiteral("expected a key in [brackets] or a value \"name\"=..."));
            continue;
        }
        while (pos < line.size() && line[pos].isSpace()) ++pos;
        if (pos >= line.size() || line[pos] != u'=') {
            error(QStringLiteral("expected \"=\" after the value name"));
            continue;
        }
        // Checked only after name and equals sign, so a line that is no value at all gets the more
        // fitting message.
        if (!inKey) {
            error(QStringLiteral("a value before the first key"));
            continue;
        }
        RegValue v;
        v.name = name;
        bool remove = false;
        QString why;
        if (!ParseData(line.mid(pos + 1).trimmed(), remove, v, why)) {
            error(why);
            continue;
        }
        // Comes after parsing on purpose of order: a malformed value is an error, and stops the
        // import, even under a refused or removed key.
        if (!keyAllowed) continue;
        ops.push_back({remove ? Operation::DeleteValue : Operation::SetValue, currentPath, v});
    }
    // For 130 bad lines the list holds 101 entries, the last being "30 more lines with errors".
    if (moreErrors > 0) result.errors << QStringLiteral("%1 more lines with errors").arg(moreErrors);
    if (!sawVersion && result.errors.isEmpty())
        result.errors << QStringLiteral("line 1: not a registry file (the file is empty)");
    // All or nothing: a single bad line leaves the registry as it was.
    if (!result.errors.isEmpty()) return result;

    registry.BeginBatch();
    bool written = true;
    // File order matters: a removal line followed by the same key as a normal line replaces the
    // old tree with the new values. The counts are of operations, so a key listed twice counts
    // twice.
    for (const Operation& op : ops) {
        switch (op.kind) {
        // The call stands left of && so that it still runs after an earlier failure; swapped, the
        // first failure would skip all later writes.
        case Operation::CreateKey: written = registry.CreateKey(op.path) && written; ++result.keys; break;
        case Operation::DeleteTree: DeleteTree(registry, op.path); ++result.keys; break;
        case Operation::SetValue: written = registry.Write(op.path, op.value) && written; ++result.values; break;
        case Operation::DeleteValue: registry.DeleteValue(op.path, op.value.name); ++result.values; break;
        }
    }
    // Again the call comes first: the batch that was begun must be committed even when a write has
    // failed.
    written = registry.CommitBatch() && written;
    if (!written) {
        result.errors << QStringLiteral("the settings store could not be written");
        return result;
    }
    result.ok = true;
    return result;
}
