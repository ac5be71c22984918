// The toolkit's own words in Japanese: the standard dialogs (file, colour
// and font choosers, message boxes) and the context menus of text fields
// speak the same language as the rest of the clock, whatever the session's
// locale. The catalogues are the ones the system's translation package puts
// beside the toolkit.
#pragma once

// Installs the Japanese catalogues on the running application. Returns false,
// and leaves the toolkit's English words, when none can be found.
bool InstallDialogTranslations();
