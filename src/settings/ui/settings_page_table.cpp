// The settings dialog's slot table: which page each selector slot shows. Each
// subsystem that builds a page adds its factory here.
#include "settings/ui/settings_page.h"

#include "calendar/ui/calendar_page.h"
#include "calendar/ui/day_calendar_page.h"
#include "settings/ui/about_page.h"
#include "settings/ui/adjust_page.h"
#include "settings/ui/art_page.h"
#include "settings/ui/color_page.h"
#include "settings/ui/effects_page.h"
#include "settings/ui/flicker_page.h"
#include "settings/ui/other_page.h"
#include "settings/ui/picture_page.h"
#include "settings/ui/show_page.h"
#include "settings/ui/signal_page.h"
#include "settings/ui/text_format_page.h"
#include "zone/ui/zone_page.h"

// The case numbers are the selector's slot numbers, so they must stay in step with the slot list.
// The pages are not made here: the caller gets a function and runs it when the slot is shown.
SettingsPageFactory SettingsPageFactoryFor(int slot) {
    switch (slot) {
    case 0: return MakeAboutPage;
    case 2: return settings::MakeColorPage;
    case 3: return MakePicturePage;
    case 4: return settings::MakeShowPage;
    case 5: return settings::MakeTextFormatPage;
    case 6: return MakeSignalPage;
    case 7: return MakeAdjustPage;
    case 9: return MakeCalendarPage;
    case 10: return MakeDayCalendarPage;
    // ZonePage is constructed directly, so a lambda gives it the signature of a factory.
    case 11: return [](SettingsSession& s, QWidget* p) -> SettingsPage* { return new ZonePage(s, p); };
    case 13: return settings::MakeEffectsPage;
    case 14: return settings::MakeFlickerPage;
    case 15: return MakeOtherPage;
    case 16: return settings::MakeArtPage;
    // Separators and unknown slots end here with an empty function, which the caller must test
    // before calling.
    default: return {};
    }
}
