// The settings dialog's slot table: which page each selector slot shows. Each
// subsystem that builds a page adds its factory here.
#include "settings/ui/settings_page.h"

#include "calendar/ui/day_calendar_page.h"

SettingsPageFactory SettingsPageFactoryFor(int slot) {
    switch (slot) {
    case 10: return MakeDayCalendarPage;
    default: return {};
    }
}
