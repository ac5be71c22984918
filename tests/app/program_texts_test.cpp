// The program's own texts speak of this computer, not of another operating
// system: no string literal in the sources names "Windows", except the few
// that are stored names or file formats shared with other computers (a
// folder token, the registry editor's file header).
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The string literals of a C++ source, with comments and character literals
// left out.
QStringList StringLiterals(const QString& src) {
    QStringList out;
    const qsizetype n = src.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = src[i];
        if (c == u'/' && i + 1 < n && src[i + 1] == u'/') {
            while (i < n && src[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'*') {
            const qsizetype end = src.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u'R' && i + 1 < n && src[i + 1] == u'"') {
            const qsizetype open = src.indexOf(u'(', i + 2);
            if (open < 0) break;
            const QString close = u')' + src.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = src.indexOf(close, open + 1);
            out << src.mid(open + 1, (end < 0 ? n : end) - open - 1);
            i = end < 0 ? n : end + close.size() - 1;
        } else if (c == u'"' || c == u'\'') {
            QString text;
            for (++i; i < n && src[i] != c; ++i) {
                if (src[i] == u'\\' && i + 1 < n) text += src[i++];
                text += src[i];
            }
            if (c == u'"') out << text;
        }
    }
    return out;
}

TEST(ProgramTexts, StringLiteralsAreRead) {
    const QStringList got = StringLiterals(QStringLiteral(
        "a(\"one\"); // \"not this\"\n/* \"nor this\" */ b('\"'); c(u\"two \\\"q\\\"\"); d(R\"x(three)x\");"));
    EXPECT_EQ(got, (QStringList{QStringLiteral("one"), QStringLiteral("two \\\"q\\\""), QStringLiteral("three")}));
}

TEST(ProgramTexts, NoTextNamesAnotherOperatingSystem) {
    // Names that other computers' files hold and that therefore stay.
    const QSet<QString> stored = {
        QStringLiteral("Windows"),                               // folder token of stored paths
        QStringLiteral("Windows Registry Editor Version 5.00"),  // header of registry files
    };
    int files = 0;
    QDirIterator it(QStringLiteral(MARVOLIN_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        ++files;
        for (const QString& text : StringLiterals(QString::fromUtf8(f.readAll()))) {
            if (text.contains(QStringLiteral("Windows")) && !stored.contains(text))
                ADD_FAILURE() << f.fileName().toStdString() << ": \"" << text.toStdString() << "\"";
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
