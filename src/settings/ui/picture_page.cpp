/*
 * Shows and changes the clock's background picture. The constructor loads the stored file and
 * fills the controls before it connects them. The chooser and a drop both end in TakeFile, which
 * stores the name, reads the image, gives it to the clock and renews the preview and the labels.
 * The preview holds a reference to the page's image, so it needs only a repaint after a new
 * picture is read.
 */
#include "settings/ui/picture_page.h"

#include "app/ui/clock_window.h"
#include "app/ui/dialog_helpers.h"
#include "face/background_placement.h"
#include "face/picture_file_name.h"
#include "face/ui/background_picture.h"
#include "face/ui/clock_painter.h"
#include "platform/gui/window_effects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The position in this list is the value stored in BackBitmapSettings, so new texts belong at the
// end, and the range check in the constructor must grow with them.
const QStringList kModeTexts = {QStringLiteral("調整しない"),      QStringLiteral("縦横 長い方に調整"),
                                QStringLiteral("縦横 短い方に調整"), QStringLiteral("縦横 調整"),
                                QStringLiteral("並べる"),          QStringLiteral("交互に逆に並べる")};

// The preview box: the picture fitted into it with its aspect ratio. A click
// lets it slide in anew.
class PicturePreview : public QFrame {
public:
    std::function<void()> clicked;
    PicturePreview(const QImage& picture, QWidget* parent) : QFrame(parent), picture_(picture) {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setMinimumSize(200, 150);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        const QRect r = PreviewRect(width(), height(), picture_.width(), picture_.height());
        // An empty rectangle leaves just the frame visible.
        if (r.isEmpty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, picture_);
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        // Calling an empty std::function throws, so a preview without a handler must be caught
        // here.
        if (e->button() == Qt::LeftButton && clicked) clicked();
    }

private:
    // A reference, not a copy: the image must be a lasting object such as the page's member, since
    // a temporary would dangle.
    const QImage& picture_;
};

// The preview grows out of its centre after a new picture was taken.
void ExpandFromCentre(QWidget* w, int ms) {
    auto* anim = new QVariantAnimation(w);
    anim->setDuration(ms);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    QObject::connect(anim, &QVariantAnimation::valueChanged, w, [w](const QVariant& v) {
        const double t = v.toDouble();
        // At least one pixel each way, so that the mask region is never empty at the start.
        const int rw = std::max(1, int(w->width() * t)), rh = std::max(1, int(w->height() * t));
        w->setMask(QRegion((w->width() - rw) / 2, (w->height() - rh) / 2, rw, rh));
    });
    // The mask has to be removed, not just left at full size, or it would go on clipping the
    // widget after a later enlargement.
    QObject::connect(anim, &QVariantAnimation::finished, w, [w] { w->clearMask(); });
    // Set before the start so that the whole picture does not flash up ahead of the first step.
    w->setMask(QRegion(w->width() / 2, w->height() / 2, 1, 1));
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

QString AskForPicture(QWidget* owner, const QString& current) {
    QString start;
    // A name of three characters or fewer is not used as the starting place; the dialog then gets
    // an empty one.
    if (current.size() > 3) {
        const QFileInfo info(current);
        if (!info.absolutePath().isEmpty() && !info.fileName().isEmpty()) start = info.absoluteFilePath();
    }
    return QFileDialog::getOpenFileName(
        owner, QStringLiteral("マルボリン - 背景の絵の指定"), start,
        QStringLiteral("画像 (*.bmp *.dib *.jpg *.jpeg *.tif *.png *.gif *.wmf *.emf "
                       "*.BMP *.DIB *.JPG *.JPEG *.TIF *.PNG *.GIF *.WMF *.EMF)"));
}

}  // namespace

PicturePage::PicturePage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    setObjectName(QStringLiteral("BackDlg"));
    // The browse handler looks up `chooseFile` at each click, so a replacement set after
    // construction takes effect.
    chooseFile = [this](const QString& current) { return AskForPicture(this, current); };

    auto* fileLabel = new QLabel(QStringLiteral("背景の絵(&P):"), this);
    browse_ = new QToolButton(this);
    browse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    clear_ = new QToolButton(this);
    clear_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    fileLabel->setBuddy(browse_);
    auto* pathFrame = new QFrame(this);
    pathFrame->setFrameShape(QFrame::StyledPanel);
    folderLine_ = new QLabel(pathFrame);
    fileLine_ = new QLabel(pathFrame);
    for (QLabel* l : {folderLine_, fileLine_}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* pathLines = new QVBoxLayout(pathFrame);
    pathLines->addWidget(folderLine_);
    pathLines->addWidget(fileLine_);

    auto* modeLabel = new QLabel(QStringLiteral("サイズ調整(&S):"), this);
    modes_ = new QComboBox(this);
    modes_->addItems(kModeTexts);
    modeLabel->setBuddy(modes_);
    // The image is still null here; the preview sees the one read further down through its
    // reference.
    auto* preview = new PicturePreview(picture_, this);
    // `preview_` is assigned only after this, which works because the handler reads it at click
    // time.
    preview->clicked = [this] {
        if (!session_.grabbing && settings().AnimateWindowTime > 0)
            WindowEffects::AnimateShow(preview_, WindowEffects::Animation::SlideDown, settings().AnimateWindowTime);
    };
    preview_ = preview;
    use_ = new QCheckBox(QStringLiteral("時計の背景に絵を使用する"), this);
    size_ = new QLabel(this);

    AddControlTips({{preview_, QStringLiteral("ドラッグ・アンド・ドロップ で、\nファイル指定。")},
                    {browse_, QStringLiteral("参照")},
                    {clear_, QStringLiteral("消去")}});

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addStretch(1);
    fileRow->addWidget(browse_);
    fileRow->addWidget(clear_);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(modeLabel);
    modeRow->addWidget(modes_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(use_);
    bottom->addStretch(1);
    bottom->addWidget(size_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(pathFrame);
    layout->addLayout(modeRow);
    layout->addWidget(preview_, 1);
    layout->addLayout(bottom);

    const AppSettings& s = settings();
    picture_ = ReadPictureFile(s.BackBitmapFile);
    ShowPath();
    // A stored mode outside 0 to 5 shows as no selection and is not corrected; `activated` fires
    // for user choices only, so this call stores nothing.
    modes_->setCurrentIndex(s.BackBitmapSettings >= 0 && s.BackBitmapSettings < 6 ? int(s.BackBitmapSettings) : -1);
    use_->setChecked(s.BackBitmap != 0);
    ShowSize();

    connect(browse_, &QToolButton::clicked, this, [this] {
        const QString file = chooseFile ? chooseFile(settings().BackBitmapFile) : QString();
        // An empty result means cancelled and leaves the present picture alone.
        if (!file.isEmpty()) TakeFile(file);
    });
    connect(clear_, &QToolButton::clicked, this, [this] {
        settings().BackBitmapFile.clear();
        ShowPath();
    });
    connect(modes_, &QComboBox::activated, this, [this](int index) {
        settings().BackBitmapSettings = index;
        RepaintClock(session_);
    });
    connect(use_, &QCheckBox::clicked, this, [this] {
        settings().BackBitmap = std::int16_t(settings().BackBitmap ^ 2);
        RepaintClock(session_);
    });
}

// Takes the first path of a drop and ignores the rest; a name that is not a picture's is dropped
// silently.
void PicturePage::DropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    const QString file = paths.first().left(261);
    if (file.isEmpty() || !IsPictureFileName(file)) return;
    TakeFile(file);
}

// The name is cut to 260 characters and the image is read from that stored form, so the preview
// matches what the setting holds. A file that cannot be read still replaces the old name.
void PicturePage::TakeFile(const QString& file) {
    settings().BackBitmapFile = file.left(260);
    picture_ = ReadPictureFile(settings().BackBitmapFile);
    // The painter must have the new image before RepaintClock at the end, or the clock would be
    // drawn with the old one.
    if (auto* clock = qobject_cast<ClockWindow*>(ClockWindowOf(session_))) clock->Painter().SetBackgroundPicture(picture_);
    preview_->update();
    // No animation while grabbing, on a hidden page or with a time of zero; the preview then
    // simply repaints.
    if (!session_.grabbing && isVisible() && settings().AnimateWindowTime > 0)
        ExpandFromCentre(preview_, settings().AnimateWindowTime);
    ShowSize();
    ShowPath();
    RepaintClock(session_);
}

void PicturePage::ShowPath() {
    const QString& file = settings().BackBitmapFile;
    if (session_.app.folders) {
        ShowPathInTwoLines(folderLine_, fileLine_, file, *session_.app.folders);
    } else {
        const QFileInfo info(file);
        // QFileInfo::path() gives "." for a name without a folder, so an empty name is handled
        // apart to keep the line blank.
        folderLine_->setText(file.isEmpty() ? QString() : info.path());
        fileLine_->setText(info.fileName());
    }
}

// Describes the image now in `picture_`, so it must be called after reading; a null image shows
// the message that it cannot be read.
void PicturePage::ShowSize() {
    if (picture_.isNull())
        size_->setText(QStringLiteral("読み込めません。"));
    else
        size_->setText(QStringLiteral("%1 x %2 ピクセル").arg(picture_.width()).arg(picture_.height()));
}

SettingsPage* MakePicturePage(SettingsSession& session, QWidget* parent) { return new PicturePage(session, parent); }
