// Paints the clock face of the main clock window into off-screen images:
// the dial layer once a minute, the per-second layer, the colour-art rim and
// the digital date and time. The main window calls Paint at every tick with
// the clock time and then shows Image(); the see-through parts of the image
// are transparent, and HitRegion() is where the clock takes the mouse.
//
// Three buffers, all with the origin of the face at their centre: the
// background buffer holds the placed background picture, the face buffer the
// dial (redrawn when the clock minute changes or on a full redraw), and the
// second buffer a copy of the face with the moving items drawn over it.
#pragma once

#include "calendar/era_table.h"
#include "face/color_art.h"
#include "platform/civil_time.h"
#include "store/app_settings.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

class LocaleFormat;

class ClockPainter {
public:
    // Makes an image of a size for the buffers that may be shown (a null
    // image: a plain one is made instead), so that they can lie in memory
    // the window system reads from.
    using ImageMaker = QImage (*)(QSize);
    explicit ClockPainter(const AppSettings& settings, ImageMaker shownImages = nullptr);
    ~ClockPainter();

    // The client size of the main clock window; a change forces a full redraw
    // and rebuilds the hit and colour-art regions.
    void Resize(QSize size);
    // The next paint is a full redraw, and the regions are rebuilt (settings
    // or dial shape changed, or the window was exposed).
    void Invalidate();
    // One tick paint at the clock time. Returns false when the window image
    // did not change (the clock second did not change and no redraw was asked
    // for, the change is not shown in this mode, or the new second looks
    // exactly like the last).
    bool Paint(const civil::SystemTime& clockTime);

    const QImage& Image() const;       // ARGB32 premultiplied, the drawing size
    // The part of Image() that the last paint returning true changed: all of
    // it after a redraw of the dial, else what the moving items, the text
    // and the colour art touched.
    QRegion ChangedRegion() const;
    QRegion HitRegion() const;         // client coordinates, for click-through
    // The date and time texts as last built, for the clipboard copy.
    QString DateText() const;
    QString TimeText() const;

    // The background picture (BackBitmap 2); a null image means none loaded.
    void SetBackgroundPicture(const QImage& picture);
    // While an edge of the clock is dragged the picture is not placed again
    // and the colour art rests.
    void SetEdgeDragging(bool dragging);
    // The era names for the year of the date line (none: western years).
    void SetEraTable(const EraTable* eras);
    // The user's own date and time formats (Date 1, Digital 1); the system
    // locale by default.
    void SetLocaleFormat(std::unique_ptr<LocaleFormat> locale);

    // The colour-art generator (the colour-art page shows its colour).
    face::ColorArtGenerator& ArtGenerator();
    // Seconds shown since start-up.
    std::int64_t RunningSeconds() const;
    // Whether the last paint redrew the dial layer.
    bool DialRedrawn() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
