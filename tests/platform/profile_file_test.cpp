// The INI engine: decoding of the file forms met in practice, the look-up
// rules of the profile functions, and writing in place and atomically.
#include "platform/profile_file.h"
#include "support/temp_profile.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Writes each UTF-16 code unit low byte first, so a surrogate pair comes out as its two units in
// order. Without the mark, the reader has to recognise the encoding from the bytes alone.
QByteArray Utf16Le(const QString& s, bool bom = true) {
    QByteArray b = bom ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

const QString kFace = QStringLiteral("ＭＳ Ｐゴシック");

}  // namespace

TEST(ProfileFile, DecodesEveryFileFormMetInPractice) {
    const QString text = QStringLiteral("; ヘッダー\r\n[Clock]\r\nFontName=") + kFace + QStringLiteral("\r\nxPosi=5\r\n");
    QStringEncoder sjis("Shift_JIS");
    ASSERT_TRUE(sjis.isValid());
    const QByteArray sjisBytes = sjis.encode(text);
    ASSERT_FALSE(sjisBytes.isEmpty());
    struct Case { const char* what; QByteArray bytes; } cases[] = {
        {"UTF-16LE with BOM", Utf16Le(text)},
        {"UTF-16LE without BOM", Utf16Le(text, false)},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-8", text.toUtf8()},
        {"Shift_JIS", sjisBytes},
        {"UTF-8 with LF only", text.toUtf8().replace("\r\n", "\n")},
    };
    // The defaults "x" and -1 differ from the stored values, so a form that is decoded wrongly
    // cannot pass by falling back to them.
    for (const Case& c : cases) {
        const ProfileFile f = ProfileFile::FromBytes(c.bytes);
        EXPECT_EQ(f.GetString("Clock", "FontName", "x", 52), kFace) << c.what;
        EXPECT_EQ(f.GetInt("Clock", "xPosi", -1), 5) << c.what;
        EXPECT_EQ(f.HeaderLines(), QStringList{QStringLiteral("; ヘッダー")}) << c.what;
    }
}

TEST(ProfileFile, AByteOrderMarkCharacterInTheTextIsKept) {
    // A U+FEFF right after the file's own mark is text, and survives a write and a read.
    const QByteArray bytes = Utf16Le(QString(QChar(0xFEFF)) + QStringLiteral("※\r\n[A]\r\nB=1\r\n"));
    // The bytes begin FF FE FF FE: the first pair is the file's mark and is dropped, the second is
    // the character that has to stay in the header line.
    const ProfileFile f = ProfileFile::FromBytes(bytes);
    EXPECT_EQ(f.HeaderLines(), QStringList{QString(QChar(0xFEFF)) + QStringLiteral("※")});
    EXPECT_EQ(ProfileFile::FromBytes(f.ToBytes()).HeaderLines(), f.HeaderLines());
}

TEST(ProfileFile, LookUpRulesOfTheProfileFunctions) {
    const ProfileFile f = ProfileFile::FromBytes(QByteArray(
        "[Clock]\n"
        "  Name  =  spaced value  \n"
        "Quoted=\"  inner  \"\n"
        "Half=\"open\n"
        "Empty=\n"
        "name=second of the same name\n"
        "; comment=not a key\n"
        "no equals sign\n"
        "[ clock ]\n"
        "Other=in a second section of the same name\n"));
    EXPECT_EQ(f.GetString("CLOCK", "name", "d", 100), "spaced value");
    // One pair of enclosing quotes is taken off, and the blanks inside it are kept. Unquoted
    // values lose their outer blanks, and a quote without a partner, as in Half, stays part of the
    // text.
    EXPECT_EQ(f.GetString("clock", "quoted", "d", 100), "  inner  ");
    EXPECT_EQ(f.GetString("Clock", "Half", "d", 100), "\"open");
    // A key that is present with nothing after the equals sign counts as found, so the default is
    // not used.
    EXPECT_EQ(f.GetString("Clock", "Empty", "d", 100), "");
    EXPECT_EQ(f.GetString("Clock", "Missing", "default", 100), "default");
    EXPECT_EQ(f.GetString("Nowhere", "Name", "default", 100), "default");
    EXPECT_EQ(f.GetString("Clock", "; comment", "d", 100), "d");
    EXPECT_EQ(f.GetString("Clock", "Other", "d", 100), "d");  // only the first section of a name is seen
    // The capacity counts the terminator; the default is cut the same way.
    EXPECT_EQ(f.GetString("Clock", "Name", "d", 6), "space");
    EXPECT_EQ(f.GetString("Clock", "Missing", "default", 4), "def");
    // A capacity of 0 leaves no room even for the terminator, and the result is empty.
    EXPECT_EQ(f.GetString("Clock", "Name", "d", 0), "");
    EXPECT_TRUE(f.HasKey("clock", "EMPTY"));
    EXPECT_FALSE(f.HasKey("clock", "no equals sign"));
    // The later "name" differs from "Name" in case alone, so it is not listed again; the comment
    // and the line without an equals sign are no keys.
    EXPECT_EQ(f.Keys("Clock"), (QStringList{"Name", "Quoted", "Half", "Empty"}));
    // Blanks inside the brackets are trimmed and case is ignored, so "[ clock ]" repeats Clock and
    // is listed once.
    EXPECT_EQ(f.Sections(), QStringList{"Clock"});
}

// Names equal but for case find each other, whatever their length and
// wherever the letters stand; characters that differ by the case bit without
// being letters do not, and non-ASCII names fold as the toolkit folds them.
TEST(ProfileFile, NamesCompareWithoutRegardToCase) {
    const struct { QString written, asked; bool same; } cases[] = {
        {"a", "A", true},
        {"AlarmTime", "alarmtime", true},
        {"Alarm00042MES001", "ALARM00042mes001", true},
        {"Alarm@Key", "Alarm`Key", false},   // '@' and '`' differ by 0x20 but are no letters
        {"Key[1]", "Key{1}", false},
        {"Zone_Ä", "zone_ä", true},
        {QStringLiteral("\u212A") + "elvinKey", "kelvinkey", true},  // KELVIN SIGN folds to k
        {"Σίσυφος", "ΣΊΣΥΦΟΣ", true},
        {"AlarmTime1", "AlarmTime2", false},
        {"ÄBCDefghIJ", "äbcdEFGHij", true},  // a folded unit in one group of four, ASCII in the next
        {"ABCDÄ", "abcdä", true},
        {"ÄBCDefgh", "äbcdefgi", false},
    };
    for (const auto& c : cases) {
        ProfileFile f;
        f.WriteString("S", c.written, "1");
        f.WriteString("s", c.asked, "2");
        EXPECT_EQ(f.Keys("S").size(), c.same ? 1 : 2) << c.written.toStdString();
        EXPECT_EQ(f.GetString("S", c.written, "", 10), c.same ? "2" : "1") << c.written.toStdString();
        EXPECT_EQ(qHash(ProfileName{c.written}) == qHash(ProfileName{c.asked}), c.same || ProfileName{c.written} == ProfileName{c.asked})
            << c.written.toStdString();
    }
    // The section written last is found again after others were written and one removed.
    ProfileFile f;
    f.WriteString("A", "k", "1");
    f.WriteString("B", "k", "1");
    f.DeleteSection("A");
    f.WriteString("b", "K", "2");
    f.WriteString("A", "k", "3");
    EXPECT_EQ(f.ToBytes(), Utf16Le(QStringLiteral("[B]\r\nk=2\r\n[A]\r\nk=3\r\n")));
}

// What a parsed file gives out stays whole when the file is gone, and a
// copy of a file reads and writes on its own.
TEST(ProfileFile, ValuesAndCopiesOutliveTheFileTheyCameFrom) {
    const QByteArray bytes = QStringLiteral("[S]\r\nName=値の文字列\r\n; note\r\n").toUtf8();
    QString value, key;
    {
        const ProfileFile f = ProfileFile::FromBytes(bytes);
        value = f.GetString("S", "name", QString(), 100);
        key = f.Keys("S").value(0);
    }
    ProfileFile copy;
    {
        ProfileFile f = ProfileFile::FromBytes(QStringLiteral("[S]\r\nName=二つ目\r\n; note\r\n").toUtf8());
        copy = f;
        f.WriteString("S", "Name", "changed");
    }
    // Memory the files' texts held is taken and overwritten.
    std::vector<QString> filler;
    for (int n = 1; n <= 256; ++n) filler.emplace_back(n, u'#');
    EXPECT_EQ(value, QStringLiteral("値の文字列"));
    EXPECT_EQ(key, "Name");
    EXPECT_EQ(copy.GetString("S", "Name", QString(), 100), QStringLiteral("二つ目"));
    copy.WriteString("S", "Other", "1");
    EXPECT_TRUE(copy.ToBytes().contains(Utf16Le(QStringLiteral("; note\r\nOther=1"), false)));
}

TEST(ProfileFile, IntegerReads) {
    // Digits are read up to the first character that does not fit: "12abc" gives 12 and "0x1F"
    // stops after the 0. A key that exists without a number gives 0, not the default 99.
    // 4294967295 is 2^32 - 1 and wraps to -1 in 32 bits.
    const struct { const char* value; int expected; } cases[] = {
        {"42", 42}, {"-17", -17}, {"+8", 8}, {"12abc", 12}, {"abc", 0}, {"", 0},
        {"0x1F", 0}, {"4294967295", -1}, {"-2147483648", INT32_MIN}, {"1 2", 1},
    };
    for (const auto& c : cases) {
        const ProfileFile f = ProfileFile::FromBytes(QByteArray("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(f.GetInt("S", "K", 99), c.expected) << c.value;
    }
    const ProfileFile f = ProfileFile::FromBytes("[S]\nK=1\n");
    EXPECT_EQ(f.GetInt("S", "Missing", 99), 99);
    EXPECT_EQ(f.GetInt("T", "K", 98), 98);
}

TEST(ProfileFile, WritesInPlaceAtSectionEndAndAtFileEnd) {
    ProfileFile f = ProfileFile::FromBytes(
        Utf16Le(QStringLiteral("; head\r\n\r\n[A]\r\none=1\r\n; note\r\ntwo=2\r\n\r\n[B]\r\nx=1\r\n")));
    f.WriteString("a", "TWO", "zwei");   // in place, the stored spelling kept
    f.WriteString("A", "three", "3");    // after the last key, before the blank line
    f.WriteString("C", "new", "neu");    // a new section at the end
    // Each line-break character becomes a blank, so one CR LF turns into two blanks and the value
    // stays on one line. Otherwise the text would open a section of its own when the file is read
    // again.
    f.WriteString("B", "evil", "v\r\n[Injected]\r\nk=v");
    f.DeleteKey("A", "one");
    const QString expected = QStringLiteral(
        "; head\r\n\r\n[A]\r\n; note\r\ntwo=zwei\r\nthree=3\r\n\r\n[B]\r\nx=1\r\nevil=v  [Injected]  k=v\r\n"
        "[C]\r\nnew=neu\r\n");
    // The comparison is byte for byte, so it also holds the writer to the encoding, the mark and
    // the CR LF line ends the file was loaded with.
    EXPECT_EQ(f.ToBytes(), Utf16Le(expected));
    EXPECT_FALSE(f.HasSection("Injected"));

    f.SeparateSections();
    f.SeparateSections();  // idempotent
    // A blank line is added just before [C]. [A] and [B] already have one before them, and neither
    // they nor a second call gain another.
    EXPECT_EQ(f.ToBytes(), Utf16Le(QString(expected).replace("k=v\r\n[C]", "k=v\r\n\r\n[C]")));

    f.DeleteSection("b");
    EXPECT_FALSE(f.HasSection("B"));
    EXPECT_EQ(f.GetString("C", "new", "", 10), "neu");
}

TEST(ProfileFile, SavesAtomicallyAndReportsFailure) {
    TempProfile profile;
    const QString path = profile.File("settings.ini");
    // Loading a path with no file gives an empty profile that still knows its path, which is what
    // lets Save work below.
    ProfileFile f = ProfileFile::Load(path);
    EXPECT_FALSE(f.Exists());
    f.WriteString("Clock", "FontName", kFace);
    QString error;
    ASSERT_TRUE(f.Save(&error)) << error.toStdString();
    const ProfileFile back = ProfileFile::Load(path);
    EXPECT_TRUE(back.Exists());
    EXPECT_EQ(back.GetString("Clock", "FontName", "", 52), kFace);

    // Saving does not create the missing folder; it fails and fills in the error text.
    EXPECT_FALSE(f.SaveAs(profile.File("missing-folder/x.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A default-constructed profile has no path to save to.
    EXPECT_FALSE(ProfileFile().Save(&error));
}

TEST(ProfileFile, HoldsATenThousandAlarmFile) {
    QString text = QStringLiteral("[ALARM]\r\n");
    // Twenty keys for each of 10000 alarms: i = 199999 gives alarm 199999 / 20 = 9999 and key
    // 199999 % 20 = 19, the last line looked up below.
    for (int i = 0; i < 200000; ++i) text += QStringLiteral("Alarm%1Key%2=%3\r\n").arg(i / 20).arg(i % 20).arg(i);
    const ProfileFile f = ProfileFile::FromBytes(Utf16Le(text));
    EXPECT_EQ(f.Keys("ALARM").size(), 200000);
    EXPECT_EQ(f.GetInt("alarm", "ALARM9999KEY19", -1), 199999);
    EXPECT_EQ(f.GetInt("ALARM", "Alarm0Key0", -1), 0);
}

TEST(ProfileFile, KeysAppendedUnlookedForReadAndWriteAsWrittenOnes) {
    const QByteArray start = Utf16Le(QStringLiteral("[A]\r\none=1\r\n\r\n[B]\r\nx=1\r\n"));
    ProfileFile written = ProfileFile::FromBytes(start), appended = ProfileFile::FromBytes(start);
    const QStringList values = {"plain", " padded ", "\"quoted\"", "two\r\nlines", ""};
    for (int i = 0; i < 1000; ++i) {
        const QString key = QStringLiteral("Key%1").arg(i);
        const QString& value = values[i % values.size()];
        // Into a section that ends in a blank line, and into a new one.
        written.WriteString("A", key, value);
        appended.AppendNewKey("A", key, value);
        written.WriteString("New", key, value);
        appended.AppendNewKey("New", key, value);
    }
    EXPECT_EQ(appended.ToBytes(), written.ToBytes());
    for (ProfileFile* f : {&written, &appended}) {
        EXPECT_EQ(f->GetString("a", "KEY0", "-", 20), "plain");
        EXPECT_EQ(f->GetString("A", "key998", "-", 20), "two  lines");
        EXPECT_EQ(f->GetString("NEW", "Key999", "-", 20), "");
        EXPECT_TRUE(f->HasKey("A", "one"));
        EXPECT_EQ(f->Keys("A").size(), 1001);
        // A key written again replaces the one there, wherever it came from.
        f->WriteString("a", "KEY500", "again");
    }
    EXPECT_EQ(appended.ToBytes(), written.ToBytes());
    EXPECT_EQ(appended.GetString("A", "Key500", "-", 20), "again");

    // Saved in pieces, the file holds what ToBytes gives.
    TempProfile profile;
    for (int i = 1000; i < 40000; ++i) appended.AppendNewKey("New", QStringLiteral("Key%1").arg(i), values[0]);
    const QString path = profile.File("big.ini");
    ASSERT_TRUE(appended.SaveAs(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_GT(saved.size(), 1024 * 1024);
    EXPECT_EQ(saved.readAll(), appended.ToBytes());
}

TEST(ProfileFile, ALargeSectionKeepsTheLookUpRules) {
    // Large enough that its index is built on several threads, with comments,
    // blank lines and keys written twice among the alarms' keys.
    QString text = QStringLiteral("[Clock]\r\nx=1\r\n[ALARM]\r\n");
    text += QStringLiteral("Twice=first\r\nＷｉｄｅ=全角\r\nÄrger=1\r\n; note\r\n");
    for (int i = 0; i < 30000; ++i) {
        text += QStringLiteral("Alarm%1Key%2=%3\r\n").arg(i / 20).arg(i % 20).arg(i);
        if (i % 1000 == 0) text += QStringLiteral("\r\n; alarm %1\r\n").arg(i / 20);
    }
    text += QStringLiteral("TWICE=second\r\nalarm7key3=again\r\nwide=幅\r\n\r\n[Zone]\r\nTwice=zone\r\n");
    ProfileFile f = ProfileFile::FromBytes(Utf16Le(text));
    const struct {
        const char* key;
        QString value;
    } cases[] = {
        {"Twice", "first"},          // the first line of a name wins
        {"twice", "first"},          // whatever case it is asked in
        {"alarm7KEY3", "143"},       // the later line of another case is passed over
        {"ｗｉｄｅ", "全角"},           // non-ASCII letters fold too
        {"wide", "幅"},              // a name that only looks alike is its own
        {"äRGER", "1"},
        {"Alarm1499Key19", "29999"},  // the last of the run
        {" Alarm0Key0 ", "0"},       // blanks around the name asked
        {"Alarm1500Key0", "-"},       // missing
        {"; note", "-"},             // a comment is no key
    };
    for (const auto& c : cases) EXPECT_EQ(f.GetString("alarm", c.key, "-", 20), c.value) << c.key;
    EXPECT_EQ(f.Keys("ALARM").size(), 30004);
    EXPECT_EQ(f.GetString("Zone", "twice", "-", 20), "zone");

    // Writes after the parse update the same index.
    f.WriteString("ALARM", "TWICE", "rewritten");
    f.WriteString("ALARM", "NewKey", "new");
    f.AppendNewKey("ALARM", "Appended", "appended");
    f.DeleteKey("ALARM", "alarm0key1");
    const struct {
        const char* key;
        QString value;
    } after[] = {
        {"twice", "rewritten"}, {"newkey", "new"}, {"APPENDED", "appended"},
        {"Alarm0Key1", "-"},    {"Alarm0Key2", "2"}, {"Alarm7Key3", "143"},
    };
    for (const auto& c : after) EXPECT_EQ(f.GetString("ALARM", c.key, "-", 20), c.value) << c.key;
    // With the first line of a name gone, its next line is the one read.
    f.DeleteKey("ALARM", "Alarm7Key3");
    EXPECT_EQ(f.GetString("ALARM", "Alarm7Key3", "-", 20), "again");
    EXPECT_EQ(f.Keys("ALARM").size(), 30004 + 2 - 1);

    // Read back, the file is what was written.
    const ProfileFile back = ProfileFile::FromBytes(f.ToBytes());
    EXPECT_EQ(back.ToBytes(), f.ToBytes());
    EXPECT_EQ(back.GetString("ALARM", "twice", "-", 20), "rewritten");
}

TEST(ProfileFile, ASectionFilledUnlookedForIsIndexedWhenFirstRead) {
    ProfileFile f;
    for (int i = 0; i < 25000; ++i) f.AppendNewKey("ALARM", QStringLiteral("Key%1").arg(i), QString::number(i));
    f.AppendNewKey("ALARM", "key7", "shadowed");
    EXPECT_EQ(f.GetInt("alarm", "KEY7", -1), 7);
    EXPECT_EQ(f.GetInt("alarm", "KEY24999", -1), 24999);
    EXPECT_EQ(f.Keys("ALARM").size(), 25000);
}
