/*
 * Builds the controls for window opacity, clock blending and animations from the live settings,
 * and writes each change straight back through the signal handlers. Translucency changes then go
 * on through ApplyTranslucency to the window concerned, blend changes redraw the clock, and
 * animation values are only stored. A handler stores its value first, because ApplyTranslucency
 * and UpdateEnabling read the settings and not the controls. The rows come from shared tables,
 * whose order ties table entries, widget arrays and grid cells together.
 */
#include "settings/ui/effects_page.h"

#include "platform/gui/window_effects.h"
#include "settings/ui/look_page_support.h"
#include "settings/ui/window_pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace settings {

namespace {

constexpr int kTimerStyleCommand = 4103;   // the timer window applies its style again

QLabel* PictureLabel(TranslucentWindow w, int size, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setPixmap(WindowPicture(w, size));
    return l;
}

}  // namespace

// Controls get their stored values before their signals are connected, so opening the page neither
// writes settings nor redraws a window. A stored value outside a control's range is therefore
// shown clamped but stays as stored until the user changes it. The handlers outlive this call, so
// they capture only the page and the row number by value and look up settings and table rows
// again.
EffectsPage::EffectsPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    AppSettings& s = settings();
    const int picture = model().run.DpiClass >= 2 ? 24 : 16;
    auto* top = new QVBoxLayout(this);

    auto* layerBox = new QGroupBox(QStringLiteral(" 半透明 (&L)"), this);
    auto* layer = new QGridLayout(layerBox);
    const auto& rows = TranslucencyRows();
    // The table must keep the order of TranslucentWindow, since the accessors in the header index
    // these arrays by the enum value. The opacity itself is found through row.level, which need
    // not equal i.
    for (int i = 0; i < int(rows.size()); ++i) {
        const TranslucencyRow& row = rows[i];
        translucent_[i] = new QCheckBox(QString::fromUtf8(row.label), layerBox);
        translucent_[i]->setChecked(BitSet(s.LayerWindow, row.layerBit));
        opacity_[i] = new QSlider(Qt::Horizontal, layerBox);
        opacity_[i]->setRange(0, 255);
        opacity_[i]->setPageStep(16);
        opacity_[i]->setTickPosition(QSlider::TicksBelow);
        opacity_[i]->setTickInterval(16);
        opacity_[i]->setValue(s.LayerLevels[row.level]);
        opacity_[i]->setToolTip(QStringLiteral("不透明度 (16～255)"));
        opacityText_[i] = new QLabel(QString::number(s.LayerLevels[row.level]), layerBox);
        opacityText_[i]->setMinimumWidth(28);
        layer->addWidget(PictureLabel(row.window, picture, layerBox), i, 0);
        layer->addWidget(translucent_[i], i, 1);
        layer->addWidget(opacity_[i], i, 2);
        layer->addWidget(opacityText_[i], i, 3);
        // Runs for ticking and unticking alike, so the window also gets the mask with its bit
        // cleared. The signal is clicked, which setChecked from code does not emit.
        connect(translucent_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            SetBitOf(settings().LayerWindow, TranslucencyRows()[i].layerBit, on);
            ApplyTranslucency(i);
            UpdateEnabling();
        });
        // The slider can reach 0, so values are corrected here. If 5 snaps to 16, setValue(16)
        // calls this handler again, and that inner call stores and shows 16.
        connect(opacity_[i], &QSlider::valueChanged, this, [this, i](int v) {
            const int snapped = SnapOpacity(v);
            if (snapped != v) {
                // Below the floor the window would all but vanish.
                opacity_[i]->setValue(snapped);
                // The inner call has done all the work; going on would overwrite the snapped value
                // with the raw v.
                return;
            }
            settings().LayerLevels[TranslucencyRows()[i].level] = static_cast<std::int16_t>(v);
            opacityText_[i]->setText(QString::number(v));
            // While the window is opaque the level is only stored; ticking its box applies it
            // later.
            if (BitSet(settings().LayerWindow, TranslucencyRows()[i].layerBit)) ApplyTranslucency(i);
        });
    }
    layer->setColumnStretch(2, 1);
    top->addWidget(layerBox);

    auto* blendBox = new QGroupBox(QStringLiteral(" 溶け込み (&B)"), this);
    auto* blendRow = new QHBoxLayout(blendBox);
    blend_ = new QSlider(Qt::Horizontal, blendBox);
    blend_->setRange(kBlendMin, kBlendMax);
    blend_->setPageStep(16);
    blend_->setTickPosition(QSlider::TicksBelow);
    blend_->setTickInterval(32);
    blend_->setValue(s.BlendAlpha);
    blend_->setToolTip(QStringLiteral("針と文字が文字盤溶け込みます"));
    blendText_ = new QLabel(QString::number(s.BlendAlpha), blendBox);
    blendText_->setMinimumWidth(28);
    blendRow->addWidget(blend_, 1);
    blendRow->addWidget(blendText_);
    connect(blend_, &QSlider::valueChanged, this, [this](int v) {
        settings().BlendAlpha = static_cast<std::int16_t>(v);
        blendText_->setText(QString::number(v));
        RedrawClock(session_);
    });
    top->addWidget(blendBox);

    auto* animBox = new QGroupBox(QStringLiteral(" アニメーション (&A)"), this);
    auto* anim = new QGridLayout(animBox);
    const auto& switches = AnimationSwitches();
    for (int i = 0; i < int(switches.size()); ++i) {
        animation_[i] = new QCheckBox(QString::fromUtf8(switches[i].label), animBox);
        animation_[i]->setChecked(BitSet(s.AnimateWindow, switches[i].bit));
        // Four boxes to a row: switch 5 goes to row 1, column 1. Rows 2 and 3 hold the times and
        // the switch mode, so a ninth switch would collide with them.
        anim->addWidget(animation_[i], i / 4, i % 4);
        connect(animation_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            SetBitOf(settings().AnimateWindow, AnimationSwitches()[i].bit, on);
            UpdateEnabling();
        });
    }
    // Captures by reference, which is fine only because it is called within this constructor. Each
    // call fills two neighbouring columns of row 2, the label and then its spin box.
    auto makeTime = [&](int min, int max, int value, const QString& label, int column) {
        auto* spin = new QSpinBox(animBox);
        spin->setRange(min, max);
        spin->setValue(std::clamp(value, min, max));
        spin->setSuffix(QStringLiteral(" ms"));
        auto* l = new QLabel(label, animBox);
        l->setBuddy(spin);
        anim->addWidget(l, 2, column, Qt::AlignRight);
        anim->addWidget(spin, 2, column + 1);
        return spin;
    };
    time_ = makeTime(kAnimateTimeMin, kAnimateTimeMax, s.AnimateWindowTime, QStringLiteral("時間(&T)"), 0);
    messageTime_ = makeTime(kMessageAnimateTimeMin, kMessageAnimateTimeMax, s.AnimateWindowTime2,
                            QStringLiteral("メッセージ(&M)"), 2);
    time_->setToolTip(QStringLiteral("ウインドと設定画面のアニメーション時間"));
    messageTime_->setToolTip(QStringLiteral("メッセージのアニメーション時間"));
    // The spin box selects its text itself when its arrows, the wheel or the
    // keys step it; while the user types, the text stays as typed.
    connect(time_, &QSpinBox::valueChanged, this,
            [this](int v) { settings().AnimateWindowTime = static_cast<std::int16_t>(v); });
    connect(messageTime_, &QSpinBox::valueChanged, this,
            [this](int v) { settings().AnimateWindowTime2 = static_cast<std::int16_t>(v); });
    test_ = new QPushButton(QStringLiteral("テスト"), animBox);
    test_->setToolTip(QStringLiteral("切り替え時間のテスト"));
    auto* modeLabel = new QLabel(QStringLiteral("設定画面の切り替え"), animBox);
    switchMode_ = new QComboBox(animBox);
    for (const char* t : {"ノーマル(上下)", "左上⇒右上", "気分しだい", "スマホ風?"}) switchMode_->addItem(QString::fromUtf8(t));
    // Keeps the index within the four items, so a stored 7 selects the last one.
    switchMode_->setCurrentIndex(std::clamp<int>(s.SettingWindowAnimate, 0, 3));
    modeLabel->setBuddy(switchMode_);
    anim->addWidget(modeLabel, 3, 0, 1, 2);
    anim->addWidget(switchMode_, 3, 2);
    anim->addWidget(test_, 3, 3);
    connect(switchMode_, &QComboBox::activated, this,
            [this](int i) { settings().SettingWindowAnimate = static_cast<std::int16_t>(i); });
    // Plays the hide and then the show on this page with one duration, read once so that editing
    // the time in between cannot make the halves differ. With 200 ms the show is due 220 ms after
    // the timer starts. The page is the timer's context object, so the show is dropped if the page
    // is destroyed first.
    connect(test_, &QPushButton::clicked, this, [this] {
        if (!BitSet(settings().AnimateWindow, 1)) return;
        const int ms = settings().AnimateWindowTime;
        WindowEffects::AnimateHide(this, WindowEffects::Animation::SlideDown, ms);
        QPointer<QWidget> self(this);
        QTimer::singleShot(ms + 20, this, [self, ms] {
            if (self) WindowEffects::AnimateShow(self, WindowEffects::Animation::SlideDown, ms);
        });
    });
    top->addWidget(animBox);
    top->addStretch(1);
    UpdateEnabling();
}

// Brings one window in line with the settings already stored for row i. The clock and the timer
// window are only told to refresh, while the two calendars and the world clock are handed mask,
// opacity and background colour directly. Nothing is touched while the session is grabbing.
void EffectsPage::ApplyTranslucency(int i) {
    if (session_.grabbing) return;
    const TranslucencyRow& row = TranslucencyRows()[i];
    AppSettings& s = settings();
    ToolWindows& w = session_.app.windows;
    const auto layer = static_cast<std::uint32_t>(s.LayerWindow);
    const int alpha = s.LayerLevels[row.level];
    // QColor accepts channels from 0 to 255 only, so just the low byte of each is used: 256
    // becomes 0 and -1 becomes 255.
    auto colour = [&](int entry) {
        const SettingsColor& c = s.Colors[entry];
        return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
    };
    switch (row.window) {
    case TranslucentWindow::Clock: RedrawClock(session_); break;
    case TranslucentWindow::Message: break;  // the next message window takes it
    case TranslucentWindow::Timer: RefreshWindow(session_, w.timerWindow, kTimerStyleCommand); break;
    case TranslucentWindow::Calendar:
        WindowEffects::ApplyWindowTranslucency(w.calendar, layer, WindowEffects::kCalendarBits, alpha, colour(CalBackColor));
        break;
    case TranslucentWindow::DayCalendar:
        WindowEffects::ApplyWindowTranslucency(w.dayCalendar, layer, WindowEffects::kDayCalendarBits, alpha,
                                               colour(DayInfoBackColor));
        break;
    case TranslucentWindow::WorldClock:
        WindowEffects::ApplyWindowTranslucency(w.worldClock, layer, WindowEffects::kWorldClockBits, alpha,
                                               colour(ZoneBackColor));
        break;
    }
}

// Needs every control to exist, so the constructor calls it last; afterwards each checkbox click
// calls it. It greys controls out without changing their values, so an opacity or time is still
// there when its switch is turned on again.
void EffectsPage::UpdateEnabling() {
    const AppSettings& s = settings();
    const auto& rows = TranslucencyRows();
    for (int i = 0; i < int(rows.size()); ++i) opacity_[i]->setEnabled(BitSet(s.LayerWindow, rows[i].layerBit));
    const AnimationEnabling e = AnimationEnablingFor(s.AnimateWindow);
    test_->setEnabled(e.testAndMode);
    switchMode_->setEnabled(e.testAndMode);
    time_->setEnabled(e.time);
    messageTime_->setEnabled(e.message);
    // The index is fixed, so moving this entry in the AnimationSwitches table means changing it
    // here too.
    animation_[6]->setEnabled(e.message);  // "フェード効果" belongs to the message window
}

SettingsPage* MakeEffectsPage(SettingsSession& session, QWidget* parent) { return new EffectsPage(session, parent); }

}  // namespace settings
