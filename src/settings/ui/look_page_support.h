// What the pages that set the look of the clock and of the other windows
// share: telling a window that its settings changed, and the list of font
// faces with stored face names shown as the installed fonts they stand for.
#pragma once

#include "settings/color_groups.h"
#include "settings/ui/settings_page.h"

#include <QString>
#include <QStringList>

class QComboBox;

namespace settings {

// The clock draws itself again from the live settings (shape and opacity
// too). Nothing is sent while the session only lays pages out for a picture.
void RedrawClock(SettingsSession& session);
// Posts `command` to one window, when it is open.
void RefreshWindow(SettingsSession& session, QWidget* window, int command);
// Posts `command` to the open window of a colour group (every message window
// for the message group); the clock's own group redraws the clock.
void RefreshGroup(SettingsSession& session, ColorGroupId group, int command);

// Installed font faces, those with Japanese glyphs first, each once, sorted
// within the two parts; with `vertical` also the faces for vertical writing
// (names that begin with "@"), which are left out otherwise.
QStringList FontFaces(bool vertical);
// The face the list shows for a stored face name: the name itself when it is
// installed, else the installed font it maps to; empty when neither is.
QString ShownFace(const QString& stored, const QStringList& faces);
// Fills a face list and selects the stored face's shown form (the first face
// when it is not installed); SelectFace only selects.
void FillFaceList(QComboBox* list, const QStringList& faces, const QString& stored);
void SelectFace(QComboBox* list, const QStringList& faces, const QString& stored);

}  // namespace settings
