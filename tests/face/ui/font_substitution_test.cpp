// The faces that settings name resolve to installed fonts that hold the
// Japanese characters the face shows.
#include "face/ui/face_fonts.h"
#include "platform/gui/font_substitution.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(FontSubstitution, JapaneseFacesShowJapaneseText) {
    InstallFontSubstitutions();
    const QStringList installed = QFontDatabase::families();
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "Arial", "Times New Roman"}) {
        const QString name = QString::fromUtf8(face);
        const QFont font(name);
        const QString resolved = QFontInfo(font).family();
        EXPECT_TRUE(installed.contains(resolved)) << face << " -> " << resolved.toStdString();
        const QFontMetrics fm(font);
        for (char32_t c : {U'午', U'後', U'月', U'令', U'2'}) EXPECT_TRUE(fm.inFontUcs4(c)) << face;
    }
    // The Japanese faces take a Japanese font, not a western fallback.
    EXPECT_TRUE(QFontInfo(QFont(QString::fromUtf8("ＭＳ Ｐゴシック"))).family().contains(QStringLiteral("Gothic")));
    EXPECT_TRUE(QFontInfo(QFont(QString::fromUtf8("ＭＳ 明朝"))).family().contains(QStringLiteral("Mincho")));
    EXPECT_TRUE(FontSubstitutesFor(QStringLiteral("Some Face")).isEmpty());
}

TEST(FontSubstitution, FaceFontsHaveTheirCellHeights) {
    InstallFontSubstitutions();
    AppSettings s;
    const face::FaceFonts fonts = face::BuildFaceFonts(s, 54);
    EXPECT_NEAR(QFontMetricsF(fonts.digital).height(), 54, 2);
    EXPECT_NEAR(QFontMetricsF(fonts.small).height(), 21, 2);
    EXPECT_NEAR(QFontMetricsF(fonts.numeral).height(), 32, 2);
    EXPECT_TRUE(fonts.digital.bold());
    // An empty stored face falls back to the default face.
    s.FontName.clear();
    EXPECT_EQ(face::BuildFaceFonts(s, 54).digital.family(), kDefaultJapaneseFace);
}
