/*
 * Supplies the do-nothing defaults of a settings page, so that a page overrides only what it
 * handles, and the helpers through which pages reach and repaint the clock, both harmless while
 * grabbing.
 */
#include "settings/ui/settings_page.h"

#include "app/ui/clock_window.h"

SettingsPage::SettingsPage(SettingsSession& session, QWidget* parent) : QWidget(parent), session_(session) {}

void SettingsPage::Command(int, qint64) {}

void SettingsPage::DropFiles(const QStringList&) {}

void SettingsPage::DropFilesAt(const QStringList& paths, QPoint) { DropFiles(paths); }

QWidget* ClockWindowOf(SettingsSession& session) { return session.grabbing ? nullptr : session.app.mainWindow; }

void RepaintClock(SettingsSession& session) {
    if (auto* clock = qobject_cast<ClockWindow*>(ClockWindowOf(session))) clock->PaintNow(true);
}
