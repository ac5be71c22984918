#include "settings/ui/settings_page.h"

SettingsPage::SettingsPage(SettingsSession& session, QWidget* parent) : QWidget(parent), session_(session) {}

void SettingsPage::Command(int, qint64) {}

void SettingsPage::DropFiles(const QStringList&) {}
