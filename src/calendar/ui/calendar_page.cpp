/*
 * Builds a settings page whose controls start from the stored settings and act as soon as they are
 * changed. Handlers are connected after the starting values are set, so building the page changes
 * nothing. An open calendar window learns of a change through numbered commands, through a
 * repaint, or by being closed and opened again; Calendar() supplies that window, or null while the
 * session is grabbing. The holiday file takes another path: the choice goes into the session's
 * copies and the two path labels, and the open window is left alone.
 */
#include "calendar/ui/calendar_page.h"

#include "app/ui/dialog_helpers.h"
#include "calendar/calendar_month.h"
#include "calendar/holiday_file.h"
#include "calendar/ui/calendar_window.h"
#include "platform/known_folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr std::int32_t kLayerCalendar = 0x4;
constexpr std::int32_t kLayerSeeThrough = 0x10000;
constexpr std::int32_t kLayerPassThrough = 0x20000;
const QString kShippedHolidayFile = QStringLiteral("MarvolinJapanCalendar.ini");

}  // namespace

SettingsPage* MakeCalendarPage(SettingsSession& session, QWidget* parent) { return new CalendarPage(session, parent); }

CalendarPage::CalendarPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    setObjectName(QStringLiteral("CalendarSetting"));
    AppSettings& s = settings();
    auto* top = new QVBoxLayout(this);

    top->addWidget(AddCheck(681, QStringLiteral("カレンダーを表示する(&C)"), s.Calendar & 1, [this](bool on) {
        // The command toggles the window, so it is sent just when the box and the setting
        // disagree; with the calendar already open, a second one would close it. The pass-through
        // box depends on this setting and is refreshed afterwards.
        if (on != ((settings().Calendar & 1) != 0) && !session_.grabbing)
            SendCommand(session_.app.mainWindow, cmd::Calendar);
        UpdatePassThroughEnabled();
    }));

    // The window's look.
    auto* window = new QGroupBox(QStringLiteral("ウインド"), this);
    auto* wl = new QGridLayout(window);
    wl->addWidget(AddCheck(684, QStringLiteral("サイズ変更枠"), !(s.CalDisp & caldisp::NoSizingFrame), [this](bool) {
                      // The window's own handler for 684 flips the bit and restyles the frame.
                      // Flipping it here as well would cancel the change, so the page does so just
                      // when there is no window to ask.
                      if (QWidget* c = Calendar()) SendCommand(c, 684);
                      else settings().CalDisp ^= caldisp::NoSizingFrame;
                  }), 0, 0);
    wl->addWidget(AddCheck(4, QStringLiteral("常に手前に表示"), s.CalDisp & caldisp::Topmost, [this](bool on) {
                      settings().CalDisp = on ? settings().CalDisp | caldisp::Topmost : settings().CalDisp & ~caldisp::Topmost;
                      SendCommand(Calendar(), 2104);
                  }), 0, 1);
    // Makes the handler for one bit of LayerWindow. The see-through background needs a new window
    // because the window prepares for it in its constructor; plain translucency is applied to the
    // open one by 2104, and 2106 then renews its fonts and repaints.
    const auto layerToggle = [this](std::int32_t bit, bool reopen) {
        return [this, bit, reopen](bool on) {
            settings().LayerWindow = on ? settings().LayerWindow | bit : settings().LayerWindow & ~bit;
            UpdatePassThroughEnabled();
            if (reopen) {
                ReopenCalendar();
            } else if (QWidget* c = Calendar()) {
                SendCommand(c, 2104);
                PostCommand(c, 2106);
            }
        };
    };
    wl->addWidget(AddCheck(603, QStringLiteral("半透明"), s.LayerWindow & kLayerCalendar, layerToggle(kLayerCalendar, false)), 1, 0);
    wl->addWidget(AddCheck(621, QStringLiteral("背景を透明にする"), s.LayerWindow & kLayerSeeThrough,
                           layerToggle(kLayerSeeThrough, true)), 1, 1);
    passThrough_ = AddCheck(604, QStringLiteral("後ろのウインドを操作"), s.LayerWindow & kLayerPassThrough, [this](bool on) {
        settings().LayerWindow = on ? settings().LayerWindow | kLayerPassThrough : settings().LayerWindow & ~kLayerPassThrough;
        SendCommand(Calendar(), 2104);
    });
    wl->addWidget(passThrough_, 1, 2);
    wl->addWidget(AddCheck(1128, QStringLiteral("マウスを近づけると消す(&H)（[shift]で無効）"), s.CalDisp & caldisp::MouseHide,
                           [this](bool) { settings().CalDisp ^= caldisp::MouseHide; }), 2, 0, 1, 3);
    auto* sliderLabel = new QLabel(QStringLiteral("マウスを近づけたときの\n透明度"), window);
    auto* slider = new QSlider(Qt::Horizontal, window);
    slider->setObjectName(QStringLiteral("1292"));
    // The range comes before the value: a slider starts with 0 to 99 and would cut a stored 200
    // down to 99.
    slider->setRange(0, 255);
    slider->setValue(s.LayerLevels[LayerWindowLevelMouseCalHide]);
    slider->setTickInterval(32);
    slider->setTickPosition(QSlider::TicksBelow);
    // The tip ends one below the calendar's normal level: for a level of 200 it reads 0 - 199.
    slider->setToolTip(QStringLiteral("0 - %1").arg((s.LayerLevels[LayerWindowLevelCalender] & 0xFF) - 1));
    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        settings().LayerLevels[LayerWindowLevelMouseCalHide] = static_cast<std::int16_t>(v);
    });
    wl->addWidget(sliderLabel, 3, 0);
    wl->addWidget(slider, 3, 1, 1, 2);
    top->addWidget(window);
    UpdatePassThroughEnabled();

    // What the months show.
    auto* show = new QGroupBox(QStringLiteral("表示"), this);
    auto* sl = new QGridLayout(show);
    // Flipping the bit lets one helper serve boxes of both senses: 685 is checked while its bit is
    // clear, 686 and 688 while theirs is set.
    const auto monthText = [this](std::int32_t bit) {
        return [this, bit](bool) {
            settings().CalDisp ^= bit;
            ShowCurrentMonth();
        };
    };
    sl->addWidget(AddCheck(685, QStringLiteral("日本語表示(&J)"), !(s.CalDisp & caldisp::English), monthText(caldisp::English)), 0, 0);
    sl->addWidget(AddCheck(686, QStringLiteral("和暦表示(&Y)"), s.CalDisp & caldisp::Era, monthText(caldisp::Era)), 0, 1);
    sl->addWidget(AddCheck(688, QStringLiteral("年を年度で表示する(&S)"), s.CalDisp & caldisp::Fiscal, monthText(caldisp::Fiscal)), 0, 2);
    sl->addWidget(AddCheck(687, QStringLiteral("月操作後、数分で、今月に戻す(&A)"), s.CalDisp & caldisp::ReturnToToday,
                           [this](bool) { settings().CalDisp ^= caldisp::ReturnToToday; }), 1, 0, 1, 3);

    // Two lists side by side and the third below them, so that the page fits the dialog.
    auto* form = new QGridLayout;
    // The buddy lets the letter marked with & in the label move the focus to the list. A list
    // takes two columns, so column 2 puts the label in 2 and the list in 3.
    const auto addList = [form](const QString& label, QComboBox* list, int row, int column) {
        auto* l = new QLabel(label, list->parentWidget());
        l->setBuddy(list);
        form->addWidget(l, row, column);
        form->addWidget(list, row, column + 1);
    };
    auto* layout = new QComboBox(show);
    layout->setObjectName(QStringLiteral("692"));
    layout->addItems({QStringLiteral("一ヶ月"), QStringLiteral("二ヶ月横並び"), QStringLiteral("二ヶ月縦並び")});
    // The same clamp as in the window's constructor: a stored 5 shows as entry 2. The stored
    // number itself stays as it is until another entry is picked.
    layout->setCurrentIndex(std::clamp<int>(s.CalendarType, 0, 2));
    connect(layout, &QComboBox::currentIndexChanged, this, [this](int i) {
        settings().CalendarType = static_cast<std::int16_t>(i);
        auto* c = dynamic_cast<CalendarWindow*>(Calendar());
        // A window keeps its layout for life, so another layout needs a new one; nothing happens
        // when the open window has it already.
        if (c && c->LayoutType() != i) ReopenCalendar();
    });
    addList(QStringLiteral("カレンダー並び(&T):"), layout, 0, 0);
    auto* week = new QComboBox(show);
    week->setObjectName(QStringLiteral("691"));
    for (int d = 0; d < 7; ++d) week->addItem(WeekdayLabel(d, 0, false));
    week->setCurrentIndex(std::clamp<int>(s.WeekFrist, 0, 6));
    connect(week, &QComboBox::currentIndexChanged, this, [this](int i) {
        settings().WeekFrist = static_cast<std::int16_t>(i);
        ShowCurrentMonth();
    });
    addList(QStringLiteral("左端の曜日(&L):"), week, 0, 2);
    auto* strip = new QComboBox(show);
    strip->setObjectName(QStringLiteral("693"));
    strip->addItems({QStringLiteral("無し"), QStringLiteral("アラーム"), QStringLiteral("六曜")});
    // Strip choices count from 1 and list entries from 0. Entry 1, アラーム, is stored as mode 2,
    // which the window paints as alarm bars; it reads the mode while painting, so a repaint is
    // enough.
    strip->setCurrentIndex(StripChoice(s.CalDisp) - 1);
    connect(strip, &QComboBox::currentIndexChanged, this, [this](int i) {
        settings().CalDisp = WithStripMode(settings().CalDisp, i + 1);
        if (QWidget* c = Calendar()) c->update();
    });
    addList(QStringLiteral("情報表示(&I):"), strip, 1, 0);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    sl->addLayout(form, 2, 0, 1, 3);
    top->addWidget(show);

    // The holiday file.
    auto* file = new QGroupBox(this);
    auto* fl = new QGridLayout(file);
    auto* fileLabel = new QLabel(QStringLiteral("カレンダー祭日/記念日指定ファイル(&F):"), file);
    auto* choose = new QPushButton(QStringLiteral("..."), file);
    choose->setObjectName(QStringLiteral("1263"));
    auto* reset = new QPushButton(QStringLiteral("□"), file);
    reset->setObjectName(QStringLiteral("1264"));
    for (QPushButton* b : {choose, reset}) b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    fileLabel->setBuddy(choose);
    folderLine_ = new QLabel(file);
    folderLine_->setObjectName(QStringLiteral("1265"));
    fileLine_ = new QLabel(file);
    fileLine_->setObjectName(QStringLiteral("1266"));
    connect(choose, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(reset, &QPushButton::clicked, this, [this] { ResetHolidayFile(); });
    fl->addWidget(fileLabel, 0, 0);
    fl->addWidget(choose, 0, 1);
    fl->addWidget(reset, 0, 2);
    fl->addWidget(folderLine_, 1, 0, 1, 3);
    fl->addWidget(fileLine_, 2, 0, 1, 3);
    top->addWidget(file);
    top->addStretch(1);
    ShowPath();
}

QCheckBox* CalendarPage::AddCheck(int id, const QString& label, bool checked, const std::function<void(bool)>& changed) {
    auto* box = new QCheckBox(label, this);
    box->setObjectName(QString::number(id));
    // Checked before the connection is made, so that the starting state does not run the handler,
    // which may flip a setting or open a window.
    box->setChecked(checked);
    connect(box, &QCheckBox::toggled, this, changed);
    return box;
}

QWidget* CalendarPage::Calendar() const { return session_.grabbing ? nullptr : session_.app.windows.calendar.data(); }

void CalendarPage::UpdatePassThroughEnabled() {
    const AppSettings& s = settings();
    // The box can be used while the calendar is switched on and is translucent or see-through:
    // LayerWindow 0x20004 enables it, 0x20000 alone does not. Disabling leaves the stored bit as
    // it is. passThrough_ must exist before the first call.
    passThrough_->setEnabled((s.Calendar & 1) && (s.LayerWindow & (kLayerCalendar | kLayerSeeThrough)));
}

void CalendarPage::ReopenCalendar() {
    // With no window open, the same two toggles would open one and close it again.
    if (!Calendar()) return;
    QWidget* main = session_.app.mainWindow;
    SendCommand(main, cmd::Calendar);   // closes it, storing its place and size
    SendCommand(main, cmd::Calendar);   // and opens it with the settings now
}

void CalendarPage::ShowCurrentMonth() {
    if (QWidget* c = Calendar()) {
        // 651 goes back to the month of today and builds it from the settings as they are now, so
        // a month the user had turned to is left.
        SendCommand(c, 651);
        c->update();
    }
}

void CalendarPage::ShowPath() {
    const QString& path = session_.copies.CalendarHolidayFile;
    if (const KnownFolders* folders = session_.app.folders) {
        ShowPathInTwoLines(folderLine_, fileLine_, path, *folders, session_.app.appDir);
    } else {
        const QFileInfo info(HolidayFilePath(path, session_.app.appDir));
        folderLine_->setText(info.path());
        fileLine_->setText(info.fileName());
    }
}

void CalendarPage::SetHolidayFile(const QString& path) {
    session_.copies.CalendarHolidayFile = path;
    ShowPath();
}

void CalendarPage::ResetHolidayFile() { SetHolidayFile(kShippedHolidayFile); }

QString CalendarPage::FolderLine() const { return folderLine_->text(); }
QString CalendarPage::FileLine() const { return fileLine_->text(); }

void CalendarPage::ChooseFile() {
    // A bare file name lies beside the program; the chooser starts in the
    // file's folder with its name preset.
    const QString start = HolidayFilePath(session_.copies.CalendarHolidayFile, session_.app.appDir);
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("%1 - カレンダー祭日/記念日ファイルの指定").arg(QStringLiteral("マルボリン")), start,
        QStringLiteral("設定ファイル (*.INI *.ini)"));
    // Cancelling returns an empty name and keeps the present file.
    if (!chosen.isEmpty()) SetHolidayFile(QFileInfo(chosen).absoluteFilePath());
}
