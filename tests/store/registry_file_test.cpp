// Registry files: the export form, a round trip of every value type, the
// Windows editor's UTF-16LE files, refused keys and malformed lines.
#include "platform/memory_registry.h"
#include "store/registry_file.h"

#include <gtest/gtest.h>

namespace {

// Encodes text as UTF-16LE behind the byte order mark FF FE. The loop goes over 16-bit units
// rather than whole characters, so half a surrogate pair passes through unchanged, which a later
// test needs.
QByteArray Utf16LeWithBom(const QString& s) {
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : s) {
        // The low byte goes first: U+6771 becomes 71 67.
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

}  // namespace

TEST(RegistryFile, ExportFormAndRoundTrip) {
    auto r = MakeMemoryRegistry();
    const QString alarm = ProgramSubKey("Alarm\\01");
    // Creating Alarm\01 also brings its parent Alarm into being, which is why the export lists
    // Alarm as a key without values.
    r->CreateKey(alarm);
    r->WriteDword(kProgramKey, "xPosi", 10);
    // Holds both characters that need escaping in a quoted value: the export doubles each
    // backslash and puts one before each quote.
    r->WriteString(kProgramKey, "BackBitmapFile", QStringLiteral("C:\\絵\\\"a\".png"));
    // A line break cannot stand inside a quoted value of a line-based format, so this text is
    // exported as hex(1) bytes instead.
    r->WriteString(alarm, "Message", QStringLiteral("一行目\r\n二行目"));
    // An empty name addresses the key's default value, which the file form writes as @ without
    // quotes.
    r->WriteString(alarm, "", "default");
    // Forty bytes are too long for one line, so this value exercises the continuation with a
    // trailing backslash.
    r->WriteBinary(alarm, "Raw", QByteArray(40, '\x7F'));
    r->CreateKey("Software\\Dornwerk\\Other");  // outside the exported tree

    const QString text = ExportRegistryText(*r);
    // Parents come before their subkeys and values keep the order in which they were written. A
    // dword is padded to eight lower-case hex digits, so 10 becomes 0000000a.
    EXPECT_TRUE(text.startsWith("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n"
                                "\"xPosi\"=dword:0000000a\n"
                                "\"BackBitmapFile\"=\"C:\\\\絵\\\\\\\"a\\\".png\"\n"
                                "\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\Alarm]\n"
                                "\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\Alarm\\01]\n"
                                "\"Message\"=hex(1):"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("@=\"default\"\n"));
    EXPECT_TRUE(text.contains(",\\\n  7f,"));  // long data continues on the next line
    EXPECT_FALSE(text.contains("Other"));

    auto copy = MakeMemoryRegistry();
    const RegistryImportResult result = ImportRegistryText(text.toUtf8(), *copy);
    ASSERT_TRUE(result.ok) << result.errors.join("; ").toStdString();
    // Comparing the two exports covers types, names, order and data of the whole tree in one
    // check.
    EXPECT_EQ(ExportRegistryText(*copy), text);
    EXPECT_EQ(copy->Read(alarm, "Message")->text, QStringLiteral("一行目\r\n二行目"));
    // The three keys are the program key, Alarm and Alarm\01. The five values are xPosi,
    // BackBitmapFile, Message, the default value and Raw.
    EXPECT_EQ(result.keys, 3);
    EXPECT_EQ(result.values, 5);
}

TEST(RegistryFile, ReadsTheWindowsEditorsFiles) {
    // The Windows editor ends lines with CR LF, so the reader must not leave a CR in a name or
    // value. Path and Four carry their data as raw bytes.
    const QString text = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n"
        "\"FontName\"=\"ＭＳ Ｐゴシック\"\r\n"
        "\"Style\"=dword:00000002\r\n"
        "\"Path\"=hex(2):25,00,41,00,00,00\r\n"
        "\"Four\"=hex(4):01,00,00,80\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\TimeZone\\01]\r\n"
        "\"ZoneName\"=\"東京\"\r\n");
    auto r = MakeMemoryRegistry();
    const RegistryImportResult result = ImportRegistryText(Utf16LeWithBom(text), *r);
    ASSERT_TRUE(result.ok) << result.errors.join("; ").toStdString();
    QString face;
    EXPECT_TRUE(r->ReadString(kProgramKey, "FontName", 52, face));
    EXPECT_EQ(face, QStringLiteral("ＭＳ Ｐゴシック"));
    std::uint32_t n = 0;
    EXPECT_TRUE(r->ReadDword(kProgramKey, "Style", n));
    EXPECT_EQ(n, 2u);
    EXPECT_TRUE(r->ReadDword(kProgramKey, "Four", n));
    // hex(4) is a dword given as bytes, lowest first: 01 00 00 80 reads as 0x80000001.
    EXPECT_EQ(n, 0x80000001u);
    // hex(2) holds UTF-16LE text: 25 00 is the percent sign, 41 00 is A, and the closing 00 00 is
    // the terminator, which does not become part of the text.
    EXPECT_EQ(r->Read(kProgramKey, "Path")->text, "%A");
    EXPECT_EQ(r->Read(ProgramSubKey("TimeZone\\01"), "ZoneName")->text, QStringLiteral("東京"));
}

TEST(RegistryFile, RefusesKeysOutsideTheProgramsTree) {
    // The first three keys are another root, a sibling that merely begins with the same letters,
    // and the parent. A plain prefix comparison would let MarvolinX in. The fourth is inside the
    // tree although its case differs. The older REGEDIT4 header and a dword of one digit are
    // accepted too.
    const QByteArray file =
        "REGEDIT4\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Dornwerk\\Marvolin]\n\"a\"=dword:1\n"
        "[HKEY_CURRENT_USER\\Software\\Dornwerk\\MarvolinX]\n\"b\"=dword:2\n"
        "[HKEY_CURRENT_USER\\Software\\Dornwerk]\n\"c\"=dword:3\n"
        "[hkey_current_user\\software\\dornwerk\\marvolin\\Signal]\n\"d\"=dword:4\n";
    auto r = MakeMemoryRegistry();
    const RegistryImportResult result = ImportRegistryText(file, *r);
    // A refused key is not an error: its values are dropped, the key is listed in the result and
    // the rest is still imported.
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.refused.size(), 3);
    EXPECT_FALSE(r->KeyExists("Software\\Dornwerk\\MarvolinX"));
    // Looks at the values rather than at the key itself, because creating Signal further down may
    // bring this parent into being.
    EXPECT_TRUE(r->Values("Software\\Dornwerk").isEmpty());
    EXPECT_EQ(r->Read(ProgramSubKey("Signal"), "d")->dword, 4u);
}

TEST(RegistryFile, MalformedLineIsReportedAndNothingIsWritten) {
    const QByteArray head = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n"
                            "\"good\"=dword:00000001\n";
    // Each row pairs one bad line with a word its message must contain. A dword may have at most
    // eight hex digits, hex(4) needs exactly four bytes, and nothing may follow a closing quote.
    const struct { const char* line; const char* mentions; } cases[] = {
        {"\"x\"=dword:zz", "dword"},
        {"\"x\"=dword:123456789", "dword"},
        {"just words", "expected"},
        {"\"x\"=\"unterminated", "quoted"},
        {"\"x\"=hex:1,2g", "hex"},
        {"\"x\"=hex(7):00,00", "hex(7)"},
        {"\"x\"=hex(4):01,02", "four bytes"},
        {"\"x\" dword:1", "="},
        {"[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\Alarm", "]"},
        {"\"x\"=\"a\" trailing", "quoted"},
    };
    for (const auto& c : cases) {
        auto r = MakeMemoryRegistry();
        // Valid values surround the bad line. The one after it must not add a second error.
        const RegistryImportResult result = ImportRegistryText(head + c.line + "\n\"after\"=dword:2\n", *r);
        EXPECT_FALSE(result.ok) << c.line;
        ASSERT_EQ(result.errors.size(), 1) << c.line;
        EXPECT_TRUE(result.errors[0].startsWith("line 5: ")) << result.errors[0].toStdString();
        EXPECT_TRUE(result.errors[0].contains(QLatin1String(c.mentions))) << result.errors[0].toStdString();
        // Not even the key exists, although a valid value came before the bad line: the text has
        // to be checked to its end before the first write.
        EXPECT_FALSE(r->KeyExists(kProgramKey)) << c.line;
    }
    auto r = MakeMemoryRegistry();
    // The remaining failures concern the file's structure: no header line with a key, no header
    // with a value, a value before any key, and an empty file.
    EXPECT_FALSE(ImportRegistryText("[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n", *r).ok);
    EXPECT_FALSE(ImportRegistryText("\"v\"=dword:1\n", *r).ok);
    EXPECT_FALSE(ImportRegistryText("REGEDIT4\n\"v\"=dword:1\n", *r).ok);
    EXPECT_FALSE(ImportRegistryText("", *r).ok);
    EXPECT_FALSE(r->KeyExists(kProgramKey));
}

TEST(RegistryFile, AFileOfBadLinesIsToldInItsFirstHundredAndACount) {
    QByteArray text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n";
    for (int i = 0; i < 250; ++i) text += "garbage\n";
    auto r = MakeMemoryRegistry();
    const RegistryImportResult result = ImportRegistryText(text, *r);
    EXPECT_FALSE(result.ok);
    // 250 bad lines give 100 messages and one closing line that counts the other 150, so a file of
    // the wrong kind cannot flood the caller.
    ASSERT_EQ(result.errors.size(), 101);
    EXPECT_EQ(result.errors.last(), "150 more lines with errors");
}

TEST(RegistryFile, KeyNamesAndTextsReadTheSameFromTheirOwnExport) {
    // Blanks around a key name, and a text with a NUL (where a text ends).
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                        "[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\ Alarm \\01\t\\]\n"
                                        "\"AlarmMES\"=\"wake") + QChar(u'\0') + QStringLiteral("hidden\"\n");
    auto first = MakeMemoryRegistry();
    // The NUL is inside the UTF-8 bytes, so the importer has to work with the length of the data
    // and not stop at the first zero byte.
    ASSERT_TRUE(ImportRegistryText(text.toUtf8(), *first).ok);
    QString mes;
    // The key is found under its trimmed name: the blanks around Alarm, the tab after 01 and the
    // trailing backslash are gone.
    EXPECT_TRUE(first->ReadCutString(QStringLiteral("Software\\Dornwerk\\Marvolin\\Alarm\\01"), "AlarmMES", 100, mes));
    EXPECT_EQ(mes, "wake");
    const QString exported = ExportRegistryText(*first);
    auto second = MakeMemoryRegistry();
    ASSERT_TRUE(ImportRegistryText(exported.toUtf8(), *second).ok);
    // If blanks or hidden text survived the first import, this second pass could produce a
    // different file.
    EXPECT_EQ(ExportRegistryText(*second), exported);

    // Half a surrogate pair in a UTF-16 file is read as U+FFFD, which an export can carry.
    auto lone = MakeMemoryRegistry();
    // 0xDDFE is the second half of a surrogate pair with no first half before it. UTF-8 cannot
    // carry that, so it has to be replaced on reading.
    ASSERT_TRUE(ImportRegistryText(Utf16LeWithBom(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                                                 "[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n"
                                                                 "\"a\"=\"x") + QChar(0xDDFE) + QStringLiteral("y\"\r\n")),
                                   *lone).ok);
    QString a;
    EXPECT_TRUE(lone->ReadCutString(kProgramKey, "a", 100, a));
    EXPECT_EQ(a, QStringLiteral("x\uFFFDy"));
}

TEST(RegistryFile, RemovesKeysAndValuesMarkedWithAMinus) {
    auto r = MakeMemoryRegistry();
    r->CreateKey(ProgramSubKey("Alarm\\01"));
    r->CreateKey(ProgramSubKey("Alarm\\02"));
    r->WriteDword(kProgramKey, "xPosi", 1);
    r->WriteDword(kProgramKey, "yPosi", 2);
    // A minus before the key name removes the key with its subkeys 01 and 02. A minus in place of
    // the data removes that one value and leaves yPosi beside it.
    const RegistryImportResult result = ImportRegistryText(
        "Windows Registry Editor Version 5.00\n[-HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\Alarm]\n"
        "[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n\"xPosi\"=-\n",
        *r);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(r->KeyExists(ProgramSubKey("Alarm")));
    EXPECT_FALSE(r->Read(kProgramKey, "xPosi"));
    EXPECT_TRUE(r->Read(kProgramKey, "yPosi"));
}
