/*
 * Builds the page that edits the dial's marks, numerals and dots, the hands and the dial shape,
 * writing each choice straight into the live settings. The constructor lays out the controls and
 * ties them to handlers, which store a value or run a bulk change and then call Changed. Changed
 * reloads the controls through Refresh and has the clock redrawn, so the settings hold the state
 * and the widgets only mirror it. Refresh blocks the widgets' signals while it loads them, so a
 * reload is not taken for an edit.
 */
#include "settings/ui/show_page.h"

#include "face/face_shapes.h"
#include "face/scale_layout.h"
#include "settings/ui/hand_shape_list.h"
#include "settings/ui/look_page_support.h"
#include "settings/ui/ring_layout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace settings {

namespace {

// The index is the hand number used throughout the page: it picks the row of the grid and the bit
// of HardDisp, so the order cannot change alone.
const char* const kHandNames[] = {"短針(&H)", "長針(&M)", "秒針(&E)"};

QIcon DialIcon(int style) {
    const int w = 44, h = 38;
    QPixmap pm(w, h);
    // A new pixmap starts with undefined contents, so it is cleared before the shape is drawn on
    // it.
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
    // Style 1 and unknown values share the rounded box, just as Refresh falls back to the first
    // button.
    default: p.drawRoundedRect(box, 8, 7); break;
    }
    return QIcon(pm);
}

// The bulk buttons are as wide as the widest of their texts needs: the least
// width the style gives a dialog's button would push the dots and the lists
// of the ring apart.
void FitToWidestText(std::initializer_list<QPushButton*> buttons) {
    int width = 0;
    for (QPushButton* b : buttons) {
        QStyleOptionButton option;
        option.initFrom(b);
        const int margins = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, b) +
                                 b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, b));
        width = std::max(width, b->fontMetrics().horizontalAdvance(b->text()) + margins);
    }
    // All the buttons get the width of the neediest one, but never less than their own height:
    // with a need of 20 and a height of 24 the button becomes 24 wide.
    for (QPushButton* b : buttons) b->setFixedWidth(std::max(width, b->sizeHint().height()));
}

}  // namespace

// Defined here and not in the header, where HandShapeList is only declared: the conversion to
// QComboBox* needs the full class.
QComboBox* ShowPage::ShapeList(int hand) const { return shapes_[hand]; }

ShowPage::ShowPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    auto* top = new QVBoxLayout(this);

    // Marks, numerals and dots around a circle, as they lie on the dial; the
    // sizes of the marks and numerals beside it.
    auto* scaleBox = new QGroupBox(QStringLiteral("目盛りと数字"), this);
    auto* scaleRow = new QHBoxLayout(scaleBox);
    auto* ring = new RingLayout;
    const int numeralSet = face::NumeralSet(settings().HardNumber);
    for (int p = 0; p < 12; ++p) {
        auto* list = new QComboBox(scaleBox);
        // The order of the three entries is the numeric order of PositionChoice: the handler casts
        // the index to it and Refresh casts it back. A new entry must keep both in step.
        list->addItem(QStringLiteral("なし"));
        list->addItem(QStringLiteral("●"));
        // Position 0 is the top of the dial, so it reads 12; position 3 reads 3.
        const QString numeral = p == 0 ? QStringLiteral("12") : QStringLiteral(" %1").arg(p);
        list->addItem(numeral);
        list->setToolTip(face::NumeralText(numeralSet, p).replace(u'\n', u' '));
        ring->AddHour(list);
        positions_[p] = list;
        // The activated signal comes only from a choice by the user, not from setCurrentIndex. The
        // position is captured by value because the loop variable is gone when the handler runs.
        connect(list, &QComboBox::activated, this, [this, p](int choice) {
            SetChoice(settings().ScaleDisp, settings().HardNumber, p, static_cast<PositionChoice>(choice));
            Changed();
        });

        auto* dot = new QCheckBox(scaleBox);
        dot->setToolTip(QStringLiteral("1分目盛"));
        ring->AddDot(dot);
        dots_[p] = dot;
        connect(dot, &QCheckBox::clicked, this, [this, p](bool on) {
            SetMinuteDots(settings().ScaleDisp, p, on);
            Changed();
        });
    }
    // The bulk buttons sit in the middle of the circle.
    marks_ = new QPushButton(QStringLiteral("●/▮"), scaleBox);
    allDots_ = new QPushButton(QStringLiteral("・"), scaleBox);
    numerals_ = new QPushButton(QStringLiteral("1-12"), scaleBox);
    marks_->setToolTip(QStringLiteral("5分目盛り: 丸、棒、なし"));
    allDots_->setToolTip(QStringLiteral("1分目盛り: すべて表示、すべて消す"));
    numerals_->setToolTip(QStringLiteral("数字: 正立、回転、外向き、なし"));
    auto* bulk = new QVBoxLayout;
    for (QPushButton* b : {marks_, allDots_, numerals_}) bulk->addWidget(b);
    // Measures the texts, so it has to come after they are set.
    FitToWidestText({marks_, allDots_, numerals_});
    ring->SetCentre(bulk);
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
    scaleRow->addLayout(ring, 1);  // the ring centres itself in the room beside the sizes
    // Each size's label above its box, beside the middle of the ring.
    auto* sizes = new QFormLayout;
    sizes->setRowWrapPolicy(QFormLayout::WrapAllRows);
    sizes->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    markSize_ = new QSpinBox(scaleBox);
    numeralSize_ = new QSpinBox(scaleBox);
    for (QSpinBox* s : {markSize_, numeralSize_}) {
        s->setRange(kNumeralSizeMin, kNumeralSizeMax);
        s->setSuffix(QStringLiteral(" %"));
        s->setSingleStep(5);
        // Without this, typing 120 would store and draw 1 and 12 on the way; now the value arrives
        // on Enter, on leaving the box or by a step.
        s->setKeyboardTracking(false);
    }
    auto* markLabel = new QLabel(QStringLiteral("目盛りの大きさ(&K)"), scaleBox);
    auto* numeralLabel = new QLabel(QStringLiteral("数字の大きさ(&N)"), scaleBox);
    markLabel->setBuddy(markSize_);
    numeralLabel->setBuddy(numeralSize_);
    sizes->addRow(markLabel, markSize_);
    sizes->addRow(numeralLabel, numeralSize_);
    scaleRow->addLayout(sizes);
    // valueChanged also fires for changes made by code. It is therefore connected after setRange,
    // which may move the initial 0 to the minimum and would otherwise overwrite the stored size
    // before Refresh has read it.
    connect(markSize_, &QSpinBox::valueChanged, this, [this](int v) {
        settings().Hard5HourSize = static_cast<std::int16_t>(v);
        Changed();
    });
    connect(numeralSize_, &QSpinBox::valueChanged, this, [this](int v) {
        settings().Hard5HourFontSize = static_cast<std::int16_t>(v);
        Changed();
    });
    top->addWidget(scaleBox, 1);

    auto* bottom = new QHBoxLayout;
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
            // Only the bit of this hand changes: with HardDisp 7, switching off hand 1 clears the
            // bit of value 2 and leaves 5.
            settings().HardDisp = on ? (settings().HardDisp | (1 << h)) : (settings().HardDisp & ~(1 << h));
            Changed();
        });
        connect(shapes_[h], &QComboBox::activated, this, [this, h](int shape) {
            HandStyle(settings(), h) = static_cast<std::int16_t>(shape);
            Changed();
        });
        for (int c = 0; c < 3; ++c) {
            const auto part = static_cast<HandPart>(c);
            auto* spin = new QSpinBox(handBox);
            // A typed value counts once it is complete, so the raise rule
            // does not act on its first digit.
            spin->setKeyboardTracking(false);
            // A typed value below the bound is raised to it, not thrown away.
            spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
            // The range is set before the connection below, so that a value moved by the range
            // cannot reach the settings. Front and back have their own minimum but share the
            // maximum.
            if (part == HandPart::Width) spin->setRange(kHandWidthMin, kHandWidthMax);
            else spin->setRange(part == HandPart::Front ? kHandFrontMin : kHandBackMin, kHandLengthMax);
            handSpins_[h][c] = spin;
            hands->addWidget(spin, h + 1, 2 + c);
            connect(spin, &QSpinBox::valueChanged, this, [this, h, part, spin](int v) {
                // SetHandValue may store another value than the one typed, and its result is what
                // the box must show. The blocker keeps the correction from entering this handler a
                // second time.
                const int stored = SetHandValue(settings(), h, part, v);
                if (stored != v) {
                    // The value was raised to keep the hand long enough.
                    const QSignalBlocker block(spin);
                    spin->setValue(stored);
                }
                Changed();
            });
        }
    }
    // Row 0 holds the headings and rows 1 to 3 the hands; the empty row 4 takes the spare height
    // and keeps them together at the top.
    hands->setRowStretch(4, 1);
    bottom->addWidget(handBox, 1);

    auto* dialBox = new QGroupBox(QStringLiteral("時計の形"), this);
    auto* dialColumn = new QVBoxLayout(dialBox);
    auto* dialGroup = new QButtonGroup(this);
    const char* const dialTips[] = {"四角", "丸", "八角"};
    for (int style = 1; style <= 3; ++style) {
        auto* b = new QPushButton(dialBox);
        b->setIcon(DialIcon(style));
        b->setIconSize(QSize(44, 38));
        b->setCheckable(true);
        b->setToolTip(QString::fromUtf8(dialTips[style - 1]));
        // The id in the group is the Style value itself, so the click handler can store it
        // unchanged, while the array counts from 0. The group is exclusive by default, which
        // leaves one button down.
        dialGroup->addButton(b, style);
        dialColumn->addWidget(b);
        dial_[style - 1] = b;
    }
    dialColumn->addStretch(1);
    connect(dialGroup, &QButtonGroup::idClicked, this, [this](int style) {
        settings().Style = static_cast<std::int16_t>(style);
        Changed();
    });
    bottom->addWidget(dialBox);
    top->addLayout(bottom);

    // Must stay last: Refresh uses the pointers of all the controls made above.
    Refresh();
}

// Loads the widgets from the settings and writes nothing back. A stored size or length outside a
// spin box's range shows as the nearest bound while the setting keeps its value. The blockers are
// essential for the spin boxes, whose handlers listen to valueChanged and would otherwise store
// that bound and call Changed again.
void ShowPage::Refresh() {
    const AppSettings& s = settings();
    for (int p = 0; p < 12; ++p) {
        const QSignalBlocker a(positions_[p]), b(dots_[p]);
        positions_[p]->setCurrentIndex(static_cast<int>(ChoiceAt(s.ScaleDisp, s.HardNumber, p)));
        dots_[p]->setChecked(MinuteDotsAt(s.ScaleDisp, p));
    }
    for (int h = 0; h < 3; ++h) {
        const QSignalBlocker a(handShown_[h]), b(shapes_[h]);
        handShown_[h]->setChecked(s.HardDisp & (1 << h));
        // HandStyle returns a reference that the shape handler assigns through, so it is given the
        // settings without const.
        AppSettings& w = settings();
        // A stored shape outside the list shows as its first or last entry, since a combo box has
        // nothing to show for such an index.
        shapes_[h]->setCurrentIndex(std::clamp<int>(HandStyle(w, h), 0, HandShapeList::kShapeCount - 1));
        for (int c = 0; c < 3; ++c) {
            const QSignalBlocker block(handSpins_[h][c]);
            handSpins_[h][c]->setValue(HandValue(w, h, static_cast<HandPart>(c)));
        }
    }
    for (int style = 1; style <= 3; ++style) {
        const QSignalBlocker block(dial_[style - 1]);
        // An exclusive group ignores unchecking its checked button, so going from style 1 to 3 the
        // first pass leaves button 1 down, and checking button 3 releases it. A Style such as 0 or
        // 7 shows as button 1.
        dial_[style - 1]->setChecked(s.Style == style || (style == 1 && (s.Style < 1 || s.Style > 3)));
    }
    const QSignalBlocker a(markSize_), b(numeralSize_);
    markSize_->setValue(s.Hard5HourSize);
    numeralSize_->setValue(s.Hard5HourFontSize);
}

// The common end of the handlers. All controls are reloaded, not just the one used, because one
// action can alter many: a bulk button may change all twelve positions.
void ShowPage::Changed() {
    Refresh();
    RedrawClock(session_);
}

SettingsPage* MakeShowPage(SettingsSession& session, QWidget* parent) { return new ShowPage(session, parent); }

}  // namespace settings
