// Whether an X server answers on the display the environment names, asked
// before the toolkit starts (it decides which window system to use).
#pragma once

bool XDisplayReachable();
