// The alarm dialog's action page: what the alarm does (play or open a file,
// CD audio, or a power action) and the options that suit the file.
#include "alarm/alarm_action_choices.h"
#include "alarm/alarm_descriptions.h"
#include "alarm/file_field_rules.h"
#include "alarm/ui/alarm_dialog.h"
#include "alarm/ui/alarm_page.h"
#include "alarm/ui/file_fields.h"
#include "app/ui/dialog_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Edits what the current alarm does, writing straight into the dialog's working entry and keeping
// no copy of its own. The constructor only builds and connects the controls; Load then fills them
// from the entry and must run again when another alarm becomes current. Handlers store the new
// value first and then refresh what depends on it, because ShowOptions and the dialog's display
// methods take their input from the entry and not from the controls. Dropped files go to the
// dialog's TakeFile, so the page does not set the file itself.
class ActionPage : public AlarmPage {
public:
    ActionPage(AlarmDialog& dialog, QWidget* parent) : AlarmPage(dialog, parent) {
        setObjectName(QStringLiteral("AlarmFileBox"));
        setAcceptDrops(true);
        auto* actionLabel = new QLabel(QStringLiteral("動作(&D):"), this);
        action_ = new QComboBox(this);
        action_->setObjectName(QStringLiteral("action"));
        action_->setFont(DeriveFont(action_->font(), 2, 700, false, false));
        actionLabel->setBuddy(action_);
        const QStringList items = ActionListItems();
        // Item k stands for action k - 1, so the first row is action -1 and the second is action
        // 0. Load and the activated handler use the same shift, and the three must change
        // together.
        for (int k = 0; k < items.size(); ++k) {
            AlarmEntry probe;
            probe.Action = k - 1;
            const QString icon = ActionIcon(QString(), k - 1);
            // An empty icon name gives a row without an icon, the program's own name takes the
            // application's window icon, and other names are looked up in the icon theme.
            action_->addItem(icon.isEmpty() ? QIcon() : icon == kProgramIconName ? QApplication::windowIcon() : QIcon::fromTheme(icon),
                             items[k]);
        }
        c_.typeText = new QLabel(this);
        c_.typeText->setObjectName(QStringLiteral("typeText"));
        c_.openWithApp = new QCheckBox(QStringLiteral("アプリケーションから開く"), this);
        c_.openWithApp->setObjectName(QStringLiteral("openWithApp"));
        c_.repeat = new QCheckBox(QStringLiteral("止めるまで繰り返し再生"), this);
        c_.repeat->setObjectName(QStringLiteral("repeat"));
        c_.videoSize = new QComboBox(this);
        c_.videoSize->setObjectName(QStringLiteral("videoSize"));
        // The row number is stored unchanged as VideoSize, so the order of these texts is part of
        // the saved data. Row 2, the standard size, is also what Load falls back to.
        c_.videoSize->addItems({QStringLiteral("1/4のサイズ"), QStringLiteral("半分のサイズ"),
                                QStringLiteral("標準のサイズ"), QStringLiteral("２倍のサイズ")});
        c_.windowState = new QComboBox(this);
        c_.windowState->setObjectName(QStringLiteral("windowState"));
        // The row number is stored unchanged as WindowState, 0 to 3, so rows must not be
        // reordered.
        c_.windowState->addItems({QStringLiteral("通常のウインド"), QStringLiteral("最大化"), QStringLiteral("最小化"),
                                  QStringLiteral("最小化２")});
        c_.volumeLabel = new QLabel(QStringLiteral("音量:"), this);
        c_.volume = new QSlider(Qt::Horizontal, this);
        c_.volume->setObjectName(QStringLiteral("volume"));
        c_.volume->setRange(0, 1000);
        c_.paramLabel = new QLabel(QStringLiteral("パラメータ"), this);
        c_.param = new QLineEdit(this);
        c_.param->setObjectName(QStringLiteral("param"));
        // The same limit of 259 characters is applied again where the text is stored; change both
        // together.
        c_.param->setMaxLength(259);
        c_.param->setTextMargins(2, 2, 2, 2);
        c_.powerNote1 = new QLabel(QStringLiteral("\"メッセージを表示させない\" をチェックすると、\n"
                                                  "確認せずに、コンピューターを再起動、終了、スタンバイ します。"),
                                   this);
        c_.powerNote2 = new QLabel(QStringLiteral("\"既に過ぎているときも、鳴らす\" をチェックしても、\n"
                                                  "既に過ぎている時は、動作しません。"),
                                   this);
        c_.powerNote1->setObjectName(QStringLiteral("powerNote1"));
        c_.powerNote2->setObjectName(QStringLiteral("powerNote2"));

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        auto* top = new QHBoxLayout;
        top->addWidget(actionLabel);
        top->addWidget(action_);
        top->addStretch(1);
        layout->addLayout(top);
        layout->addWidget(c_.typeText);
        layout->addWidget(c_.openWithApp);
        layout->addWidget(c_.repeat);
        auto* video = new QHBoxLayout;
        video->addWidget(c_.videoSize);
        video->addWidget(c_.volumeLabel);
        video->addWidget(c_.volume, 1);
        layout->addLayout(video);
        auto* program = new QGridLayout;
        program->addWidget(c_.windowState, 0, 0, 1, 2, Qt::AlignLeft);
        program->addWidget(c_.paramLabel, 1, 0);
        program->addWidget(c_.param, 1, 1);
        layout->addLayout(program);
        layout->addWidget(c_.powerNote1);
        layout->addWidget(c_.powerNote2);
        layout->addStretch(1);

        // activated comes only from the user's choice, not from setCurrentIndex, so Load cannot
        // trigger this. The action is stored before the four refreshes because they show what the
        // entry holds.
        connect(action_, &QComboBox::activated, this, [this](int item) {
            dialog_.Entry().Action = item - 1;
            dialog_.ShowActionIcon();
            ShowOptions();
            dialog_.ShowActionLine();
            dialog_.ShowRingSentence();
        });
        // The stored flag is flipped instead of read from the box. The two stay in step because
        // Load checks the box from the same nonzero test, and clicked is not sent by setChecked.
        connect(c_.openWithApp, &QCheckBox::clicked, this, [this] {
            dialog_.Entry().OpenWithApp = dialog_.Entry().OpenWithApp ? 0 : 1;
            ShowOptions();
        });
        connect(c_.repeat, &QCheckBox::clicked, this, [this] { dialog_.Entry().Repeat = dialog_.Entry().Repeat ? 0 : 1; });
        connect(c_.videoSize, &QComboBox::activated, this, [this](int item) { dialog_.Entry().VideoSize = item; });
        connect(c_.windowState, &QComboBox::activated, this, [this](int item) { dialog_.Entry().WindowState = item; });
        // textEdited is not sent by setText, so loading an alarm does not write its parameter
        // back.
        connect(c_.param, &QLineEdit::textEdited, this, [this](const QString& text) { dialog_.Entry().Param = text.left(259); });
        connect(c_.volume, &QSlider::valueChanged, this, [this](int v) {
            // valueChanged is also sent by setValue. Without this guard, loading an alarm would
            // write the slider's clamped value into the entry and change the volume of a running
            // test.
            if (loading_) return;
            dialog_.Entry().Volume = static_cast<std::int16_t>(v);
            dialog_.SetTestVolume(v);
        });
    }

    void Load() override {
        loading_ = true;
        AlarmEntry& e = dialog_.Entry();
        // This corrects the working entry itself, not just the display: a VideoSize of 7 becomes
        // 2. A negative value is left as it is and shows an empty selection.
        if (e.VideoSize > 3) e.VideoSize = 2;
        // An action without a row shows nothing selected instead of a wrong one. Action -1 gives
        // row 0; action -2 would give row -1, which is blank.
        action_->setCurrentIndex(e.Action + 1 >= 0 && e.Action + 1 < action_->count() ? e.Action + 1 : -1);
        c_.videoSize->setCurrentIndex(e.VideoSize >= 0 ? e.VideoSize : -1);
        c_.windowState->setCurrentIndex(e.WindowState >= 0 && e.WindowState <= 3 ? e.WindowState : -1);
        c_.openWithApp->setChecked(e.OpenWithApp != 0);
        c_.repeat->setChecked(e.Repeat != 0);
        c_.param->setText(e.Param);
        c_.volume->setValue(e.Volume);
        // Comes after the controls are set and while loading_ still holds, so the type text and
        // the visible options match the alarm just loaded.
        FileChanged();
        loading_ = false;
    }

    // Renews what depends on the file: first the type text, then the options. It reads the file
    // from the entry, so a new file has to be stored there before the call.
    void FileChanged() override {
        FileTypeText(c_, dialog_.Entry().File);
        ShowOptions();
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        // A drag that is not accepted here never leads to a dropEvent, so plain text without URLs
        // is refused at this point.
        if (e->mimeData()->hasUrls()) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        const QList<QUrl> urls = e->mimeData()->urls();
        if (urls.isEmpty()) return;
        // Only the first of several dropped items is used. A local file is passed as a path,
        // anything else as the full URL text.
        dialog_.TakeFile(urls.first().isLocalFile() ? urls.first().toLocalFile() : urls.first().toString());
        e->acceptProposedAction();
    }

private:
    // Chooses the options from the file, the action and the open-with flag together, so a change
    // to one of the three has to end here.
    void ShowOptions() {
        const AlarmEntry& e = dialog_.Entry();
        ShowFileOptions(c_, e.File, e.Action, e.OpenWithApp != 0);
    }

    QComboBox* action_;
    // Held as one struct so that the shared file field helpers can fill and show the controls. The
    // constructor sets the pointers before a helper is called.
    FileFieldControls c_;
    bool loading_ = false;
};

}  // namespace

AlarmPage* MakeAlarmActionPage(AlarmDialog& dialog, QWidget* parent) { return new ActionPage(dialog, parent); }
