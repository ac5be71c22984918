/*
 * Edits the sounds of the hourly signal and of five clock events, each shown as a folder line and
 * a file line with browse, clear and test buttons. Fields 0 and 1 are the signal's sounds A and B
 * in the live model; field 2 is the sound of the event selected in the list and lies in the
 * session's working copies. Buttons and drops reach the path through PathOf, and those that change
 * it then call ShowPaths to bring the labels up to date. The signal's switch also enables or
 * disables the controls that depend on it.
 */
#include "settings/ui/signal_page.h"

#include "app/ui/dialog_helpers.h"
#include "platform/gui/sound_player.h"
#include "alarm/ui/file_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The index is stored as SignalN, so the order and the count of five are part of the saved
// setting.
const QStringList kPatterns = {QStringLiteral("一回鳴らす [A]"), QStringLiteral("時間の数鳴らす [AAA...]"),
                               QStringLiteral("時間の数鳴らす [A.A.A....]"), QStringLiteral("３秒前から鳴らす [BBBA]"),
                               QStringLiteral("３秒前から鳴らす [A]")};
// The index selects the entry of FuncWav, so the five texts must stay in that array's order.
const QStringList kEvents = {QStringLiteral("時計の起動時"), QStringLiteral("時計の終了時"), QStringLiteral("スタンバイ時"),
                             QStringLiteral("スタンバイ状態から回復した時"), QStringLiteral("時間調整時")};

// The test buttons' player, kept for the run so that a sound plays on after
// the page is gone.
SoundPlayer& TestPlayer() {
    // Made at the first test, not when the page opens.
    static const std::unique_ptr<SoundPlayer> player = MakeSoundPlayer();
    return *player;
}

bool IsWaveName(const QString& path) {
    return path.contains(QStringLiteral(".WAV")) || path.contains(QStringLiteral(".wav"));
}

}  // namespace

SignalPage::SignalPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    setObjectName(QStringLiteral("SignalBox"));
    // Both actions are replaceable callables and are tested for being set before use. chooseFile
    // edits the path in place and tells by its result whether to keep it.
    chooseFile = [this](QString& path, const QString& title) { return ChooseMediaFile(this, path, title); };
    play = [](const QString& path) { TestPlayer().Play(path); };
    const SignalSettings& sig = model().alarms.signal;

    on_ = new QCheckBox(QStringLiteral("時報を鳴らす(&S)"), this);
    on_->setChecked(sig.SignalON != 0);
    pattern_ = new QComboBox(this);
    pattern_->addItems(kPatterns);
    // A stored pattern outside 0 to 4 shows as the first one; SignalN itself stays as it is until
    // the user picks an entry.
    pattern_->setCurrentIndex(sig.SignalN >= 0 && sig.SignalN < 5 ? sig.SignalN : 0);
    halfHour_ = new QCheckBox(QStringLiteral("30分毎[B](&3)"), this);
    halfHour_->setChecked(sig.SignalON30 != 0);
    event_ = new QComboBox(this);
    event_->addItems(kEvents);
    auto* eventLabel = new QLabel(QStringLiteral("音を鳴らす場面(&V):"), this);
    eventLabel->setBuddy(event_);

    // One sound field: the two path lines in a frame and the three buttons.
    auto makeField = [this](int i, QWidget* owner) {
        Field& f = fields_[std::size_t(i)];
        auto* frame = new QFrame(owner);
        frame->setFrameShape(QFrame::StyledPanel);
        f.folderLine = new QLabel(frame);
        f.fileLine = new QLabel(frame);
        auto* lines = new QVBoxLayout(frame);
        lines->setContentsMargins(6, 2, 6, 2);
        lines->addWidget(f.folderLine);
        lines->addWidget(f.fileLine);
        f.browse = new QToolButton(owner);
        f.browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        f.clear = new QToolButton(owner);
        f.clear->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        f.test = new QToolButton(owner);
        f.test->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        AddControlTips({{f.browse, QStringLiteral("参照")}, {f.clear, QStringLiteral("消去")}, {f.test, QStringLiteral("テスト")}});
        connect(f.browse, &QToolButton::clicked, this, [this, i] {
            // The dialog works on a copy, so a cancelled choice leaves the stored path alone. An
            // accepted path is cut to 260 characters.
            QString path = PathOf(i);
            if (chooseFile && chooseFile(path, TitleOf(i))) {
                PathOf(i) = path.left(260);
                ShowPaths();
            }
        });
        connect(f.clear, &QToolButton::clicked, this, [this, i] {
            PathOf(i).clear();
            ShowPaths();
        });
        connect(f.test, &QToolButton::clicked, this, [this, i] {
            if (play) play(PathOf(i));
        });
        auto* row = new QHBoxLayout;
        row->addWidget(frame, 1);
        row->addWidget(f.browse);
        row->addWidget(f.clear);
        row->addWidget(f.test);
        return row;
    };

    auto* signal = new QGroupBox(QStringLiteral("時報"), this);
    auto* signalLayout = new QVBoxLayout(signal);
    auto* top = new QHBoxLayout;
    top->addWidget(on_);
    top->addWidget(pattern_, 1);
    top->addWidget(halfHour_);
    signalLayout->addLayout(top);
    groupA_ = new QGroupBox(QStringLiteral("A"), signal);
    groupA_->setLayout(makeField(0, groupA_));
    groupB_ = new QGroupBox(QStringLiteral("B"), signal);
    groupB_->setLayout(makeField(1, groupB_));
    signalLayout->addWidget(groupA_);
    signalLayout->addWidget(groupB_);

    auto* events = new QGroupBox(QStringLiteral("音"), this);
    auto* eventLayout = new QVBoxLayout(events);
    auto* eventRow = new QHBoxLayout;
    eventRow->addWidget(eventLabel);
    eventRow->addWidget(event_, 1);
    eventLayout->addLayout(eventRow);
    eventLayout->addLayout(makeField(2, events));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(signal);
    layout->addWidget(events);
    layout->addStretch(1);

    // PathOf reads the event list, so that list has to exist and be filled by now.
    ShowPaths();
    EnableSignal();
    connect(on_, &QCheckBox::clicked, this, [this] {
        SignalSettings& s = model().alarms.signal;
        // Flips the stored value, 0 to 1 and 1 to 0. EnableSignal must follow, as it reads this
        // value and not the check box.
        s.SignalON = std::int16_t((s.SignalON + 1) % 2);
        EnableSignal();
    });
    connect(pattern_, &QComboBox::activated, this, [this](int i) { model().alarms.signal.SignalN = std::int16_t(i); });
    connect(halfHour_, &QCheckBox::clicked, this, [this] {
        SignalSettings& s = model().alarms.signal;
        s.SignalON30 = std::int16_t((s.SignalON30 + 1) % 2);
    });
    // currentIndexChanged also covers a selection made by code, so the third field cannot keep
    // showing the path of the previous event.
    connect(event_, &QComboBox::currentIndexChanged, this, [this] { ShowPaths(); });
}

// Gives the storage itself, so assigning to the result changes the setting. For field 2 the target
// depends on the selection at the time of the call: index 3 gives FuncWav[3], and the -1 of an
// empty selection is clamped to 0. Ask again after the selection may have changed instead of
// keeping the reference.
QString& SignalPage::PathOf(int field) {
    SignalSettings& s = model().alarms.signal;
    if (field == 0) return s.SignalWAV;
    if (field == 1) return s.SignalWAV3;
    return session_.copies.FuncWav[std::size_t(std::clamp(event_->currentIndex(), 0, 4))];
}

QString SignalPage::TitleOf(int field) const {
    if (field < 2) return QStringLiteral("マルボリン・時報[%1] - サウンドファイル指定").arg(QChar(field == 0 ? u'A' : u'B'));
    return QStringLiteral("マルボリン・%1 - サウンドファイル指定").arg(event_->currentText());
}

void SignalPage::ShowPaths() {
    for (int i = 0; i < 3; ++i) {
        const Field& f = fields_[std::size_t(i)];
        const QString& path = PathOf(i);
        if (session_.app.folders) {
            ShowPathInTwoLines(f.folderLine, f.fileLine, path, *session_.app.folders);
        } else {
            // Without the folder table the path is split plainly: C:/snd/a.wav gives C:/snd and
            // a.wav. An empty path leaves both lines blank.
            f.folderLine->setText(path.isEmpty() ? QString() : QFileInfo(path).path());
            f.fileLine->setText(QFileInfo(path).fileName());
        }
    }
}

// The switch itself is not in the list, so the signal can be turned on again, and neither is the
// event group, whose sounds do not depend on it.
void SignalPage::EnableSignal() {
    const bool on = model().alarms.signal.SignalON == 1;
    for (QWidget* w : {static_cast<QWidget*>(pattern_), static_cast<QWidget*>(halfHour_), static_cast<QWidget*>(groupA_),
                       static_cast<QWidget*>(groupB_)})
        w->setEnabled(on);
}

// Takes only the first file and judges it by its name. The height of the drop alone picks the
// field: if A ends at 120 and B at 190, a drop at 100 goes to A, at 150 to B and at 190 or lower
// to the selected event.
void SignalPage::DropFilesAt(const QStringList& paths, QPoint pagePos) {
    if (paths.isEmpty() || !IsWaveName(paths.first())) return;
    // The boxes are children of the signal group, so their own coordinates must be mapped to the
    // page before they can be compared with the drop.
    const auto bottomOf = [this](QWidget* w) { return w->mapTo(this, QPoint(0, w->height())).y(); };
    const int field = pagePos.y() < bottomOf(groupA_) ? 0 : pagePos.y() < bottomOf(groupB_) ? 1 : 2;
    PathOf(field) = paths.first().left(260);
    ShowPaths();
}

SettingsPage* MakeSignalPage(SettingsSession& session, QWidget* parent) { return new SignalPage(session, parent); }
