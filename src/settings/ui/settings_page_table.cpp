// The settings dialog's slot table: which page each selector slot shows. Each
// subsystem that builds a page adds its factory here.
#include "settings/ui/settings_page.h"
#include "zone/ui/zone_page.h"

SettingsPageFactory SettingsPageFactoryFor(int slot) {
    switch (slot) {
    case 11: return [](SettingsSession& s, QWidget* p) -> SettingsPage* { return new ZonePage(s, p); };
    default: return {};
    }
}
