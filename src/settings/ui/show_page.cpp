/*
 * Lets the user edit the clock's dial marks, numerals, hands and outline, writing each change
 * straight into the live settings. Every control's handler stores its value and then calls
 * Changed(), which reloads all controls through Refresh() and redraws the clock. Refresh() blocks
 * the controls' signals while it fills them, since a spin box would otherwise report the new value
 * as an edit and start the cycle again.
 */
#include "settings/ui/show_page.h"

#include "face/face_shapes.h"
#include "face/scale_layout.h"
#include "settings/ui/hand_shape_list.h"
#include "settings/ui/look_page_support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace settings {

namespace {

constexpr int kListWidth = 58;
constexpr int kListHeight = 24;
// The lists lie on an ellipse wide enough that neighbours never overlap.
constexpr int kRingRadiusX = 122;
// Checked at the tightest places: the lists at 12 and 1 lie 122 * sin 30° = 61 apart sideways,
// more than their width of 58, and those at 1 and 2 about 38 apart in height, more than 24.
constexpr int kRingRadiusY = 105;
constexpr int kDotRadius = 70;
// Room for the ellipse, half a list at either side and a margin of 2 pixels: 244 + 58 + 4 = 306
// wide, and 238 high.
constexpr int kRingWidth = 2 * kRingRadiusX + kListWidth + 4;
constexpr int kRingHeight = 2 * kRingRadiusY + kListHeight + 4;

const char* const kHandNames[] = {"短針(&H)", "長針(&M)", "秒針(&E)"};

QIcon DialIcon(int style) {
    const int w = 44, h = 38;
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(250, 230, 170));
    const QRectF box(2.5, 2.5, w - 5, h - 5);
    switch (style) {
    case 2: p.drawEllipse(box); break;
    case 3: {
        QPolygonF poly;
        for (const face::IntPoint& q : face::OctagonPoints(2, 2, w - 2, h - 2)) poly << QPointF(q.x, q.y);
        p.drawPolygon(poly);
        break;
    }
    // Style 1 and any unknown value get the rounded rectangle, matching Refresh(), which checks
    // the first button for them.
    default: p.drawRoundedRect(box, 8, 7); break;
    }
    return QIcon(pm);
}

}  // namespace

QComboBox* ShowPage::ShapeList(int hand) const { return shapes_[hand]; }

ShowPage::ShowPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    auto* top = new QHBoxLayout(this);

    // Marks, numerals and dots around a circle, as they lie on the dial.
    auto* scaleBox = new QGroupBox(QStringLiteral("目盛りと数字"), this);
    auto* scaleLayout = new QVBoxLayout(scaleBox);
    auto* ring = new QWidget(scaleBox);
    ring->setFixedSize(kRingWidth, kRingHeight);
    const QPointF centre(kRingWidth / 2.0, kRingHeight / 2.0);
    const int numeralSet = face::NumeralSet(settings().HardNumber);
    for (int p = 0; p < 12; ++p) {
        auto* list = new QComboBox(ring);
        // The entries stand in the numeric order of PositionChoice, because the handler and
        // Refresh() convert between index and choice by a plain cast.
        list->addItem(QStringLiteral("なし"));
        list->addItem(QStringLiteral("●"));
        const QString numeral = p == 0 ? QStringLiteral("12") : QStringLiteral(" %1").arg(p);
        list->addItem(numeral);
        list->setToolTip(face::NumeralText(numeralSet, p).replace(u'\n', u' '));
        const double a = p * M_PI / 6;
        // The angle runs clockwise from 12 o'clock, so x uses the sine and y the negative cosine.
        // Position 0 has its corner at x = 153 - 29 = 124 and y = 119 - 105 - 12 = 2.
        list->setGeometry(int(centre.x() + kRingRadiusX * std::sin(a) - kListWidth / 2.0),
                          int(centre.y() - kRingRadiusY * std::cos(a) - kListHeight / 2.0), kListWidth, kListHeight);
        positions_[p] = list;
        // activated is emitted only for a choice by the user, not when Refresh() sets the index.
        connect(list, &QComboBox::activated, this, [this, p](int choice) {
            SetChoice(settings().ScaleDisp, settings().HardNumber, p, static_cast<PositionChoice>(choice));
            Changed();
        });

        auto* dot = new QCheckBox(ring);
        dot->setToolTip(QStringLiteral("1分目盛"));
        // Half a step further than the list, so the box lies between two hours: p = 0 gives 15
        // degrees, between 12 and 1.
        const double b = (p + 0.5) * M_PI / 6;
        const double rd = kDotRadius;
        const QSize ds = dot->sizeHint();
        dot->setGeometry(int(centre.x() + rd * std::sin(b) - ds.width() / 2.0),
                         int(centre.y() - rd * std::cos(b) - ds.height() / 2.0), ds.width(), ds.height());
        dots_[p] = dot;
        connect(dot, &QCheckBox::clicked, this, [this, p](bool on) {
            SetMinuteDots(settings().ScaleDisp, p, on);
            Changed();
        });
    }
    // The bulk buttons sit in the middle of the circle.
    marks_ = new QPushButton(QStringLiteral("●/▮"), ring);
    allDots_ = new QPushButton(QStringLiteral("・"), ring);
    numerals_ = new QPushButton(QStringLiteral("1-12"), ring);
    marks_->setToolTip(QStringLiteral("5分目盛り: 丸、棒、なし"));
    allDots_->setToolTip(QStringLiteral("1分目盛り: すべて表示、すべて消す"));
    numerals_->setToolTip(QStringLiteral("数字: 正立、回転、外向き、なし"));
    const int bw = 50, bh = 26;
    // With the centre at y = 119 the three tops are 77, 106 and 134, which leaves small gaps
    // between buttons 26 high.
    marks_->setGeometry(int(centre.x() - bw / 2.0), int(centre.y() - bh * 1.6), bw, bh);
    allDots_->setGeometry(int(centre.x() - bw / 2.0), int(centre.y() - bh / 2.0), bw, bh);
    numerals_->setGeometry(int(centre.x() - bw / 2.0), int(centre.y() + bh * 0.6), bw, bh);
    connect(marks_, &QPushButton::clicked, this, [this] {
        CycleMarks(settings().ScaleDisp, settings().HardNumber);
        Changed();
    });
    connect(allDots_, &QPushButton::clicked, this, [this] {
        ToggleMinuteDots(settings().ScaleDisp);
        Changed();
    });
    connect(numerals_, &QPushButton::clicked, this, [this] {
        CycleNumerals(settings().ScaleDisp, settings().HardNumber);
        Changed();
    });
    scaleLayout->addWidget(ring, 0, Qt::AlignHCenter);
    auto* sizes = new QGridLayout;
    markSize_ = new QSpinBox(scaleBox);
    numeralSize_ = new QSpinBox(scaleBox);
    for (QSpinBox* s : {markSize_, numeralSize_}) {
        s->setRange(kNumeralSizeMin, kNumeralSizeMax);
        s->setSuffix(QStringLiteral(" %"));
        s->setSingleStep(5);
        // A typed number is reported when it is complete, not after each digit, so the clock is
        // not redrawn with half-typed sizes.
        s->setKeyboardTracking(false);
    }
    auto* markLabel = new QLabel(QStringLiteral("目盛りの大きさ(&K)"), scaleBox);
    auto* numeralLabel = new QLabel(QStringLiteral("数字の大きさ(&N)"), scaleBox);
    markLabel->setBuddy(markSize_);
    numeralLabel->setBuddy(numeralSize_);
    sizes->addWidget(markLabel, 0, 0);
    sizes->addWidget(markSize_, 0, 1);
    sizes->addWidget(numeralLabel, 1, 0);
    sizes->addWidget(numeralSize_, 1, 1);
    scaleLayout->addLayout(sizes);
    connect(markSize_, &QSpinBox::valueChanged, this, [this](int v) {
        settings().Hard5HourSize = static_cast<std::int16_t>(v);
        Changed();
    });
    connect(numeralSize_, &QSpinBox::valueChanged, this, [this](int v) {
        settings().Hard5HourFontSize = static_cast<std::int16_t>(v);
        Changed();
    });
    top->addWidget(scaleBox);

    auto* right = new QVBoxLayout;
    auto* handBox = new QGroupBox(QStringLiteral("針"), this);
    auto* hands = new QGridLayout(handBox);
    const char* const partNames[] = {"長さ", "後ろ", "幅"};
    for (int c = 0; c < 3; ++c)
        hands->addWidget(new QLabel(QString::fromUtf8(partNames[c]), handBox), 0, 2 + c, Qt::AlignHCenter);
    for (int h = 0; h < 3; ++h) {
        handShown_[h] = new QCheckBox(QString::fromUtf8(kHandNames[h]), handBox);
        shapes_[h] = new HandShapeList(h == 2 ? 0 : 1, handBox);
        hands->addWidget(handShown_[h], h + 1, 0);
        hands->addWidget(shapes_[h], h + 1, 1);
        connect(handShown_[h], &QCheckBox::clicked, this, [this, h](bool on) {
            // Each hand has its own bit: h = 2 is bit 4, so switching it off turns 7 into 3 and
            // leaves the other hands alone.
            settings().HardDisp = on ? (settings().HardDisp | (1 << h)) : (settings().HardDisp & ~(1 << h));
            Changed();
        });
        connect(shapes_[h], &QComboBox::activated, this, [this, h](int shape) {
            HandStyle(settings(), h) = static_cast<std::int16_t>(shape);
            Changed();
        });
        for (int c = 0; c < 3; ++c) {
            // The column number is cast to the part, so the headings, these columns and the loop
            // in Refresh() must keep the order of HandPart.
            const auto part = static_cast<HandPart>(c);
            auto* spin = new QSpinBox(handBox);
            // A typed value counts once it is complete, so the raise rule
            // does not act on its first digit.
            spin->setKeyboardTracking(false);
            if (part == HandPart::Width) spin->setRange(kHandWidthMin, kHandWidthMax);
            else spin->setRange(part == HandPart::Front ? kHandFrontMin : kHandBackMin, kHandLengthMax);
            handSpins_[h][c] = spin;
            hands->addWidget(spin, h + 1, 2 + c);
            connect(spin, &QSpinBox::valueChanged, this, [this, h, part, spin](int v) {
                // The stored value can differ from the one entered, so the return value decides
                // what the box shows.
                const int stored = SetHandValue(settings(), h, part, v);
                if (stored != v) {
                    // The value was raised to keep the hand long enough.
                    const QSignalBlocker block(spin);
                    // Signals are blocked here, or the correction would run this handler a second
                    // time.
                    spin->setValue(stored);
                }
                Changed();
            });
        }
    }
    right->addWidget(handBox);

    auto* dialBox = new QGroupBox(QStringLiteral("時計の形"), this);
    auto* dialRow = new QHBoxLayout(dialBox);
    auto* dialGroup = new QButtonGroup(this);
    const char* const dialTips[] = {"四角", "丸", "八角"};
    // The button ids are the values of Style themselves, 1 to 3, so the click handler can store
    // the id as it is; the array is indexed one lower.
    for (int style = 1; style <= 3; ++style) {
        auto* b = new QPushButton(dialBox);
        b->setIcon(DialIcon(style));
        b->setIconSize(QSize(44, 38));
        b->setCheckable(true);
        b->setToolTip(QString::fromUtf8(dialTips[style - 1]));
        dialGroup->addButton(b, style);
        dialRow->addWidget(b);
        dial_[style - 1] = b;
    }
    dialRow->addStretch(1);
    connect(dialGroup, &QButtonGroup::idClicked, this, [this](int style) {
        settings().Style = static_cast<std::int16_t>(style);
        Changed();
    });
    right->addWidget(dialBox);
    right->addStretch(1);
    top->addLayout(right);

    // Fills the controls for the first time. No setting is written by this, as the signals are
    // blocked.
    Refresh();
}

void ShowPage::Refresh() {
    const AppSettings& s = settings();
    for (int p = 0; p < 12; ++p) {
        // The blockers last to the end of the loop body and so cover both calls below.
        const QSignalBlocker a(positions_[p]), b(dots_[p]);
        positions_[p]->setCurrentIndex(static_cast<int>(ChoiceAt(s.ScaleDisp, s.HardNumber, p)));
        dots_[p]->setChecked(MinuteDotsAt(s.ScaleDisp, p));
    }
    for (int h = 0; h < 3; ++h) {
        const QSignalBlocker a(handShown_[h]), b(shapes_[h]);
        handShown_[h]->setChecked(s.HardDisp & (1 << h));
        // HandStyle is also used for assignment and takes the settings as changeable, so the const
        // reference will not do. Both names mean the same object.
        AppSettings& w = settings();
        // A stored shape outside the list is shown as the nearest entry; the setting itself is not
        // changed.
        shapes_[h]->setCurrentIndex(std::clamp<int>(HandStyle(w, h), 0, HandShapeList::kShapeCount - 1));
        for (int c = 0; c < 3; ++c) {
            const QSignalBlocker block(handSpins_[h][c]);
            handSpins_[h][c]->setValue(HandValue(w, h, static_cast<HandPart>(c)));
        }
    }
    for (int style = 1; style <= 3; ++style) {
        const QSignalBlocker block(dial_[style - 1]);
        // A Style outside 1 to 3 is shown as the first shape, so one button is checked in every
        // case.
        dial_[style - 1]->setChecked(s.Style == style || (style == 1 && (s.Style < 1 || s.Style > 3)));
    }
    const QSignalBlocker a(markSize_), b(numeralSize_);
    // A spin box limits the value to its range. As signals are blocked, an out-of-range setting
    // only looks limited and keeps its stored value.
    markSize_->setValue(s.Hard5HourSize);
    numeralSize_->setValue(s.Hard5HourFontSize);
}

// All controls are reloaded, not just the one used, because a single action can alter several: a
// bulk button changes many positions at once.
void ShowPage::Changed() {
    Refresh();
    RedrawClock(session_);
}

SettingsPage* MakeShowPage(SettingsSession& session, QWidget* parent) { return new ShowPage(session, parent); }

}  // namespace settings
