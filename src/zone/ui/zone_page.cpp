// The world clock page of the settings dialog.
#include "zone/ui/zone_page.h"

#include "zone/ui/zone_place_editor.h"
#include "zone/ui/zone_places_commit.h"
#include "zone/world_clock_rows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Bits of the settings word LayerWindow, apart from the ZoneDisp bits in zonedisp. UpdateEnabling
// combines the first two to decide whether the third can be chosen.
constexpr std::int32_t kTranslucent = 0x80;
constexpr std::int32_t kSeeThrough = 0x100000;
constexpr std::int32_t kPassThrough = 0x200000;
// Command numbers this page sends to the world clock's window once a setting has been written:
// style after the frame, topmost and LayerWindow boxes, font as well after the see-through box,
// colours after the animation box.
constexpr int kWorldClockFont = 3101;
constexpr int kWorldClockColors = 3102;
constexpr int kWorldClockStyle = 3103;
// Minutes of a day shown by both sample bars: 1020 is 17:00, so each stands at 1020 of 1440, about
// 71 percent.
constexpr int kSampleMinutes = 1020;

// Keeps the page's state alive with the dialog, so that a page made again
// when the user comes back to it finds the same working copy.
class StateHolder : public QObject {
public:
    // The owner is the QObject parent, so Qt deletes the holder with it at the latest; the
    // session's hooks normally delete it earlier.
    StateHolder(QObject* owner, const SettingsSession* s, std::shared_ptr<ZonePageState> st)
        : QObject(owner), session(s), state(std::move(st)) {
        setObjectName(QStringLiteral("ZonePageState"));
    }
    // Only compared by address in ZonePageStateFor, so that a holder made for another session is
    // not taken for this one's.
    const SettingsSession* session;
    std::shared_ptr<ZonePageState> state;
};

// The coloured sample bar: ZoneProgFgColor on ZoneProgBkColor.
class ColoredBar : public QWidget {
public:
    // Keeps a reference to the settings, not a copy: every paint reads the colours as they are
    // then, and the settings must outlive the bar.
    ColoredBar(const AppSettings& s, QWidget* parent) : QWidget(parent), s_(s) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const SettingsColor& bk = s_.Colors[ZoneProgBkColor];
        const SettingsColor& fg = s_.Colors[ZoneProgFgColor];
        // The masks keep each component within the 0..255 that QColor accepts.
        p.fillRect(rect(), QColor(bk.r & 0xFF, bk.g & 0xFF, bk.b & 0xFF));
        // Multiplied before dividing, since 1020 / 1440 in integers would be 0. A bar 144 pixels
        // wide gets 144 * 1020 / 1440 = 102 pixels of foreground over the background filled first.
        p.fillRect(QRect(0, 0, width() * kSampleMinutes / 1440, height()), QColor(fg.r & 0xFF, fg.g & 0xFF, fg.b & 0xFF));
    }

private:
    const AppSettings& s_;
};

}  // namespace

// Looks among the frame's children for the holder made earlier for this session and returns its
// state. Failing that, it copies the live places into a new state and registers one accept and one
// reject hook. Because the hooks are added only on that path, coming back to the page does not
// commit the places twice. Without a frame there is no holder to find, and each call makes a state
// of its own.
std::shared_ptr<ZonePageState> ZonePageStateFor(SettingsSession& session) {
    QObject* owner = session.frame;
    if (owner)
        // Found by its name (the holder has no meta-object of its own).
        for (QObject* child : owner->children())
            if (child->objectName() == QLatin1String("ZonePageState"))
                if (auto* h = static_cast<StateHolder*>(child); h->session == &session) return h->state;
    auto state = std::make_shared<ZonePageState>();
    session.app.model.systemZones.Ensure();  // the places' list indices as the table has them
    state->places = StartWorkingList(session.app.model.zones, 0);
    // The holder ends with the session's OK or キャンセル, so a dialog that is
    // opened again starts from the live places.
    QPointer<StateHolder> holder = owner ? new StateHolder(owner, &session, state) : nullptr;
    AppContext& app = session.app;
    const bool grabbing = session.grabbing;
    // The lambda has its own share of the state, so the places survive the deletion of the holder
    // on the next line. QPointer turns null if the frame has already deleted the holder, and
    // deleting null does nothing. Places that were not edited, or any edits made while grabbing,
    // are not committed.
    session.onAccept.push_back([state, holder, &app, grabbing] {
        delete holder.data();
        if (state->changed && !grabbing) CommitZonePlaces(app, state->places);
    });
    // The working copy needs no undoing here, as it was never written to the live places; it goes
    // with its last owner.
    session.onReject.push_back([holder, &app, grabbing] {
        delete holder.data();
        // The snapshot put the open bit back: open or close the window to match it.
        if (grabbing) return;
        const bool wanted = (app.model.settings.ZoneDisp & zonedisp::Open) != 0;
        // One command both opens and closes the window, so it is sent only when the restored bit
        // and the window disagree. With the bit set and the window already open, sending it would
        // close the window.
        if (wanted != (app.windows.worldClock != nullptr) && app.mainWindow) SendCommand(app.mainWindow, cmd::WorldClock);
    });
    return state;
}

// Builds the controls, loads them from the settings and only then connects them. The handlers
// write straight into the live settings and tell the world clock's window, while the places go
// through the editor into the shared state and wait for the accept hook.
ZonePage::ZonePage(SettingsSession& session, QWidget* parent)
    : SettingsPage(session, parent), state_(ZonePageStateFor(session)) {
    AppSettings& s = settings();
    auto* layout = new QVBoxLayout(this);

    auto* display = new QGroupBox(QStringLiteral("表示"), this);
    auto* grid = new QGridLayout(display);
    auto box = [display](const QString& text) { return new QCheckBox(text, display); };
    // Made in the order of the grid, which is the order of the Tab key.
    showBox = box(QStringLiteral("世界時計を表示する(&W)"));
    frameBox = box(QStringLiteral("サイズ変更枠"));
    topBox = box(QStringLiteral("常に手前に表示"));
    passThroughBox = box(QStringLiteral("後ろのウインドを操作"));
    translucentBox = box(QStringLiteral("半透明"));
    seeThroughBox = box(QStringLiteral("背景を透明にする"));
    shortBox = box(QStringLiteral("短い形式(&S)"));
    weekdayBox = box(QStringLiteral("曜日の表示(&W)"));
    auto* hideLevelName = new QLabel(QStringLiteral("マウスを近づけたときの\n透明度"), display);
    mouseHideBox = box(QStringLiteral("マウスを近づけると消す(&H)（[shift]で無効）"));
    hideLevel = new QSlider(Qt::Horizontal, display);
    // The same range as the low byte that is read from LayerLevels below.
    hideLevel->setRange(0, 255);
    animateBox = box(QStringLiteral("一日経過バーのアニメーション(&A)"));
    animatedSample = new QProgressBar(display);
    animatedSample->setRange(0, 1440);
    animatedSample->setValue(kSampleMinutes);
    animatedSample->setTextVisible(false);
    animatedSample->setFixedHeight(8);
    coloredSample = new ColoredBar(s, display);
    // The level's name right above its slider: the two stand beside the
    // text-form boxes and the mouse-hide box, over both rows.
    auto* level = new QVBoxLayout;
    level->setSpacing(2);
    level->addWidget(hideLevelName);
    level->addWidget(hideLevel);
    auto* samples = new QVBoxLayout;
    samples->addWidget(animatedSample);
    samples->addWidget(coloredSample);
    auto* note = new QLabel(QStringLiteral("アニメーションを指定すると、色指定ができません。"), display);
    // Three columns, so that the group fits the dialog's page area: a row for
    // the window, one for its see-through options, one for the text's form;
    // the mouse-hide level beside its box, the bar's sample beside the
    // animation box.
    grid->addWidget(showBox, 0, 0);
    grid->addWidget(frameBox, 0, 1);
    grid->addWidget(topBox, 0, 2);
    grid->addWidget(passThroughBox, 1, 0);
    grid->addWidget(translucentBox, 1, 1);
    grid->addWidget(seeThroughBox, 1, 2);
    grid->addWidget(shortBox, 2, 0);
    grid->addWidget(weekdayBox, 2, 1);
    grid->addLayout(level, 2, 2, 2, 1);
    grid->addWidget(mouseHideBox, 3, 0, 1, 2);
    grid->addWidget(animateBox, 4, 0, 1, 2);
    grid->addLayout(samples, 4, 2);
    grid->addWidget(note, 5, 0, 1, 3);
    layout->addWidget(display);

    auto* placesBox = new QGroupBox(QStringLiteral("世界時計の場所"), this);
    auto* placesLayout = new QVBoxLayout(placesBox);
    // An aliasing shared_ptr: it points at the list inside the state but shares ownership of the
    // whole state, so the list lives as long as the editor holds it.
    editor = new ZonePlaceEditor(session.app, std::shared_ptr<ZoneWorkingList>(state_, &state_->places), placesBox);
    // Captures the state rather than the page, so the mark outlasts this page and is still there
    // when the accept hook reads it.
    editor->changed = [state = state_] { state->changed = true; };
    placesLayout->addWidget(editor);
    layout->addWidget(placesBox, 1);

    // From here to UpdateEnabling the boxes take their values before any signal is connected, so
    // loading them neither writes settings nor sends commands. The window counts as shown when it
    // exists, even if the open bit is not set.
    const bool open = session.app.windows.worldClock != nullptr || (s.ZoneDisp & zonedisp::Open);
    showBox->setChecked(open);
    // The bit means "no frame" and the box means "frame", so it is inverted here and again in the
    // handler.
    frameBox->setChecked(!(s.ZoneDisp & zonedisp::NoSizingFrame));
    topBox->setChecked(s.ZoneDisp & zonedisp::Topmost);
    translucentBox->setChecked(s.LayerWindow & kTranslucent);
    seeThroughBox->setChecked(s.LayerWindow & kSeeThrough);
    passThroughBox->setChecked(s.LayerWindow & kPassThrough);
    mouseHideBox->setChecked(s.ZoneDisp & zonedisp::MouseHide);
    // The mask brings the stored level into the slider's 0..255; a stored -1, for instance, shows
    // as 255.
    hideLevel->setValue(s.LayerLevels[LayerWindowLevelMouseZoneHide] & 0xFF);
    shortBox->setChecked(s.ZoneDisp & zonedisp::ShortDate);
    weekdayBox->setChecked(s.ZoneDisp & zonedisp::Weekday);
    animateBox->setChecked(s.ZoneDisp & zonedisp::AnimatedBars);
    note->setVisible(true);
    UpdateEnabling();

    AppContext& app = session.app;
    // Looks the window up at each call, because it can be opened and closed while the page is up;
    // a pointer fetched once here would go stale.
    auto window = [&app] { return app.windows.worldClock.data(); };
    // Sets or clears one bit and leaves the others alone. With ZoneDisp at 0x1, unticking the
    // frame box sets 0x8 and gives 0x9; ticking it again gives back 0x1.
    auto flip = [](std::int32_t& word, std::int32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); };
    connect(showBox, &QCheckBox::toggled, this, [this, &app, &s](bool on) {
        if (session_.grabbing) return;
        if (app.mainWindow) {
            // The command toggles the window, so it goes out only when the box and the window
            // differ. Without a main window to receive it, the branch below records the choice in
            // the open bit alone.
            if (on != (app.windows.worldClock != nullptr)) SendCommand(app.mainWindow, cmd::WorldClock);
        } else {
            s.ZoneDisp = on ? (s.ZoneDisp | zonedisp::Open) : (s.ZoneDisp & ~zonedisp::Open);
        }
        UpdateEnabling();
    });
    connect(frameBox, &QCheckBox::toggled, this, [&s, window, flip](bool on) {
        flip(s.ZoneDisp, zonedisp::NoSizingFrame, !on);
        SendCommand(window(), kWorldClockStyle);
    });
    connect(topBox, &QCheckBox::toggled, this, [&s, window, flip](bool on) {
        flip(s.ZoneDisp, zonedisp::Topmost, on);
        SendCommand(window(), kWorldClockStyle);
    });
    connect(translucentBox, &QCheckBox::toggled, this, [this, &s, window, flip](bool on) {
        flip(s.LayerWindow, kTranslucent, on);
        SendCommand(window(), kWorldClockStyle);
        // Runs after the flip, because the pass-through box depends on the bit just written.
        UpdateEnabling();
    });
    connect(seeThroughBox, &QCheckBox::toggled, this, [this, &s, window, flip](bool on) {
        flip(s.LayerWindow, kSeeThrough, on);
        SendCommand(window(), kWorldClockStyle);
        SendCommand(window(), kWorldClockFont);
        UpdateEnabling();
    });
    connect(passThroughBox, &QCheckBox::toggled, this, [&s, window, flip](bool on) {
        flip(s.LayerWindow, kPassThrough, on);
        SendCommand(window(), kWorldClockStyle);
    });
    // Only the setting is written, here and for the level below; neither handler sends the window
    // a command.
    connect(mouseHideBox, &QCheckBox::toggled, this,
            [&s, flip](bool on) { flip(s.ZoneDisp, zonedisp::MouseHide, on); });
    connect(hideLevel, &QSlider::valueChanged, this,
            [&s](int v) { s.LayerLevels[LayerWindowLevelMouseZoneHide] = static_cast<std::int16_t>(v); });
    connect(shortBox, &QCheckBox::toggled, this, [&s, window, flip](bool on) {
        flip(s.ZoneDisp, zonedisp::ShortDate, on);
        // The text options reuse the minute's command, posted rather than sent as the style
        // changes are.
        PostCommand(window(), cmd::MinuteChanged);
    });
    connect(weekdayBox, &QCheckBox::toggled, this, [&s, window, flip](bool on) {
        flip(s.ZoneDisp, zonedisp::Weekday, on);
        PostCommand(window(), cmd::MinuteChanged);
    });
    connect(animateBox, &QCheckBox::toggled, this, [this, &s, window, flip](bool on) {
        flip(s.ZoneDisp, zonedisp::AnimatedBars, on);
        SendCommand(window(), kWorldClockColors);
        UpdateEnabling();
    });
}

// Shows the sample bar that matches the animation bit and enables pass-through only while the
// clock is shown and is translucent or see-through. It reads the settings, not those boxes, so
// handlers must write their bit before calling it. A disabled pass-through box keeps its tick and
// its bit.
void ZonePage::UpdateEnabling() {
    const AppSettings& s = settings();
    const bool animated = (s.ZoneDisp & zonedisp::AnimatedBars) != 0;
    animatedSample->setVisible(animated);
    coloredSample->setVisible(!animated);
    passThroughBox->setEnabled(showBox->isChecked() && (s.LayerWindow & (kTranslucent | kSeeThrough)));
}

// Passes the minute's tick on to the editor, which renews the time label alone, so a name being
// typed is not disturbed.
void ZonePage::Command(int id, qint64) {
    if (id == cmd::MinuteChanged && editor) editor->RefreshTime();
}
