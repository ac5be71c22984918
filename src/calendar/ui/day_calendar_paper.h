// The day calendar's paper backgrounds: pattern 1 is the program's dialog
// tile "patbmp8", patterns 2-9 are papers drawn here once per run (washi
// with fibres, cream grain, kraft, linen, tinted washi, laid paper and a
// recycled sheet), each a seamless tile so that the page can be tiled with
// it at any size.
#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>

// The tile of pattern 1..9; a null image for any other value.
const QImage& DayCalendarPatternTile(int pattern);
// The brush the page is filled with: the solid colour for 0, else the tiled
// pattern (with its origin at the window's corner unless moved by the painter).
QBrush DayCalendarBackgroundBrush(int pattern, QColor solid);
