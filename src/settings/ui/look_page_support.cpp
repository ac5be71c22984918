/*
 * Passes changes of look on to the windows and matches stored font names to installed ones.
 * RefreshGroup picks the windows of a colour group and leaves the checks to RedrawClock and
 * RefreshWindow, which do nothing while the session is grabbing. For the font lists, the result of
 * FontFaces is meant to be handed to FillFaceList or SelectFace, which use ShownFace to find the
 * row.
 */
#include "settings/ui/look_page_support.h"

#include "app/ui/command_target.h"
#include "platform/gui/font_substitution.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSet>

namespace settings {

void RedrawClock(SettingsSession& session) {
    if (session.grabbing) return;
    SendCommand(session.app.mainWindow, cmd::ClockLookChanged);
}

void RefreshWindow(SettingsSession& session, QWidget* window, int command) {
    if (session.grabbing || !window || command == 0) return;
    PostCommand(window, command);
}

void RefreshGroup(SettingsSession& session, ColorGroupId group, int command) {
    ToolWindows& w = session.app.windows;
    switch (group) {
    case ColorGroupId::Clock: RedrawClock(session); break;
    case ColorGroupId::Message:
        // A QPointer turns null when its window is destroyed, and RefreshWindow skips null, so
        // stale entries do no harm.
        for (const QPointer<QWidget>& m : w.messageWindows) RefreshWindow(session, m, command);
        break;
    case ColorGroupId::Timer: RefreshWindow(session, w.timerWindow, command); break;
    case ColorGroupId::Calendar: RefreshWindow(session, w.calendar, command); break;
    case ColorGroupId::DayCalendar: RefreshWindow(session, w.dayCalendar, command); break;
    case ColorGroupId::WorldClock: RefreshWindow(session, w.worldClock, command); break;
    }
}

QStringList FontFaces(bool vertical) {
    QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    QStringList others = QFontDatabase::families();
    QSet<QString> seen;
    QStringList out;
    // `seen` is shared by both calls, so a family with Japanese glyphs is not repeated when the
    // full list is taken; swapping the calls would lose the Japanese-first order.
    auto take = [&](QStringList list) {
        list.sort(Qt::CaseInsensitive);
        for (const QString& f : list) {
            if (f.isEmpty() || seen.contains(f)) continue;
            if (f.startsWith(u'@') && !vertical) continue;
            if (QFontDatabase::isPrivateFamily(f)) continue;
            seen.insert(f);
            out << f;
        }
    };
    take(japanese);
    take(others);
    return out;
}

QString ShownFace(const QString& stored, const QStringList& faces) {
    // An exact match wins over a substitute, and a substitute over a match that differs only in
    // case.
    if (faces.contains(stored)) return stored;
    for (const QString& f : FontSubstitutesFor(stored))
        if (faces.contains(f)) return f;
    // Face names are matched as the font system matches them: without case.
    for (const QString& f : faces)
        if (f.compare(stored, Qt::CaseInsensitive) == 0) return f;
    return {};
}

void FillFaceList(QComboBox* list, const QStringList& faces, const QString& stored) {
    // Clearing and refilling would otherwise emit index changes that a connected page could take
    // for a user's choice.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(faces);
    SelectFace(list, faces, stored);
}

void SelectFace(QComboBox* list, const QStringList& faces, const QString& stored) {
    const QSignalBlocker block(list);
    const int at = list->findText(ShownFace(stored, faces));
    // Falling back to the first row changes only what is shown; the stored name stays as it was.
    list->setCurrentIndex(at >= 0 ? at : (faces.isEmpty() ? -1 : 0));
}

}  // namespace settings
