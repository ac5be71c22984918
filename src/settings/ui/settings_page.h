// The contract between the settings dialog "マルボリン - 設定" and its pages.
//
// The dialog owns a SettingsSession for as long as it is open: the snapshot
// of every setting a page can change (put back by キャンセル), the working
// copies of the few values that pages edit apart and "OK" commits, and the
// program's AppContext. A page is a widget made by the factory of its slot
// when the selector shows it and destroyed when another page is shown; it
// reads and changes the live settings (the Model) at once and sends refresh
// commands to the windows it affects, so the clock shows every change while
// the user tries it.
//
// Pages of later subsystems plug in by adding their factory to the slot table
// (settings_page_table.cpp); the frame never names a page.
#pragma once

#include "alarm/signal_settings.h"
#include "app/ui/app_context.h"
#include "app/ui/command_target.h"
#include "store/app_settings.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// Values that pages edit in working copies, taken from the live values when
// the dialog opens and written back only by "OK".
struct SettingsWorkingCopies {
    std::int16_t DlkClick = 0;                // その他 (double-click action)
    std::array<QString, 5> FuncWav;           // 時報と音 (event sounds)
    QString CalendarHolidayFile;              // カレンダー
    std::int16_t ClockPosiFix = 0;            // その他
    std::int16_t ColorArt = 0;                // アート
    std::int16_t ColorArtStyle = 0;           // アート
    std::int16_t Top = 0;                     // その他
    std::int16_t MouseHide = 0;               // その他
    bool startup = false;                     // その他: the autostart entry
};

struct SettingsSession {
    SettingsSession(AppContext& a, QWidget* f) : app(a), frame(f) {}
    AppContext& app;
    QWidget* frame;                           // the dialog; parent of the pages
    AppSettings snapshot;                     // the settings at opening
    SignalSettings signalSnapshot;            // the time signal's values at opening
    ZoneList zonesSnapshot;                   // the world clock's places and window values at opening
    SettingsWorkingCopies copies;
    bool grabbing = false;                    // laid out for --grab: no window is touched
    int slot = 0;                             // the slot shown

    // Hooks a page may add for its own working state (kept in a shared_ptr
    // the hook owns, since the page itself may be gone): run by "OK" after
    // the frame's own commits and before the store is written, and by
    // "キャンセル" after the snapshot is put back. Each runs at most once.
    std::vector<std::function<void()>> onAccept;
    std::vector<std::function<void()>> onReject;
};

class SettingsPage : public QWidget, public CommandTarget {
public:
    SettingsPage(SettingsSession& session, QWidget* parent);
    // Commands sent to the page shown (31 to 情報, 155 to 時差, 15 to アート...).
    void Command(int id, qint64 param) override;
    // Files dropped on the dialog go to the page shown.
    virtual void DropFiles(const QStringList& paths);
    // The same with the drop's position in the page; by default DropFiles.
    virtual void DropFilesAt(const QStringList& paths, QPoint pagePos);

protected:
    SettingsSession& session_;
    Model& model() const { return session_.app.model; }
    AppSettings& settings() const { return session_.app.model.settings; }
};

// Repaints the main clock after a live change (the face drawn anew); does
// nothing while grabbing or without a clock window.
void RepaintClock(SettingsSession& session);
// The main clock window, or null (grabbing, tests without one).
QWidget* ClockWindowOf(SettingsSession& session);

// Makes the page of one slot as a child of `parent`; null when the page
// cannot be made (the right side stays empty).
using SettingsPageFactory = std::function<SettingsPage*(SettingsSession& session, QWidget* parent)>;

// The factory of a slot (0-16); empty for separators and pages not built.
SettingsPageFactory SettingsPageFactoryFor(int slot);
