/*
 * Edits the Flicker setting, a single integer that holds several switches together with a
 * frequency and a range. The constructor reads it once to set up the controls and only then
 * connects them; from there each handler changes its own part of the live value. UpdateEnabling
 * makes the clock's controls follow the movement switch. The page only stores its changes and does
 * not notify a window itself. The picture at the bottom is independent of the setting and takes
 * random positions when it is built.
 */
#include "settings/ui/flicker_page.h"

#include "face/flicker.h"
#include "settings/effect_options.h"
#include "settings/flicker_options.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QSlider>
#include <QVBoxLayout>

namespace settings {

namespace {

// The page's picture: three small rectangles that sit a little differently
// at every opening, as the clock does.
class WobblePicture : public QWidget {
public:
    explicit WobblePicture(QWidget* parent) : QWidget(parent) {
        // Each rectangle moves right and down, and grows wider and taller,
        // by up to kWobble pixels; the picture holds the largest case.
        constexpr int kWobble = 10;
        const QRect base[] = {{6, 8, 36, 26}, {44, 22, 36, 26}, {78, 6, 30, 22}};
        QRect largest;
        // Right and bottom edges can shift by the move plus the growth, hence twice kWobble. The
        // third rectangle ends at x 107 and can reach 127, the second ends at y 47 and can reach
        // 67, so the picture is fixed at 128 by 68 pixels.
        for (const QRect& r : base) largest |= r.adjusted(kWobble, kWobble, 2 * kWobble, 2 * kWobble);
        setFixedSize(largest.right() + 1, largest.bottom() + 1);
        const QColor colours[] = {QColor(230, 120, 120), QColor(120, 190, 120), QColor(120, 150, 230)};
        for (int i = 0; i < 3; ++i) {
            auto* f = new QFrame(this);
            f->setFrameShape(QFrame::Box);
            // Without automatic filling the frame would not paint the Window colour set in its
            // palette below.
            f->setAutoFillBackground(true);
            QPalette pal = f->palette();
            pal.setColor(QPalette::Window, colours[i]);
            f->setPalette(pal);
            auto* rnd = QRandomGenerator::global();
            // The bound is exclusive, so adding one gives offsets from 0 to 10 inclusive.
            const int dx = rnd->bounded(kWobble + 1), dy = rnd->bounded(kWobble + 1), dw = rnd->bounded(kWobble + 1),
                      dh = rnd->bounded(kWobble + 1);
            // The move is added to both edges and keeps the size; the growth is added only to the
            // far edge. With dx 4 and dw 3 the first rectangle goes from x 6, width 36, to x 10,
            // width 39.
            f->setGeometry(base[i].adjusted(dx, dy, dx + dw, dy + dh));
        }
    }
};

}  // namespace

FlickerPage::FlickerPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    // This copy serves only the initial state. The handlers fetch the setting afresh, because
    // writing back an old copy would undo changes made by the other controls.
    const std::int32_t flicker = settings().Flicker;
    auto* top = new QVBoxLayout(this);
    auto* clockBox = new QGroupBox(QStringLiteral("時計"), this);
    auto* grid = new QGridLayout(clockBox);
    move_ = new QCheckBox(QStringLiteral("時計の表示位置を、時々に微妙に変える(&C)"), clockBox);
    size_ = new QCheckBox(QStringLiteral("時計の大きさも、微妙に変える(&Z)"), clockBox);
    // The box is filled and connected like the others, but while hidden it gives the user no way
    // to change its bit.
    size_->hide();
    fade_ = new QCheckBox(QStringLiteral("時計の透明度を、時々変える(&F)"), clockBox);
    frequencyLabel_ = new QLabel(QStringLiteral("頻度:"), clockBox);
    rangeLabel_ = new QLabel(QStringLiteral("範囲:"), clockBox);
    frequency_ = new QSlider(Qt::Horizontal, clockBox);
    frequency_->setRange(0, 3);
    frequency_->setPageStep(1);
    frequency_->setTickPosition(QSlider::TicksBelow);
    frequency_->setValue(face::FlickerFrequency(flicker));
    range_ = new QSlider(Qt::Horizontal, clockBox);
    range_->setRange(0, 5);
    range_->setPageStep(1);
    range_->setTickPosition(QSlider::TicksBelow);
    // Stored ranges 6 and 7 stand at the end of the slider until it is moved.
    range_->setValue(face::FlickerPageRange(flicker));
    frequencyName_ = new QLabel(face::FlickerFrequencyName(frequency_->value()), clockBox);
    rangeName_ = new QLabel(face::FlickerRangeName(range_->value()), clockBox);
    frequencyName_->setMinimumWidth(90);
    rangeName_->setMinimumWidth(90);
    grid->addWidget(move_, 0, 0, 1, 3);
    grid->addWidget(frequencyLabel_, 1, 0);
    grid->addWidget(frequency_, 1, 1);
    grid->addWidget(frequencyName_, 1, 2);
    grid->addWidget(rangeLabel_, 2, 0);
    grid->addWidget(range_, 2, 1);
    grid->addWidget(rangeName_, 2, 2);
    grid->addWidget(fade_, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 24);
    top->addWidget(clockBox);

    auto* placeBox = new QGroupBox(QStringLiteral("ウインドの表示位置"), this);
    auto* place = new QVBoxLayout(placeBox);
    dialogPlace_ = new QCheckBox(QStringLiteral("設定ウインドの表示位置を、表示毎に微妙に変える(&S)"), placeBox);
    messagePlace_ = new QCheckBox(QStringLiteral("メッセージの表示位置を、表示毎に微妙に変える(&M)"), placeBox);
    place->addWidget(dialogPlace_);
    place->addWidget(messagePlace_);
    top->addWidget(placeBox);
    top->addWidget(new WobblePicture(this), 0, Qt::AlignRight);
    top->addStretch(1);

    const std::pair<QCheckBox*, int> boxes[] = {{move_, kFlickerMove}, {size_, kFlickerSize}, {fade_, kFlickerFade},
                                                {dialogPlace_, kFlickerDialogPlace},
                                                {messagePlace_, kFlickerMessagePlace}};
    for (const auto& [box, bit] : boxes) {
        box->setChecked(BitSet(flicker, bit));
        // The bit is copied into the handler because the table is local to the constructor and
        // gone by the time of a click. Only the movement switch affects which controls are usable,
        // so the others skip that update.
        connect(box, &QCheckBox::clicked, this, [this, bit = bit](bool on) {
            SetBitOf(settings().Flicker, bit, on);
            if (bit == kFlickerMove) UpdateEnabling();
        });
    }
    connect(frequency_, &QSlider::valueChanged, this, [this](int v) {
        SetFlickerFrequency(settings().Flicker, v);
        frequencyName_->setText(face::FlickerFrequencyName(v));
    });
    // Connecting after the initial setValue matters here: otherwise merely opening the page would
    // write the slider's end position, 5, over a stored range of 6 or 7.
    connect(range_, &QSlider::valueChanged, this, [this](int v) {
        SetFlickerRange(settings().Flicker, v);
        rangeName_->setText(face::FlickerRangeName(v));
    });
    UpdateEnabling();
}

// Follows the stored bit, so the handler has to write it first. Both place switches are left out
// because they work without the clock's movement. Disabled controls keep their values, so
// switching movement off and on again brings back the same choices.
void FlickerPage::UpdateEnabling() {
    const bool on = BitSet(settings().Flicker, kFlickerMove);
    // The element type is spelled out because the members are pointers to different widget
    // classes, from which no common list type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{frequencyLabel_, frequency_, frequencyName_, rangeLabel_, range_,
                                                      rangeName_, size_, fade_})
        w->setEnabled(on);
}

SettingsPage* MakeFlickerPage(SettingsSession& session, QWidget* parent) { return new FlickerPage(session, parent); }

}  // namespace settings
