// Day calendar settings page.
#include "calendar/ui/day_calendar_page.h"

#include "calendar/day_calendar_background.h"
#include "calendar/ui/day_calendar_paper.h"
#include "calendar/ui/day_calendar_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Which setting each check box shows: the word, its bit, and whether it is
// shown inverted.
struct CheckDef {
    int id;
    const char* label;
    bool layer;        // a bit of LayerWindow, else of DayInfoSetting
    std::int32_t bit;
    // For 1313 a set bit 0x4 shows as an unchecked box, a clear one as checked.
    bool inverted;
};
const CheckDef kChecks[] = {
    {1312, "日めくりを表示する(&D)", false, 0x1, false},
    {1313, "サイズ変更枠", false, 0x4, true},
    {1314, "常に手前に表示", false, 0x2, false},
    {1315, "半透明", true, kLayerDayTranslucent, false},
    {1316, "背景を透明にする", true, kLayerDaySeeThrough, false},
    {1317, "後ろのウインドを操作", true, kLayerDayPassThrough, false},
    {1128, "マウスを近づけると消す(&H)（[shift]で無効）", false, 0x10, false},
    {1129, "旧暦の表示", false, 0x100, false},
    {1130, "年を年度で表示する(&S)", false, 0x4000, false},
    {1334, "月日操作後、数分で、今日に戻す(&A)", false, 0x1000, false},
};

// An id missing from the table gets the first entry, 1312, so callers have to pass a listed id.
const CheckDef& Def(int id) {
    for (const CheckDef& d : kChecks)
        if (d.id == id) return d;
    return kChecks[0];
}

// Each item of the pattern list is a swatch of the background it stands for,
// with its name, and a frame that marks the selected one.
class PatternDelegate : public QStyledItemDelegate {
public:
    PatternDelegate(QListWidget* list, const AppSettings& s) : QStyledItemDelegate(list), list_(list), settings_(s) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // A viewport 130 pixels high gives rows of 26; below 60 the floor of 12 takes over and
        // fewer than five rows fit.
        return {list_->viewport()->width(), std::max(list_->viewport()->height() / 5, 12)};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
        const int pattern = index.row();
        const SettingsColor& c = settings_.Colors[DayInfoBackColor];
        const QRect swatch = o.rect.adjusted(2, 2, -2, -2);
        QBrush brush = DayCalendarBackgroundBrush(pattern, QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF));
        const QImage& tile = DayCalendarPatternTile(pattern);
        // A brush is anchored to the painter's origin, not to the swatch; the shift by half a tile
        // moves where the tile's seams fall. A null tile has no size to shift by.
        if (!tile.isNull()) brush.setTransform(QTransform::fromTranslate(tile.width() / 2, tile.height() / 2));
        p->fillRect(swatch, brush);
        p->setPen(Qt::black);
        p->setFont(o.font);
        const QFontMetrics m(o.font);
        // drawText takes the baseline, so the ascent is added to put the top of the text 5 pixels
        // below the swatch's edge.
        p->drawText(swatch.left() + 8, swatch.top() + 5 + m.ascent(), DayCalendarPatternLabel(pattern));
        // An unselected row gets the same frame in the list's base colour, so it blends into the
        // list's background.
        p->setPen(o.state & QStyle::State_Selected ? QColor(Qt::black) : o.palette.color(QPalette::Base));
        p->setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel past the rectangle's width, hence -2 on the far sides:
        // in a row 100 wide the frame stands at x 1 and 98, just round the swatch's 2 to 97.
        p->drawRect(o.rect.adjusted(1, 1, -2, -2));
    }

private:
    QListWidget* list_;
    const AppSettings& settings_;
};

// The list lays its items out again when its height changes, as each is a
// fifth of it.
class PatternList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QListWidget::resizeEvent(e);
        doItemsLayout();
    }
};

// The opacity slider, with the band of opacities below the day calendar's
// normal one marked under its groove.
class LevelSlider : public QSlider {
public:
    // The band's end is fixed at construction; a later change of the normal opacity doesn't move
    // it.
    LevelSlider(int bandEnd, QWidget* parent) : QSlider(Qt::Horizontal, parent), bandEnd_(bandEnd) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QSlider::paintEvent(e);
        if (bandEnd_ <= 0) return;
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const int span = groove.width();
        const int x0 = groove.left();
        // With a groove 200 wide, a band end of 128 and a maximum of 255, the band is 200 * 128 /
        // 255 = 100 pixels long. The min keeps it within the groove, the max avoids a division by
        // zero.
        const int x1 = groove.left() + span * std::min(bandEnd_, maximum()) / std::max(maximum(), 1);
        QPainter p(this);
        p.fillRect(QRect(x0, height() - 3, x1 - x0, 2), palette().color(QPalette::Highlight));
    }

private:
    int bandEnd_;
};

}  // namespace

SettingsPage* MakeDayCalendarPage(SettingsSession& session, QWidget* parent) { return new DayCalendarPage(session, parent); }

// Fills each control from the live settings before connecting its signal, so that opening the page
// neither writes settings nor sends commands. UpdateEnabled comes last because it needs box 1317
// and the pattern list to exist.
DayCalendarPage::DayCalendarPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    setObjectName(QStringLiteral("DayInfoSetting"));
    AppSettings& s = settings();
    auto make = [this, &s](int id) {
        const CheckDef& d = Def(id);
        auto* box = new QCheckBox(QString::fromUtf8(d.label), this);
        box->setObjectName(QStringLiteral("check%1").arg(id));
        const std::int32_t word = d.layer ? s.LayerWindow : s.DayInfo.DayInfoSetting;
        box->setChecked(((word & d.bit) != 0) != d.inverted);
        // clicked is not emitted by setChecked, so setting a box from code never reaches Flip,
        // which would toggle the bit again.
        connect(box, &QCheckBox::clicked, this, [this, id] { Flip(id); });
        checks_[id] = box;
        return box;
    };

    // The window's look on the left, its background on the right; the fade
    // with its opacity and the page's contents below, where their long
    // labels have the page's whole width.
    auto* grid = new QGridLayout(this);
    grid->addWidget(make(1312), 0, 0, 1, 2);

    auto* window = new QVBoxLayout;
    for (int id : {1313, 1314, 1315, 1316, 1317}) window->addWidget(make(id));
    window->addStretch(1);
    grid->addLayout(window, 1, 0);

    auto* right = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("背景パターン(&P):"), this);
    patterns_ = new PatternList(this);
    patterns_->setObjectName(QStringLiteral("list1321"));
    // setItemDelegate takes no ownership; the delegate is freed with the list, which it has as its
    // parent.
    patterns_->setItemDelegate(new PatternDelegate(patterns_, s));
    patterns_->setUniformItemSizes(true);
    patterns_->setMinimumSize(160, 130);
    listLabel->setBuddy(patterns_);
    for (int i = 0; i < kDayCalendarPatternCount; ++i) patterns_->addItem(DayCalendarPatternLabel(i));
    // A stored pattern outside the list selects no row here and stays in the settings as it is.
    if (s.DayInfo.DayInfoBackBitmap >= 0 && s.DayInfo.DayInfoBackBitmap < kDayCalendarPatternCount)
        patterns_->setCurrentRow(s.DayInfo.DayInfoBackBitmap);
    connect(patterns_, &QListWidget::currentRowChanged, this, [this](int row) {
        AppSettings& st = settings();
        // Row -1 means no current item and must not be stored; an unchanged row needs no command.
        if (row < 0 || row == st.DayInfo.DayInfoBackBitmap) return;
        st.DayInfo.DayInfoBackBitmap = static_cast<std::int16_t>(row);
        if (QWidget* w = Window()) {
            SendCommand(w, daycmd::Background);
            w->update();
        }
    });
    right->addWidget(listLabel);
    right->addWidget(patterns_, 1);
    grid->addLayout(right, 1, 1);

    grid->addWidget(make(1128), 2, 0, 1, 2);
    auto* level = new QHBoxLayout;
    level->addWidget(new QLabel(QStringLiteral("マウスを近づけたときの\n透明度"), this));
    hideLevel_ = new LevelSlider(s.LayerLevels[LayerWindowLevelDayInfo], this);
    hideLevel_->setObjectName(QStringLiteral("slider1320"));
    // The range has to come before the value, as setValue clamps to the range in force: under the
    // default maximum of 99, a stored 200 would become 99.
    hideLevel_->setRange(0, 255);
    hideLevel_->setValue(s.LayerLevels[LayerWindowLevelMouseDayHide]);
    // Only the setting is written here; no command goes to the window. The range 0 to 255 fits the
    // 16-bit field.
    connect(hideLevel_, &QSlider::valueChanged, this,
            [this](int v) { settings().LayerLevels[LayerWindowLevelMouseDayHide] = static_cast<std::int16_t>(v); });
    level->addWidget(hideLevel_, 1);
    grid->addLayout(level, 3, 0, 1, 2);
    grid->addWidget(make(1129), 4, 0);
    grid->addWidget(make(1130), 4, 1);
    grid->addWidget(make(1334), 5, 0, 1, 2);
    // The empty row 6 takes the spare height, which keeps the controls together at the top.
    grid->setRowStretch(6, 1);
    // Both columns share the width: the list gives up some of it so that the
    // left column's labels are never cut.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    UpdateEnabled();
}

QCheckBox* DayCalendarPage::Check(int id) const {
    const auto it = checks_.find(id);
    return it == checks_.end() ? nullptr : it->second;
}

// Null while grabbing, so that making a picture of the page never sends commands to a day
// calendar; callers test the result before use.
QWidget* DayCalendarPage::Window() const { return session_.grabbing ? nullptr : session_.app.windows.dayCalendar.data(); }

void DayCalendarPage::UpdateEnabled() {
    const AppSettings& s = settings();
    const bool layered = s.LayerWindow & (kLayerDayTranslucent | kLayerDaySeeThrough);
    // Box 1317 needs the day calendar switched on and at least one of the translucent and
    // see-through bits. Disabling it leaves its own bit as stored.
    checks_[1317]->setEnabled((s.DayInfo.DayInfoSetting & 0x1) && layered);
    patterns_->setEnabled(!(s.LayerWindow & kLayerDaySeeThrough));
}

// Toggles the bit rather than reading the box, which also suits inverted entries: clicking 1313
// while 0x4 is set checks the box and clears the bit. This relies on box and bit agreeing
// beforehand. The setting changes before any command is sent, so a window handling the command
// finds the new value.
void DayCalendarPage::Flip(int id) {
    AppSettings& s = settings();
    const CheckDef& d = Def(id);
    (d.layer ? s.LayerWindow : s.DayInfo.DayInfoSetting) ^= d.bit;
    QWidget* w = Window();
    switch (id) {
    case 1312:
        // The main window opens or closes the day calendar and sets the bit to match.
        if (!session_.grabbing && session_.app.mainWindow) PostCommand(session_.app.mainWindow, cmd::DayCalendar);
        break;
    case 1313:
    case 1314:
    case 1315:
    case 1317:
        if (w) SendCommand(w, daycmd::Style);
        break;
    case 1316:
        // See-through mode bears on both the window's style and its background, so both commands
        // are sent before the repaint.
        if (w) {
            SendCommand(w, daycmd::Style);
            SendCommand(w, daycmd::Background);
            w->update();
        }
        break;
    case 1129:
    case 1130:
        if (w) {
            SendCommand(w, daycmd::Texts);
            w->update();
        }
        break;
    // 1128 and 1334 end here: their bits are stored, and no command is sent.
    default: break;
    }
    // Runs after every flip, since 1312, 1315 and 1316 decide whether box 1317 is enabled, and
    // 1316 also governs the pattern list.
    UpdateEnabled();
}
