// Maps the font faces that settings name (the usual Japanese and western
// faces of settings files made elsewhere) to fonts installed here, so that
// Japanese text never shows as empty boxes.
#pragma once

#include <QString>
#include <QStringList>

// Installs the substitutions into QFont; safe to call more than once. Needs a
// QGuiApplication.
void InstallFontSubstitutions();

// The installed families tried for a face name, best first (empty when the
// face needs no substitute).
QStringList FontSubstitutesFor(const QString& face);
