// The settings page "情報": the program's icon, title and home-page link, and
// the information list (version, UTC and local time, boot and up time, the
// processors' busy time, the clock's running time, the program file, the
// build and the system). The time rows are refreshed by command 31, which the
// clock's paint sends every clock second while the page is shown.
#pragma once

#include "settings/ui/settings_page.h"

#include <cstdint>
#include <optional>

class QTreeWidget;

// The address the link opens.
inline const QString kHomePage = QStringLiteral("https://marvolin.example.org/");

class AboutPage : public SettingsPage {
public:
    AboutPage(SettingsSession& session, QWidget* parent);
    void Command(int id, qint64 param) override;

    QTreeWidget* List() const { return list_; }
    // The value of the row with `label`; empty when there is no such row.
    QString Value(const QString& label) const;

    // The opener of the link (the desktop's handler; tests replace it).
    std::function<void(const QString& url)> openLink;

private:
    void Refresh();

    QTreeWidget* list_;
    std::optional<std::int64_t> upAtOpening_;
};

SettingsPage* MakeAboutPage(SettingsSession& session, QWidget* parent);
