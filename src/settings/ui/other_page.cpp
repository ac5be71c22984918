/*
 * Builds the page's controls from two sources and writes changes back to the same two. The
 * double-click action, mouse hiding, front and lock live in the session's working copies, which
 * reach the settings when the dialog is accepted; the other controls change the live settings at
 * once and rely on the dialog's snapshot to be undone. The constructor sets the starting state of
 * each control before it connects that control's handler, so filling the page writes nothing back.
 * TogglePanel serves the six panel boxes: it changes the stored flag and, where a window is open,
 * passes the change on to it.
 */
#include "settings/ui/other_page.h"

#include "app/path_display.h"
#include "app/ui/clock_window.h"
#include "app/ui/dialog_helpers.h"
#include "platform/gui/window_effects.h"
#include "settings/ui/window_pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kCalendarPanelButton = 605;  // the calendar window's own toggle of its panel button

// The executable path, shortened with an ellipsis when it does not fit.
class ElidedLine : public QLabel {
public:
    using QLabel::QLabel;
    // Keeps the whole text apart from the label's own text, which Elide replaces with a shortened
    // form. The tooltip shows what was cut out.
    void SetFullText(const QString& t) {
        full_ = t;
        setToolTip(t);
        Elide();
    }
    // A plain label asks for a minimum width that follows its text, so a long path would hold the
    // page wide. The fixed 40 pixels let the layout shrink the line and leave the rest to Elide.
    QSize minimumSizeHint() const override { return {40, QLabel::minimumSizeHint().height()}; }

protected:
    // Shortens again from full_, not from the text on show, so a line that becomes wider gets its
    // missing letters back.
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        Elide();
    }

private:
    // The cut is made in the middle, which keeps the start of the path and the file name readable.
    // Widths below 40 are treated as 40, the same minimum the size hint gives.
    void Elide() { setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(width(), 40))); }
    QString full_;
};

// The opacity bar of the hidden clock, with the levels below the clock's own
// opacity marked under its groove.
class LevelSlider : public QSlider {
public:
    // markedBelow is the first level without a mark: levels 0 to markedBelow - 1 are underlined,
    // and 0 means no mark at all.
    LevelSlider(int markedBelow, QWidget* parent) : QSlider(Qt::Horizontal, parent), markedBelow_(markedBelow) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        // The slider paints itself first, so that the mark drawn afterwards lies on top of it.
        QSlider::paintEvent(e);
        if (markedBelow_ <= 0) return;
        QPainter p(this);
        // Six pixels stay free at either end. With a width of 212 the span is 200; for
        // markedBelow_ 52 in the range 0 to 255, level 51 falls at 40, so the line runs from x = 6
        // to x = 46.
        const int span = width() - 12;
        const int end = 6 + QStyle::sliderPositionFromValue(minimum(), maximum(), markedBelow_ - 1, span);
        p.setPen(QPen(QColor(60, 110, 200), 2));
        p.drawLine(6, height() - 2, end, height() - 2);
    }

private:
    int markedBelow_;
};

}  // namespace

OtherPage::OtherPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    setObjectName(QStringLiteral("OtherDlg"));
    const AppSettings& s = settings();
    SettingsWorkingCopies& c = session.copies;

    auto* clickGroup = new QGroupBox(QStringLiteral("ダブルクリック"), this);
    auto* clickLayout = new QVBoxLayout(clickGroup);
    auto* clicks = new QButtonGroup(this);
    const QStringList actions = {QStringLiteral("時計形状の変更"), QStringLiteral("日付と時間のコピー"),
                                 QStringLiteral("タイマーの設定")};
    for (int i = 0; i < 3; ++i) {
        doubleClick_[std::size_t(i)] = new QRadioButton(actions[i], clickGroup);
        // The button's id is the value stored in DlkClick, so the order of the texts above is tied
        // to saved settings and must not change.
        clicks->addButton(doubleClick_[std::size_t(i)], i);
        clickLayout->addWidget(doubleClick_[std::size_t(i)]);
    }
    // A stored value outside 0 to 2 leaves all three buttons unchecked, and the copy keeps that
    // value until the user picks one.
    if (c.DlkClick >= 0 && c.DlkClick < 3) doubleClick_[std::size_t(c.DlkClick)]->setChecked(true);
    connect(clicks, &QButtonGroup::idClicked, this, [this](int id) { session_.copies.DlkClick = std::int16_t(id); });

    mouseHide_ = new QCheckBox(QStringLiteral("マウスを近づけると、時計を消す(&H)\n（[shift]キーで無効）"), this);
    mouseHide_->setChecked(c.MouseHide == 1);
    auto* levelLabel = new QLabel(QStringLiteral("時計を消したときの\n透明度"), this);
    const int clockLevel = s.LayerLevels[LayerWindowLevel];
    // The low byte of the clock's level sets the length of the mark: 0x80 underlines levels 0 to
    // 127. A level of exactly 1 is singled out and gives no mark.
    hiddenLevel_ = new LevelSlider(clockLevel != 1 ? (clockLevel & 0xFF) : 0, this);
    hiddenLevel_->setRange(0, 255);
    hiddenLevel_->setValue(s.LayerLevels[LayerWindowLevelMouseHide] & 0xFF);

    startup_ = new QCheckBox(QStringLiteral("Linux起動時に、\"%1\" を起動する(&W)").arg(QStringLiteral("マルボリン")), this);
    {
        // The desktop's font often has a generic name ("Sans Serif"); the
        // Japanese face that stands in for it then draws the quotes and the
        // blank between Japanese words too, as wide curly quotes without a
        // gap. Named by its real face, the font keeps them straight.
        QFont f = startup_->font();
        f.setFamilies({QFontInfo(f).family()});
        startup_->setFont(f);
    }
    startup_->setChecked((s.ClockOption & 0x40000) != 0);
    auto* programLine = new ElidedLine(this);
    QString program = QCoreApplication::applicationFilePath();
    if (session.app.folders) {
        // The joined folder and file line goes to the label and its tooltip alike. Without a
        // folder table the plain path is shown.
        const TwoLinePath t = SplitPathForDisplay(program, *session.app.folders, QString());
        program = t.folderLine + QStringLiteral(" > ") + t.fileLine;
    }
    programLine->SetFullText(program);
    programLine->setIndent(22);
    programLine_ = programLine;

    top_ = new QCheckBox(QStringLiteral("時計を、常に手前に表示する(&A)"), this);
    top_->setChecked(c.Top != 0);
    fix_ = new QCheckBox(QStringLiteral("マウスで、時計のサイズ変更や移動をしない(&F)"), this);
    fix_->setChecked(c.ClockPosiFix == 1);
    everySecond_ = new QCheckBox(QStringLiteral("1秒毎に、長針、短針を動かす"), this);
    everySecond_->setChecked((s.ClockOption & 0x10000) != 0);

    // The desktop's notifications beside the message window, and the tray entry.
    notify_ = new QCheckBox(QStringLiteral("通知も表示する"), this);
    notify_->setChecked(s.Notify != 0);
    tray_ = new QCheckBox(QStringLiteral("通知領域にアイコンを表示する"), this);
    tray_->setChecked(s.TrayIcon != 0);

    auto* panelGroup = new QGroupBox(QStringLiteral("タスクバーに表示"), this);
    auto* panelLayout = new QGridLayout(panelGroup);
    const QStringList names = {QStringLiteral("時計"),     QStringLiteral("メッセージ"), QStringLiteral("タイマー"),
                               QStringLiteral("カレンダー"), QStringLiteral("日めくり"),   QStringLiteral("世界時計")};
    // The entries follow the order of PanelButton, as do the names and the windows, because one
    // index serves all of them. The first two flags are stored the other way round: a set
    // NoTaskBarIcon or a set 0x4 in ClockOption means no button, while the other four mean a
    // button when set.
    const std::array<bool, 6> on = {s.NoTaskBarIcon == 0,         (s.ClockOption & 0x4) == 0,
                                    (s.TimerFlag & 0x100) != 0,   (s.CalDisp & 0x10) != 0,
                                    (s.DayInfo.DayInfoSetting & 0x8) != 0, (s.ZoneDisp & 0x10) != 0};
    // Each check box with the picture of its window, larger on a large display.
    const int pictureSize = model().run.DpiClass > 1 ? 24 : 16;
    using settings::TranslucentWindow;
    const std::array<TranslucentWindow, 6> windows = {TranslucentWindow::Clock,    TranslucentWindow::Message,
                                                      TranslucentWindow::Timer,    TranslucentWindow::Calendar,
                                                      TranslucentWindow::DayCalendar, TranslucentWindow::WorldClock};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(names[i], panelGroup);
        box->setChecked(on[std::size_t(i)]);
        panel_[std::size_t(i)] = box;
        auto* picture = new QLabel(panelGroup);
        picture->setPixmap(settings::WindowPicture(windows[std::size_t(i)], pictureSize));
        auto* cell = new QHBoxLayout;
        cell->addWidget(picture);
        cell->addWidget(box, 1);
        // Two rows of three: index 4 goes to row 1, column 1.
        panelLayout->addLayout(cell, i / 3, i % 3);
        connect(box, &QCheckBox::clicked, this, [this, i] { TogglePanel(PanelButton(i)); });
    }

    auto* hideRow = new QHBoxLayout;
    hideRow->addWidget(mouseHide_, 1);
    hideRow->addWidget(levelLabel);
    hideRow->addWidget(hiddenLevel_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clickGroup);
    layout->addLayout(hideRow);
    layout->addWidget(startup_);
    layout->addWidget(programLine_);
    layout->addWidget(top_);
    layout->addWidget(fix_);
    layout->addWidget(everySecond_);
    auto* desktopRow = new QHBoxLayout;
    desktopRow->addWidget(notify_);
    desktopRow->addWidget(tray_, 1);
    layout->addLayout(desktopRow);
    layout->addWidget(panelGroup);
    layout->addStretch(1);

    // The copy is flipped from its own value, not read from the box. The two agree because both
    // start from the same test, and clicked is not emitted by setChecked. Any value other than 1
    // counts as off, so the first click on it stores 1.
    connect(mouseHide_, &QCheckBox::clicked, this,
            [this] { session_.copies.MouseHide = session_.copies.MouseHide == 1 ? 0 : 1; });
    connect(top_, &QCheckBox::clicked, this, [this] { session_.copies.Top = session_.copies.Top ? 0 : 1; });
    connect(fix_, &QCheckBox::clicked, this,
            [this] { session_.copies.ClockPosiFix = session_.copies.ClockPosiFix == 1 ? 0 : 1; });
    connect(startup_, &QCheckBox::clicked, this, [this] { settings().ClockOption ^= 0x40000; });
    connect(everySecond_, &QCheckBox::clicked, this, [this] {
        settings().ClockOption ^= 0x10000;
        RepaintClock(session_);
    });
    connect(notify_, &QCheckBox::clicked, this, [this](bool on) { settings().Notify = on ? 1 : 0; });
    // While grabbing, the setting still changes but the clock window is left alone.
    connect(tray_, &QCheckBox::clicked, this, [this](bool on) {
        settings().TrayIcon = on ? 1 : 0;
        if (session_.grabbing) return;
        if (auto* clock = qobject_cast<ClockWindow*>(ClockWindowOf(session_))) clock->ApplyWindowSettings();
    });
    // Stores the slider's 0 to 255 as the whole value, replacing any higher bits that were masked
    // off when the slider was filled.
    connect(hiddenLevel_, &QSlider::valueChanged, this,
            [this](int v) { settings().LayerLevels[LayerWindowLevelMouseHide] = std::int16_t(v); });
}

void OtherPage::TogglePanel(PanelButton which) {
    AppSettings& s = settings();
    ToolWindows& w = session_.app.windows;
    // SetSkipTaskbar takes the opposite sense, hence the negation. With the window closed or while
    // grabbing, just the stored flag changes.
    auto reapply = [this](QWidget* window, bool button) {
        if (window && !session_.grabbing) WindowEffects::SetSkipTaskbar(window, !button);
    };
    switch (which) {
    // The flag is flipped before ApplyWindowSettings, which brings the clock's panel button in
    // line with it.
    case PanelButton::Clock:
        s.NoTaskBarIcon = s.NoTaskBarIcon ? 0 : 1;
        if (auto* clock = qobject_cast<ClockWindow*>(ClockWindowOf(session_))) clock->ApplyWindowSettings();
        break;
    case PanelButton::Message: s.ClockOption ^= 0x4; break;  // taken when a message window next opens
    case PanelButton::Timer:
        s.TimerFlag ^= 0x100;
        reapply(w.timerWindow, s.TimerFlag & 0x100);
        break;
    // An open calendar gets its own toggle command and the flag is not touched here, since
    // flipping it in both places would cancel out. With no calendar, or while grabbing, the flag
    // is flipped directly.
    case PanelButton::Calendar:
        if (w.calendar && !session_.grabbing)
            SendCommand(w.calendar, kCalendarPanelButton);
        else
            s.CalDisp ^= 0x10;
        break;
    case PanelButton::DayCalendar:
        s.DayInfo.DayInfoSetting ^= 0x8;
        reapply(w.dayCalendar, s.DayInfo.DayInfoSetting & 0x8);
        break;
    case PanelButton::WorldClock:
        s.ZoneDisp ^= 0x10;
        reapply(w.worldClock, s.ZoneDisp & 0x10);
        break;
    }
}

SettingsPage* MakeOtherPage(SettingsSession& session, QWidget* parent) { return new OtherPage(session, parent); }
