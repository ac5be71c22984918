// --grab FILE --window settings[:SLOT]: the settings dialog laid out on page
// SLOT (0 when left out) as a picture, without showing it or touching anything.
#pragma once

#include "app/ui/window_grab.h"

std::optional<QImage> GrabSettingsDialog(GrabScene& scene, const QString& arg);
