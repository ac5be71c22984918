// The dialog "マルボリン - アンインストール" (UnInstallBox): one box for the
// stored settings, the final question, the removal, the result message, and
// the end of the program without writing anything back.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
struct AppContext;

class UninstallDialog : public QDialog {
    Q_OBJECT
public:
    UninstallDialog(AppContext& app, std::function<int()> alarmCount, QWidget* parent);
    ~UninstallDialog() override;

    QCheckBox* SettingsBox() const { return box_; }
    QPushButton* DeleteButton() const { return delete_; }

    // The final question (true: yes) and the result message; default: message boxes.
    std::function<bool(const QString& caption, const QString& text)> ask;
    std::function<void(const QString& caption, const QString& text, bool success)> tell;
    // Where the autostart entries are (default: the desktop's autostart folder).
    QStringList autostartEntries;

private:
    void Delete();

    AppContext& app_;
    std::function<int()> alarmCount_;
    QCheckBox* box_;
    QPushButton* delete_;
    bool touched_ = false;
};

// The main menu's command 1000: opens the dialog modally.
void ShowUninstallDialog(AppContext& app, std::function<int()> alarmCount, QWidget* parent);
