/*
 * Shows the settings of the rim's changing colour beside a painted sample and six bars. Clicks
 * alter ColorArt and ColorArtStyle in session_.copies, and a function queued on onAccept later
 * writes both to the model and redraws the clock. Colours come the other way: a ColorArtSecond
 * command makes FollowGenerator read the generator and renew the parts whose numbers changed. In
 * ColorArt, bit 1 turns the art on and bit 2 concerns the scales.
 */
#include "settings/ui/art_page.h"

#include "app/ui/clock_window.h"
#include "app/ui/dialog_helpers.h"
#include "face/face_shapes.h"
#include "face/ui/clock_painter.h"
#include "face/ui/face_regions.h"
#include "settings/ui/look_page_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace settings {

// One of the six colour bars: a plain filled bar in its own colours, grey
// while the colour art is off.
class ArtBar : public QWidget {
public:
    ArtBar(int maximum, QColor bar, QColor back, QWidget* parent)
        : QWidget(parent), maximum_(maximum), bar_(bar), back_(back) {
        setMinimumSize(160, 14);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void SetValue(int v) {
        if (v == value_) return;
        value_ = v;
        update();
    }
    int Value() const { return value_; }
    void SetLit(bool lit) {
        lit_ = lit;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor grey(128, 128, 128);
        // drawRect with a thin pen draws its right and bottom edges one pixel beyond the
        // rectangle, so the rectangle is one smaller to keep the frame inside the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(r, lit_ ? back_ : grey);
        // The value is clamped only for painting; Value() returns what was set. In a bar 160 wide,
        // r is 159 wide, so 128 of 255 fills 128 * 159 / 255 = 79 pixels. A maximum of 0 gives an
        // empty bar instead of a division by zero.
        const int w = maximum_ > 0 ? std::clamp(value_, 0, maximum_) * r.width() / maximum_ : 0;
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), lit_ ? bar_ : grey);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r);
    }

private:
    int maximum_;
    QColor bar_, back_;
    int value_ = 0;
    bool lit_ = true;
};

// The sample: the dial shape the clock had when the dialog opened, less the
// hole of the chosen type, in the current colour-art colour.
class ArtSample : public QWidget {
public:
    ArtSample(const SettingsSession& session, QWidget* parent) : QWidget(parent), session_(session) {
        setFixedSize(150, 132);
    }
    void SetColour(face::ArtColour c) {
        colour_ = QColor(c.red, c.green, c.blue);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int W = width(), H = height();
        p.translate(W / 2, H / 2);
        const int style = session_.snapshot.Style;
        // The origin is the middle of the widget. At 150 by 132 the box runs from -75 to 75 across
        // and from -66 to 67 down.
        face::ShapeBox box{face::ShapeKind::RoundRect, -W / 2, -H / 2, W / 2, H / 2 + 1, 21, 17};
        if (style == 2) box.kind = face::ShapeKind::Ellipse;
        else if (style == 3) box.kind = face::ShapeKind::Octagon;
        const QPainterPath shape = face::ShapePath(box);
        const QPainterPath hole =
            face::ArtHolePath(session_.copies.ColorArtStyle, style, W, H, session_.copies.ColorArt);
        // This is the area covered by either the dial or the hole but not both. The hole is then
        // filled with the dialog's background, so the colour remains on the dial outside the hole.
        const QPainterPath painted = hole.isEmpty() ? shape : shape.subtracted(hole).united(hole.subtracted(shape));
        p.fillPath(painted, colour_);
        if (!hole.isEmpty()) {
            p.save();
            AlignBrushOrigin(this, p);
            p.fillPath(hole, DialogBackground());
            p.restore();
        }
    }

private:
    // Held by reference, so the session must outlive the widget; each paint then sees the latest
    // working copies.
    const SettingsSession& session_;
    QColor colour_;
};

namespace {

struct BarLook {
    const char* name;
    int maximum;
    QColor bar, back;
};
// The order is fixed by FollowGenerator, which writes red, green and blue to bars 0 to 2 and hue,
// saturation and brightness to bars 3 to 5.
const BarLook kBars[6] = {
    {"赤", 255, {192, 32, 32}, {255, 192, 192}},     {"緑", 255, {32, 192, 32}, {192, 255, 192}},
    {"青", 255, {32, 32, 192}, {192, 192, 255}},     {"色相", 360, {192, 192, 32}, {232, 232, 192}},
    {"彩度", 100, {32, 192, 192}, {192, 232, 232}}, {"明度", 100, {64, 64, 64}, {192, 192, 192}},
};

}  // namespace

ArtPage::ArtPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    SettingsWorkingCopies& copies = session_.copies;
    auto* top = new QVBoxLayout(this);
    art_ = new QCheckBox(QStringLiteral("カラー・アート(&A) --- 時計の縁の色が、刻々変化します。"), this);
    art_->setChecked(copies.ColorArt & 1);
    top->addWidget(art_);

    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    styleLabel_ = new QLabel(QStringLiteral("種類(&T):"), box);
    style_ = new QComboBox(box);
    for (const char* t : {"円", "だ円", "外周", "上下"}) style_->addItem(QString::fromUtf8(t));
    // A stored style outside 0 to 3 would leave the list without a selection, so 7 is shown as 3.
    // The copy itself keeps its value until the user picks a type.
    style_->setCurrentIndex(std::clamp<int>(copies.ColorArtStyle, 0, 3));
    styleLabel_->setBuddy(style_);
    keepScales_ = new QCheckBox(QStringLiteral("目盛りを隠さない(&S)"), box);
    // Bit 2 has the opposite sense of the box: when it is set, the box is unchecked.
    keepScales_->setChecked((copies.ColorArt & 2) == 0);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(styleLabel_);
    styleRow->addWidget(style_);
    styleRow->addStretch(1);
    grid->addLayout(styleRow, 0, 0, 1, 2);
    grid->addWidget(keepScales_, 1, 0, 1, 2);
    sample_ = new ArtSample(session_, box);
    grid->addWidget(sample_, 2, 0, 6, 1, Qt::AlignTop);
    for (int i = 0; i < 6; ++i) {
        bars_[i] = new ArtBar(kBars[i].maximum, kBars[i].bar, kBars[i].back, box);
        auto* row = new QHBoxLayout;
        auto* name = new QLabel(QString::fromUtf8(kBars[i].name), box);
        name->setMinimumWidth(32);
        row->addWidget(name);
        row->addWidget(bars_[i], 1);
        grid->addLayout(row, 2 + i, 1);
    }
    grid->setRowStretch(8, 1);
    top->addWidget(box);
    top->addStretch(1);

    // activated comes only from a choice by the user, so setting the index in code does not write
    // to the copies.
    connect(style_, &QComboBox::activated, this, [this](int i) {
        session_.copies.ColorArtStyle = static_cast<std::int16_t>(i);
        sample_->update();
    });
    connect(keepScales_, &QCheckBox::clicked, this, [this] {
        session_.copies.ColorArt ^= 2;
        sample_->update();
    });
    connect(art_, &QCheckBox::clicked, this, [this] {
        session_.copies.ColorArt ^= 1;
        ApplyEnabling();
        // Command skips the seconds while the art is off, so the sample and bars may be out of
        // date and have to catch up here.
        if (session_.copies.ColorArt & 1) FollowGenerator();
    });

    // The clock takes the copies with "OK" (after the frame's own commit of
    // them, which this repeats) and shows its rim at once.
    SettingsSession* s = &session_;
    // The function holds the session and not the page, so it does not depend on the page still
    // existing. Opening the page again queues another one, which writes the same copies.
    session_.onAccept.push_back([s] {
        s->app.model.settings.ColorArt = s->copies.ColorArt;
        s->app.model.settings.ColorArtStyle = s->copies.ColorArtStyle;
        RedrawClock(*s);
    });

    if (!session_.grabbing) session_.app.windows.colorArtPage = this;
    ApplyEnabling();
    FollowGenerator();
}

ArtPage::~ArtPage() = default;

// Defined here because the header only declares ArtSample, and turning its pointer into a QWidget
// pointer needs the full class.
QWidget* ArtPage::Sample() const { return sample_; }

// With a clock window open, its painter's generator is used, so the page shows the rim's own
// colour. Otherwise a private one is made on first use, hence the const_cast. The page does not
// advance it, so its colour stands still. The random source comes first because the generator is
// built on it, and the member order destroys them in reverse.
const face::ColorArtGenerator& ArtPage::Generator() const {
    if (auto* clock = qobject_cast<ClockWindow*>(session_.app.mainWindow)) return clock->Painter().ArtGenerator();
    if (!ownGenerator_) {
        auto* self = const_cast<ArtPage*>(this);
        self->ownRandom_ = std::make_unique<face::StdFaceRandom>(1);
        self->ownGenerator_ = std::make_unique<face::ColorArtGenerator>(*self->ownRandom_);
    }
    return *ownGenerator_;
}

void ArtPage::Command(int id, qint64) {
    if (id == cmd::ColorArtSecond && (session_.copies.ColorArt & 1)) FollowGenerator();
}

void ArtPage::FollowGenerator() {
    // The page only looks at the generator; the clock's paint advances it.
    const face::ColorArtGenerator& g = Generator();
    // The sample and the first three bars are renewed when a phase changes, the last three when
    // their own number does. The starting values of -1 mean that nothing has been shown yet, so
    // the first call fills everything.
    const std::array<int, 3> phases = g.Phases();
    colour_ = g.Current();
    if (phases != lastPhases_) sample_->SetColour(colour_);
    const int rgb[3] = {colour_.red, colour_.green, colour_.blue};
    for (int i = 0; i < 3; ++i)
        if (phases[i] != lastPhases_[i]) bars_[i]->SetValue(rgb[i]);
    const HsbValue hsb = RgbToHsb({colour_.red, colour_.green, colour_.blue});
    const std::array<int, 3> shown = {hsb.h, hsb.s, hsb.v};
    for (int i = 0; i < 3; ++i)
        if (shown[i] != lastShown_[i]) bars_[3 + i]->SetValue(shown[i]);
    // Stored last, because the comparisons above need the previous values.
    lastPhases_ = phases;
    lastShown_ = shown;
}

std::array<int, 6> ArtPage::BarValues() const {
    std::array<int, 6> v{};
    for (int i = 0; i < 6; ++i) v[i] = bars_[i]->Value();
    return v;
}

void ArtPage::ApplyEnabling() {
    const bool on = session_.copies.ColorArt & 1;
    // The art box is not in the list, so the art can be switched on again. SetLit below turns all
    // six bars grey, but they keep their values.
    for (QWidget* w : std::initializer_list<QWidget*>{styleLabel_, style_, keepScales_, bars_[0], bars_[1], bars_[2]})
        w->setEnabled(on);
    sample_->setVisible(on);
    for (ArtBar* b : bars_) b->SetLit(on);
}

SettingsPage* MakeArtPage(SettingsSession& session, QWidget* parent) { return new ArtPage(session, parent); }

}  // namespace settings
