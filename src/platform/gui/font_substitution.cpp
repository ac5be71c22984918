#include "platform/gui/font_substitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>

namespace {

// Japanese fallbacks: proportional faces for the proportional names, fixed
// ones for the fixed names; the CJK fallback font last.
const QStringList kProportionalGothic = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                         QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Droid Sans Fallback")};
const QStringList kGothic = {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                             QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Droid Sans Fallback")};
const QStringList kProportionalMincho = {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho"),
                                         QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAPGothic")};
// The last entry is a gothic face: with no mincho font installed, the text still gets Japanese
// glyphs, only in another style.
const QStringList kMincho = {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho"),
                             QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAGothic")};

// Western families go first so that they win for Latin text; the copy taken by value leaves the
// caller's list unchanged for the next name.
QStringList Join(QStringList western, const QStringList& japanese) {
    western += japanese;
    return western;
}

const QHash<QString, QStringList>& Table() {
    static const QHash<QString, QStringList> table = [] {
        const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                  QStringLiteral("DejaVu Sans")};
        const QStringList serif = {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
                                   QStringLiteral("DejaVu Serif")};
        const QStringList mono = {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                                  QStringLiteral("DejaVu Sans Mono")};
        QHash<QString, QStringList> t;
        // Both spellings are keys because the lookup compares whole strings, case included: "MS
        // PGothic" is found, "ms pgothic" is not.
        for (const char* name : {"ＭＳ Ｐゴシック", "MS PGothic", "ＭＳ ＵＩ Gothic", "MS UI Gothic", "メイリオ", "Meiryo",
                                 "Meiryo UI", "Yu Gothic", "游ゴシック", "Yu Gothic UI"})
            t.insert(QString::fromUtf8(name), kProportionalGothic);
        for (const char* name : {"ＭＳ ゴシック", "MS Gothic"}) t.insert(QString::fromUtf8(name), kGothic);
        for (const char* name : {"ＭＳ Ｐ明朝", "MS PMincho", "Yu Mincho", "游明朝"})
            t.insert(QString::fromUtf8(name), kProportionalMincho);
        for (const char* name : {"ＭＳ 明朝", "MS Mincho"}) t.insert(QString::fromUtf8(name), kMincho);
        for (const char* name : {"Arial", "Helvetica", "Tahoma", "Verdana", "Segoe UI", "MS Sans Serif",
                                 "Microsoft Sans Serif", "Arial Black"})
            t.insert(QString::fromUtf8(name), Join(sans, kProportionalGothic));
        for (const char* name : {"Times New Roman", "Century", "Georgia"})
            t.insert(QString::fromUtf8(name), Join(serif, kProportionalMincho));
        for (const char* name : {"Courier New", "Consolas", "Lucida Console", "Terminal"})
            t.insert(QString::fromUtf8(name), Join(mono, kGothic));
        return t;
    }();
    return table;
}

}  // namespace

// An unknown face gives an empty list; the families in a found list need not be installed.
QStringList FontSubstitutesFor(const QString& face) { return Table().value(face); }

void InstallFontSubstitutions() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const QStringList families = QFontDatabase::families();
    for (auto it = Table().cbegin(); it != Table().cend(); ++it) {
        // A face that is really installed needs no substitute.
        if (families.contains(it.key())) continue;
        // Keeps the table's order of preference. With only DejaVu Sans and Noto Sans CJK JP
        // installed, Arial gets exactly those two, in that order.
        QStringList present;
        for (const QString& f : it.value())
            if (families.contains(f)) present << f;
        if (!present.isEmpty()) QFont::insertSubstitutions(it.key(), present);
    }
}
