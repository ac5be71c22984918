// The settings-file dialog.
#include "store/ui/settings_file_dialog.h"

#include "app/ui/app_context.h"
#include "app/ui/dialog_helpers.h"
#include "app/ui/window_grab.h"
#include "store/ui/settings_file_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Gathers ticked categories and a file path into one job for the runner, which reads or writes the
// file on its own worker thread. Ticks pass through ReadBoxes into chosen_, which both enables the
// load and save buttons and goes into the job. Run and ImportCalendar each give up while the
// runner is busy, then ask for a path, and an empty path leaves the dialog open. The shared flag
// run.modalDialogOpen is true from construction until the destructor clears it.
SettingsFileDialog::SettingsFileDialog(AppContext& app, SettingsFileRunner& runner, QWidget* parent)
    : QDialog(parent), app_(app), runner_(runner) {
    app_.model.run.modalDialogOpen = true;
    setObjectName(QStringLiteral("IniFileBox"));
    setWindowTitle(QStringLiteral("マルボリン - 設定の読み込みと保存"));
    auto* explanation = new QLabel(QStringLiteral("設定を、任意のファイルに保存、読込みできます。\n"
                                                  "これにより、他のコンピュータに環境を移植できます。\n"
                                                  "又、気分によりデザインを変更できます。"),
                                   this);
    auto* warning = new QLabel(QStringLiteral("--- 注意 ---\n読込みを行うと、現在の設定が消去されます。\n"
                                              "必要であれば、先に設定を保存してください。"),
                               this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < SettingsCategoryCount; ++i) {
        boxes_[i] = new QCheckBox(CategoryLabel(SettingsCategory(i)), this);
        // Fills the grid column by column, five boxes to a column: category 6 lands in row 1,
        // column 1.
        grid->addWidget(boxes_[i], i % 5, i / 5);
        // Qt emits clicked for the user's clicks but not for setChecked, so SetAll has to call
        // ReadBoxes itself.
        connect(boxes_[i], &QCheckBox::clicked, this, &SettingsFileDialog::ReadBoxes);
    }
    all_ = new QPushButton(QStringLiteral("全てチェック(&A)"), this);
    none_ = new QPushButton(QStringLiteral("全て外す(&O)"), this);
    load_ = new QPushButton(QStringLiteral("読み込み(&L)..."), this);
    save_ = new QPushButton(QStringLiteral("保存(&S)..."), this);
    calendar_ = new QPushButton(QStringLiteral("iCalendar の読み込み(&I)..."), this);
    calendar_->setObjectName(QStringLiteral("importCalendar"));
    calendar_->setToolTip(QStringLiteral("iCalendar ファイル (.ics) の予定を、アラームとして追加します。"));
    calendarGroup_ = new QComboBox(this);
    calendarGroup_->setObjectName(QStringLiteral("importGroup"));
    // This entry must stay first: it makes each later item's index equal its group number, which
    // ImportCalendar relies on.
    calendarGroup_->addItem(QStringLiteral("空きのあるグループ"));
    for (int g = 1; g <= 10; ++g) calendarGroup_->addItem(QStringLiteral("グループ%1").arg(g));
    calendarGroup_->setToolTip(QStringLiteral("読み込んだアラームを入れるグループです。"));
    // Tested once, here, so importCalendar must be set before the dialog is built for the import
    // row to show.
    calendar_->setVisible(static_cast<bool>(app_.importCalendar));
    calendarGroup_->setVisible(static_cast<bool>(app_.importCalendar));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    connect(all_, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(none_, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(load_, &QPushButton::clicked, this, [this] { Run(SettingsJobKind::Load); });
    connect(save_, &QPushButton::clicked, this, [this] { Run(SettingsJobKind::Save); });
    connect(calendar_, &QPushButton::clicked, this, [this] { ImportCalendar(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* checks = new QHBoxLayout;
    checks->addWidget(all_);
    checks->addWidget(none_);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load_);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* calendarRow = new QHBoxLayout;
    calendarRow->addWidget(calendar_);
    calendarRow->addWidget(calendarGroup_);
    calendarRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(warning);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addLayout(calendarRow);
    layout->addLayout(buttons);

    ApplyDialogBackground(this);
    // Starts with nothing ticked, which also brings chosen_ in line with the boxes and disables
    // load and save.
    SetAll(false);
    adjustSize();
    if (app_.mainWindow) PlaceDialog(this, app_.mainWindow);
}

SettingsFileDialog::~SettingsFileDialog() { app_.model.run.modalDialogOpen = false; }

void SettingsFileDialog::ReadBoxes() {
    for (int i = 0; i < SettingsCategoryCount; ++i) chosen_.on[i] = boxes_[i]->isChecked();
    // The runner refuses a job without categories, so the buttons are enabled only when at least
    // one is ticked.
    load_->setEnabled(chosen_.Any());
    save_->setEnabled(chosen_.Any());
}

void SettingsFileDialog::SetAll(bool on) {
    for (QCheckBox* b : boxes_) b->setChecked(on);
    ReadBoxes();
}

// Returns an empty path on cancel. A chooseFile that is set replaces the file dialogs entirely.
QString SettingsFileDialog::AskForFile(SettingsJobKind kind) {
    if (chooseFile) return chooseFile(kind);
    const QString filter = QStringLiteral("設定ファイル (*.INI *.ini)");
    QFileDialog d(this);
    d.setNameFilter(filter);
    d.setDirectory(QDir::homePath());
    if (kind == SettingsJobKind::Load) {
        d.setWindowTitle(QStringLiteral("マルボリン - 設定の読み込み"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.setAcceptMode(QFileDialog::AcceptOpen);
    } else {
        d.setWindowTitle(QStringLiteral("マルボリン - 設定の保存"));
        d.setFileMode(QFileDialog::AnyFile);
        d.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets one: "clock" is saved as "clock.INI".
        d.setDefaultSuffix(QStringLiteral("INI"));
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    return d.selectedFiles().front();
}

void SettingsFileDialog::Run(SettingsJobKind kind) {
    // Checked before asking, so the user does not pick a file for a job that cannot start.
    if (runner_.Running() != SettingsFileRunner::State::Idle || !chosen_.Any()) return;
    const QString path = AskForFile(kind);
    if (path.isEmpty()) return;
    // The file dialog runs an event loop, so another job may have begun meanwhile. Start then
    // returns false and this dialog stays open with its ticks kept.
    if (runner_.Start({kind, path, chosen_})) accept();
}

void SettingsFileDialog::ImportCalendar() {
    if (!app_.importCalendar || runner_.Running() != SettingsFileRunner::State::Idle) return;
    QString path;
    if (chooseCalendarFile) {
        path = chooseCalendarFile();
    } else {
        QFileDialog d(this);
        d.setNameFilter(QStringLiteral("iCalendar ファイル (*.ics *.ICS)"));
        d.setDirectory(QDir::homePath());
        d.setWindowTitle(QStringLiteral("マルボリン - iCalendar の読み込み"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) path = d.selectedFiles().front();
    }
    if (path.isEmpty()) return;
    // Closes the dialog before the import runs. The object outlives this call, so the group box
    // can still be read below.
    accept();
    // Turns the item index into a zero-based group: グループ1 gives 0, グループ10 gives 9, and the first
    // item gives -1 for the first group with room.
    app_.importCalendar(path, calendarGroup_->currentIndex() - 1);
}

// The dialog lives on the stack, so the modal flag is cleared as soon as exec has returned and
// this function ends.
void ShowSettingsFileDialog(AppContext& app, SettingsFileRunner& runner, QWidget* parent) {
    SettingsFileDialog dialog(app, runner, parent);
    dialog.exec();
}

// The import function must be set before the dialog is constructed, since the constructor decides
// the row's visibility. The runner has no sources and starts no job; it only satisfies the
// constructor.
std::optional<QImage> GrabSettingsFileDialog(GrabScene& scene, const QString&) {
    // The clock offers the calendar import; the picture shows its button.
    scene.app.importCalendar = [](const QString&, int) {};
    SettingsFileRunner runner(scene.app, {});
    SettingsFileDialog dialog(scene.app, runner, nullptr);
    return GrabWidget(&dialog);
}
