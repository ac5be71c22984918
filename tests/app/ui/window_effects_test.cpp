// The tool windows' style and translucency, and the dialogs' helpers on real widgets.
#include "app/ui/dialog_helpers.h"
#include "platform/gui/window_effects.h"
#include "platform/known_folders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QWindow>
#include <QPointer>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace WindowEffects;

// The widget must have been shown before: without a native window windowHandle() is null.
bool ClickThrough(QWidget& w) { return w.windowHandle()->flags().testFlag(Qt::WindowTransparentForInput); }

TEST(WindowEffects, TranslucencyBitsOfAToolWindow) {
    QWidget w;
    w.resize(100, 80);
    w.show();
    // The pass-through bit alone does not make the calendar click-through.
    ApplyWindowTranslucency(&w, 1u << 17, kCalendarBits, 128, Qt::white);
    EXPECT_FALSE(ClickThrough(w));
    // Without the translucency bit the level 128 is ignored as well.
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    // Bit 2 turns the translucency on and bit 17 lets clicks through; together both take effect,
    // with 128 / 255 giving about 0.5.
    ApplyWindowTranslucency(&w, (1u << 2) | (1u << 17), kCalendarBits, 128, Qt::white);
    EXPECT_TRUE(ClickThrough(w));
    EXPECT_NEAR(w.windowOpacity(), 128 / 255.0, 0.01);
    // Clearing the bits must undo what an earlier call set on the same window.
    ApplyWindowTranslucency(&w, 0, kCalendarBits, 128, Qt::white);
    EXPECT_FALSE(ClickThrough(w));
    ApplyWindowTranslucency(nullptr, 0xFFFFFFFF, kCalendarBits, 1, Qt::white);  // a window that is gone
}

TEST(WindowEffects, OnlyTheSeeThroughColourBecomesTransparent) {
    QWidget w;
    // See-through only: opaque, but the background colour is transparent.
    ApplyWindowTranslucency(&w, 1u << 16, kCalendarBits, 77, QColor(10, 20, 30));
    // The level 77 has no say here: see-through and translucency are separate bits.
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    QImage img(4, 2, QImage::Format_ARGB32_Premultiplied);
    // Filled opaque first, so the left half gets alpha 0 only if the painting replaces the pixels;
    // blending a transparent colour over them would leave the green.
    img.fill(Qt::green);
    QPainter p(&img);
    PaintKeyedBackground(p, &w, QRect(0, 0, 2, 2), QColor(10, 20, 30));
    // A colour other than the see-through one is painted as it is, on the same widget.
    PaintKeyedBackground(p, &w, QRect(2, 0, 2, 2), QColor(200, 0, 0));
    p.end();
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(img.pixel(3, 1), QColor(200, 0, 0).rgba());
}

TEST(WindowEffects, ToolWindowStyleKeepsTheClientArea) {
    QWidget w;
    QPointer<QWidget> child = new QWidget(&w);  // taking the sizing frame away leaves the children alone
    // geometry() leaves out the frame, so it must stay the same when the style changes the frame
    // around it.
    w.setGeometry(300, 200, 210, 180);
    w.show();
    // As a tool window with translucency on, at level 200, and shown again at the end. Changing a
    // window's flags hides it in Qt, which is why visibility is checked each time.
    ApplyToolWindowStyle(&w, true, false, true, 200, true);
    EXPECT_EQ(w.geometry(), QRect(300, 200, 210, 180));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowType(), Qt::Tool);
    EXPECT_NEAR(w.windowOpacity(), 200 / 255.0, 0.01);
    ApplyToolWindowStyle(&w, false, true, false, 200, false);
    EXPECT_EQ(w.geometry(), QRect(300, 200, 210, 180));
    EXPECT_EQ(w.windowType(), Qt::Window);
    // With translucency off the level 200 is passed but the window becomes opaque.
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    EXPECT_TRUE(child);
    // Without a taskbar button and without showing, the change leaves it hidden.
    ApplyToolWindowStyle(&w, false, false, false, 255, false);
    EXPECT_FALSE(w.isVisible());
}

TEST(WindowEffects, AnimationsEndShownOrHiddenWithTheirOpacity) {
    QWidget w;
    w.resize(120, 90);
    // Half opacity at the start, so the check at the end can tell restoring it from setting it to
    // 1.
    w.setWindowOpacity(0.5);
    auto spin = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    AnimateShow(&w, Animation::SlideDown, 60);
    EXPECT_TRUE(w.isVisible());
    spin(200);
    // A mask left over from the slide would go on cutting off part of the window.
    EXPECT_TRUE(w.mask().isEmpty());  // fully revealed, no cut left
    AnimateHide(&w, Animation::Fade, 60);
    spin(200);
    EXPECT_FALSE(w.isVisible());
    // The fade runs the opacity down; unless it is put back, the window would stay invisible when
    // next shown.
    EXPECT_NEAR(w.windowOpacity(), 0.5, 0.01);
}

TEST(DialogHelpers, BackgroundFontAndPathLines) {
    const QBrush& b = DialogBackground();
    EXPECT_FALSE(b.texture().isNull());  // the "patbmp8" tile from the resources
    EXPECT_EQ(b.texture().size(), QSize(64, 64));

    // Greyed labels on the tile stay readable: at least 3:1 against the
    // tile's average colour (the desktop's own greyed colour gives 1.4:1).
    QWidget dialog;
    ApplyDialogBackground(&dialog);
    // Relative luminance: each sRGB channel is made linear, then weighted by how bright the eye
    // sees it.
    const auto luminance = [](QColor c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    // Smooth scaling down to one pixel gives the tile's average colour.
    const QImage tile = b.texture().toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double paper = luminance(tile.pixelColor(0, 0));
    const double greyed = luminance(dialog.palette().color(QPalette::Disabled, QPalette::WindowText));
    // The tile is taken as the lighter side, so a greyed text brighter than it gives less than 1
    // and fails too.
    EXPECT_GE((paper + 0.05) / (greyed + 0.05), 3.0);

    QFont base;
    base.setPixelSize(12);
    // A small size is added to the base, 12 + 2 = 14, while 13 in the next line is taken as the
    // size itself.
    EXPECT_EQ(DeriveFont(base, 2, 0, false, false).pixelSize(), 14);
    EXPECT_EQ(DeriveFont(base, 13, 700, true, false, QStringLiteral("IPAGothic")).pixelSize(), 13);
    EXPECT_TRUE(DeriveFont(base, 0, 0, true, true).italic());

    QStringList paths;
    // One entry for each folder token, empty where unused, so that index 6 meets its own token.
    for (int i = 0; i < kFolderTokenCount; ++i) paths << QString();
    paths[6] = QStringLiteral("/home/u/Music");
    const auto folders = MakeFixedKnownFolders(paths);
    QLabel folder, file;
    // The known folder's path is replaced by its label, the folder below it follows after the
    // arrow, and the file name goes to the second label.
    ShowPathInTwoLines(&folder, &file, QStringLiteral("/home/u/Music/chimes/a.wav"), *folders);
    EXPECT_EQ(folder.text(), QStringLiteral("[ミュージック]  > chimes"));
    EXPECT_EQ(file.text(), QStringLiteral("a.wav"));
}

}  // namespace
