/*
 * Turns the text after the window name into a page slot, builds a dialog in grabbing mode on it
 * and returns its picture. Empty text means slot 0; a non-number or a separator gives an error
 * message and no image.
 */
#include "settings/ui/settings_grab.h"

#include "settings/settings_slots.h"
#include "settings/ui/settings_dialog.h"

#include <QTextStream>

std::optional<QImage> GrabSettingsDialog(GrabScene& scene, const QString& arg) {
    int slot = 0;
    if (!arg.isEmpty()) {
        bool ok = false;
        slot = arg.toInt(&ok);
        if (!ok || SettingsSlotAt(slot).separator) {
            scene.tool.err << "marvolin: --window settings:SLOT needs a page slot (0, 2-7, 9-11, 13-16), not \"" << arg
                           << "\"\n";
            return std::nullopt;
        }
    }
    SettingsDialog dialog(scene.app, slot, nullptr, true);
    return GrabWidget(&dialog);
}
