/*
 * Renders the message window of one alarm into an image without a real ring. The argument becomes
 * a table index and a flag, AlarmMessageRecord makes the alarm's texts with the help of stub
 * actions, and an actual AlarmMessageWindow is built from them and grabbed. When the delay list is
 * wanted too, it is opened, grabbed separately and painted below its field.
 */
#include "alarm/ui/message_window_grab.h"

#include "alarm/alarm_check.h"
#include "alarm/message_text.h"
#include "alarm/ui/message_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QTextStream>

namespace {

// What the ring needs of the world for its texts: the zone names and the user.
class GrabActions : public AlarmActions {
public:
    explicit GrabActions(const Model& m) : model_(m) {}
    void WakeScreenSaver() override {}
    void PlayAlarm(int, const AlarmEntry&, bool) override {}
    int AskQuestion(const PendingMessage&) override { return 7; }
    void PostMessage(int) override {}
    void RunPowerAction(int) override {}
    void WriteNextTime(int) override {}
    // Zones count from 1: zone 1 reads entry 0, while 0 or a number past the list gives an empty
    // name.
    QString ZoneName(int zone) const override {
        const auto& list = model_.zones.entries;
        return zone >= 1 && zone <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(zone - 1)].Name
                                                                  : QString();
    }
    QString LogonName() const override { return qEnvironmentVariable("USER"); }

private:
    const Model& model_;
};

}  // namespace

std::optional<QImage> GrabMessageWindow(GrabScene& scene, const QString& arg) {
    const QStringList parts = arg.split(u':', Qt::SkipEmptyParts);
    AlarmTable& table = scene.model.alarms.table;
    int index = 0;
    bool ok = true;
    // "3:chooser" gives index 2, and an empty argument keeps 0. Empty parts are dropped, so
    // ":chooser" alone puts the word here and fails as a number.
    if (!parts.isEmpty()) index = parts[0].toInt(&ok) - 1;
    const bool chooser = parts.size() > 1 && parts[1] == QLatin1String("chooser");
    // With an empty table even the default index 0 is refused here, before entries is read.
    if (!ok || index < 0 || index >= table.Count() || (parts.size() > 1 && !chooser)) {
        scene.tool.err << "marvolin: --window message[:N[:chooser]] wants an alarm number from 1 to " << table.Count()
                       << "\n";
        return std::nullopt;
    }
    const AlarmEntry& e = table.entries[static_cast<std::size_t>(index)];
    AlarmCheckOptions options;
    options.use24h = scene.model.settings.Digital == 4;
    const PendingMessage record = AlarmMessageRecord(table, index, e.Next, options, GrabActions(scene.model));

    // Declared ahead of the window, so it is destroyed after it; env carries a pointer to it.
    int open = 0;
    MessageWindowEnv env;
    env.settings = &scene.model.settings;
    env.alarms = &table;
    env.timer = &scene.model.alarms.timer;
    env.openCount = &open;
    // Does nothing, but has to be set: an unset callback means no snooze.
    env.snooze = [](int, int) {};
    AlarmMessageWindow window(record, env, nullptr);
    QImage image = GrabWidget(&window);
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("snoozeMinutes"));
    if (!chooser || !combo || combo->isHidden()) return image;

    // The delay's list as it opens below its field, drawn onto the picture.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    combo->showPopup();
    QApplication::processEvents();
    // The list opens in a top-level window of its own, so it needs its own grab.
    QWidget* popup = combo->view()->window();
    popup->setAttribute(Qt::WA_DontShowOnScreen);
    if (!popup->isVisible()) popup->show();
    QApplication::processEvents();
    const QImage list = popup->grab().toImage();
    scene.tool.err.flush();
    combo->hidePopup();
    window.hide();
    const QPoint at = combo->mapTo(&window, QPoint(0, combo->height()));
    // Large enough for both: a 300x150 window with a 120x200 list at (150, 100) needs 300x300.
    QImage both(std::max(image.width(), at.x() + list.width()), std::max(image.height(), at.y() + list.height()),
                QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners neither picture covers would show them.
    both.fill(Qt::transparent);
    QPainter p(&both);
    p.drawImage(0, 0, image);
    p.drawImage(at, list);
    // The return value is made before p is destroyed, so painting has to end first.
    p.end();
    return both;
}
