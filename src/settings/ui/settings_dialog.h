// The settings dialog "マルボリン - 設定": a selector of the pages on the left,
// one page at a time on the right, "OK" and "キャンセル". The pages change
// the live settings at once; "OK" keeps and stores them (with the working
// copies of the few values that pages edit apart), "キャンセル" puts back the
// snapshot taken at opening and re-applies it to every window a page touched.
#pragma once

#include "app/ui/command_target.h"
#include "settings/ui/settings_page.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>

class QAbstractButton;
class QPushButton;
class QWidget;

class SettingsDialog : public QDialog, public CommandTarget {
    Q_OBJECT
public:
    // Opens on `slot`. With `grabbing` the dialog is only laid out for a
    // picture: it sets no flag, touches no window and stores nothing.
    SettingsDialog(AppContext& app, int slot, QWidget* parent, bool grabbing = false);
    ~SettingsDialog() override;

    // Forwards the commands of the shown page (31, 155, 15...).
    void Command(int id, qint64 param) override;

    // The selector's page switch (command 1001 + slot).
    void ShowSlot(int slot);
    int Slot() const { return session_.slot; }
    SettingsPage* Page() const { return page_; }
    QWidget* PageArea() const { return area_; }
    // The selector's button of a page slot (null for a separator).
    QAbstractButton* SlotButton(int slot) const { return buttons_[std::size_t(slot)]; }
    QWidget* Selector() const { return selector_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    SettingsSession& Session() { return session_; }

    // The slot shown last, kept from one opening to the next in a run.
    static int& LastSlot();

    void accept() override;   // "OK"
    void reject() override;   // "キャンセル" (also Escape and the title bar's close)

protected:
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void TakeSnapshot();
    void RestoreSnapshot();
    void CommonEnd();
    void MakePage(int slot, int previousSlot);
    void AnimateOut(QWidget* oldPage, int a);
    void AnimateIn(QWidget* page, int a);
    void FitArea();

    AppContext& app_;
    SettingsSession session_;
    QWidget* selector_ = nullptr;
    std::array<QAbstractButton*, 17> buttons_{};
    QWidget* area_ = nullptr;
    QPointer<SettingsPage> page_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool ended_ = false;
};

// Opens the dialog modally (menu command 1 on 情報 with `firstPage`, command
// 3 on the slot shown last); does nothing while a modal dialog is open.
void OpenSettingsDialog(AppContext& app, bool firstPage);

// Start-up wiring: the main window's commands 1 and 3.
void WireSettings(AppContext& ctx);
