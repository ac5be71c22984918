// Paints the clock face of the main clock window into an off-screen image:
// the dial layer once a minute, the per-second layer, the colour-art rim and
// the digital date and time. The main window calls Paint at every tick with
// the clock time and then shows Image(); the see-through parts of the image
// are transparent, and HitRegion() is where the clock takes the mouse.
#pragma once

#include "platform/civil_time.h"
#include "store/app_settings.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>
#include <memory>

class ClockPainter {
public:
    explicit ClockPainter(const AppSettings& settings);
    ~ClockPainter();

    // The client size of the main clock window; a change forces a full redraw.
    void Resize(QSize size);
    // Forces the dial layer to be rebuilt at the next paint (settings changed).
    void Invalidate();
    // One paint at the clock time. Returns false when nothing had to be drawn
    // (the clock second did not change and no redraw was asked for).
    bool Paint(const civil::SystemTime& clockTime);

    const QImage& Image() const;       // ARGB32 premultiplied, window size
    QRegion HitRegion() const;         // the dial shape, for click-through
    // The date and time texts as last painted, for the clipboard copy.
    QString DateText() const;
    QString TimeText() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
