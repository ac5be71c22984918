/*
 * Builds the clock's menu from a snapshot of its state and, for the pop-up, runs it and hands back
 * the choice. No command is carried out here: a command item holds its identifier in data() and,
 * where needed, a number in its "param" property, and the caller passes both to the clock. The
 * tray fills its own menu through the same builder, so the two show the same items.
 */
#include "app/ui/clock_menu.h"

#include "app/ui/clock_cursor.h"
#include "app/ui/command_target.h"

#include <QMenu>

#include "alarm/alarm_snooze.h"

namespace {

QAction* Item(QMenu* m, const QString& text, int id, bool enabled = true) {
    QAction* a = m->addAction(text);
    a->setData(id);
    a->setEnabled(enabled);
    return a;
}

// The mark only shows the state handed in. A click flips it on the action too, but the setting
// itself is changed by the command, and the next build sets the mark afresh.
QAction* Check(QMenu* m, const QString& text, int id, bool checked) {
    QAction* a = Item(m, text, id);
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

}  // namespace

void BuildClockMenu(QMenu& menu, const ClockMenuState& st) {
    const bool dialogs = !st.modalDialogOpen;
    QAction* title = Item(&menu, QStringLiteral("マルボリン"), cmd::SettingsFirstPage, dialogs);
    title->setIcon(ProgramIcon());
    menu.setDefaultAction(title);
    menu.addSeparator();

    QMenu* functions = menu.addMenu(QStringLiteral("機能(&F)"));
    Check(functions, QStringLiteral("マウスを近づけると時計を消す(&H)"), cmd::MouseHide, st.mouseHide);
    Check(functions, QStringLiteral("アラームと時報の一時停止(&P)"), cmd::PauseAlarms, st.alarmsPaused);
    Item(functions, QStringLiteral("サウンド・動画の再生停止(&O)"), cmd::StopPlayers, st.anyPlayer);
    functions->addSeparator();
    Item(functions, QStringLiteral("設定の読み込みと保存(&L)..."), cmd::SettingsFiles, dialogs);
    QMenu* special = functions->addMenu(QStringLiteral("特別機能(&E)"));
    Item(special, QStringLiteral("アンインストール(&U)..."), cmd::Uninstall, dialogs);
    functions->addSeparator();
    QMenu* system = functions->addMenu(QStringLiteral("システム(&Y)"));
    Item(system, QStringLiteral("スクリーンセーバー起動(&V)"), cmd::ScreenSaver, st.screenSaver);
    system->addSeparator();
    Item(system, QStringLiteral("スタンバイ(&B)..."), cmd::Standby);
    Item(system, QStringLiteral("ログオフ(&L)..."), cmd::LogOff);
    Item(system, QStringLiteral("コンピューターの終了(&U)..."), cmd::PowerOff);
    Item(system, QStringLiteral("コンピューターの再起動(&R)..."), cmd::Reboot);

    menu.addSeparator();
    Check(&menu, QStringLiteral("カレンダー(&C)"), cmd::Calendar, st.calendar);
    Check(&menu, QStringLiteral("日めくり(&D)"), cmd::DayCalendar, st.dayCalendar);
    Check(&menu, QStringLiteral("世界時計(&W)"), cmd::WorldClock, st.worldClock);
    menu.addSeparator();
    // Each ring put off by a snooze, with the command that takes it back.
    for (const auto& [index, text] : st.snoozes) {
        // A lone & in a menu text marks the shortcut letter and is not drawn, so those in the line
        // are doubled: "A&B" becomes "A&&B" and shows as "A&B".
        QMenu* ring = menu.addMenu(QString(text).replace(u'&', QStringLiteral("&&")));
        QAction* cancel = Item(ring, kCancelSnoozeText, cmd::CancelSnooze);
        cancel->setProperty("param", qint64(index));
    }
    if (!st.snoozes.empty()) menu.addSeparator();
    Item(&menu, QStringLiteral("アラーム(&A)..."), cmd::AlarmDialog, dialogs);
    Item(&menu, QStringLiteral("タイマー(&T)..."), cmd::TimerDialog, dialogs);
    Item(&menu, QStringLiteral("設定(&S)..."), cmd::Settings, dialogs);
    menu.addSeparator();
    Item(&menu, QStringLiteral("終了(&X)"), cmd::Exit);
}

int RunClockMenu(QWidget* owner, QPoint globalPos, const ClockMenuState& st, qint64* param) {
    QMenu menu(owner);
    BuildClockMenu(menu, st);
    // Blocks until the menu closes and gives null when nothing was chosen. The action belongs to
    // the local menu, so its parameter and identifier are read out before this function returns.
    QAction* chosen = menu.exec(globalPos);
    // A command without the property also gives 0; only the returned -1 marks a dismissed menu.
    if (param) *param = chosen ? chosen->property("param").toLongLong() : 0;
    return chosen ? chosen->data().toInt() : -1;
}
