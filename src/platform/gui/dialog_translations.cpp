#include "platform/gui/dialog_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallDialogTranslations() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" gathers the catalogues of every module; where only the base
    // module's is installed, that one still covers the standard dialogs.
    for (const char* name : {"qt", "qtbase"}) {
        auto* t = new QTranslator(app);
        if (t->load(japanese, QString::fromLatin1(name), QStringLiteral("_"), dir) && QCoreApplication::installTranslator(t))
            return true;
        delete t;
    }
    return false;
}
