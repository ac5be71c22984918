#include "alarm/ui/file_fields.h"

#include "platform/sound_theme.h"

#include "alarm/file_field_rules.h"
#include "alarm/file_kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSortFilterProxyModel>

namespace {

void SetShown(QWidget* w, bool shown) {
    if (w) w->setVisible(shown);
}

// The chooser's type column in Japanese: the toolkit's catalogues leave the
// icon provider's "Folder" and "... File" in English.
class JapaneseTypeNames final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("ドライブ");
        if (info.isDir()) return QStringLiteral("フォルダー");
        if (info.suffix().isEmpty()) return QStringLiteral("ファイル");
        return info.suffix() + QStringLiteral(" ファイル");
    }
};

// Narrows the chooser's list to programs and desktop entries while the
// "アプリケーション" filter is chosen; folders always stay, to move about.
class ApplicationFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Refilters only on a real change, as invalidateFilter runs the loaded rows through
    // filterAcceptsRow again.
    void SetActive(bool active) {
        if (active == active_) return;
        active_ = active;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!active_) return true;
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files) return true;
        // Row and parent belong to the source model, so the index is built there and not in the
        // proxy.
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index)) return true;
        return IsApplicationFile(files->filePath(index));
    }

private:
    bool active_ = false;
};

}  // namespace

void FileTypeText(const FileFieldControls& page, const QString& file) {
    if (page.typeText) page.typeText->setText(FileTypeDescription(file));
}

void ShowFileOptions(const FileFieldControls& page, const QString& file, int action, bool openWithApp) {
    const FileOptionVisibility v = VisibleFileOptions(FileKind(file), action, openWithApp);
    SetShown(page.powerNote1, v.powerNotes);
    SetShown(page.powerNote2, v.powerNotes);
    SetShown(page.typeText, v.typeText);
    SetShown(page.videoSize, v.videoSize);
    // Volume follows the video size's flag, so these three controls appear and vanish together.
    SetShown(page.volume, v.videoSize);
    SetShown(page.volumeLabel, v.videoSize);
    SetShown(page.openWithApp, v.openWithApp);
    SetShown(page.repeat, v.repeat);
    SetShown(page.windowState, v.programOptions);
    SetShown(page.param, v.programOptions);
    SetShown(page.paramLabel, v.programOptions);
}

bool ChooseMediaFile(QWidget* owner, QString& path, const QString& title) {
    QFileDialog dialog(owner, title);
    // The program's own chooser, so that the application filter can look at
    // each file's permissions.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    static JapaneseTypeNames typeNames;  // outlives every chooser
    dialog.setIconProvider(&typeNames);
    auto* filter = new ApplicationFilter(&dialog);
    dialog.setProxyModel(filter);
    const QStringList filters = ChooserFilters();
    dialog.setNameFilters(filters);
    const QString first = filters.value(ChooserFilterIndex(FileKind(path)));
    dialog.selectNameFilter(first);
    filter->SetActive(first == filters.value(kApplicationFilter));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [filter, filters](const QString& name) {
        filter->SetActive(name == filters.value(kApplicationFilter));
    });

    const QString start = ChooserStartPath(path);
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        if (info.isDir()) {
            dialog.setDirectory(start);
        } else {
            dialog.setDirectory(info.absolutePath());
            if (info.exists()) dialog.selectFile(info.fileName());
        }
    } else {
        // Nothing chosen yet: the user's music, not the folder the clock started in.
        dialog.setDirectory(MusicFolderOrHome());
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    // A longer name would not fit the stored field; cutting it would name
    // another file, so such a choice is not taken.
    if (chosen.first().size() > kFileFieldMaxLength) return false;
    path = QDir::toNativeSeparators(chosen.first());
    return true;
}
