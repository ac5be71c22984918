/*
 * Builds a heading with icon, title and link above a two-column list, and keeps the list's time
 * values current. The constructor writes the texts that stay fixed while the page lives, then
 * calls Refresh for the rest. Command runs Refresh again at each AboutSecond. Refresh recognises a
 * row by the Row value stored in its item, so it depends on neither the position nor the label.
 */
#include "settings/ui/about_page.h"

#include "app/path_display.h"
#include "app/ui/clock_cursor.h"
#include "app/ui/dialog_helpers.h"
#include "platform/system_clock.h"
#include "settings/about_info.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#ifndef MARVOLIN_VERSION
// Used when the build defines no version. It has to be a string literal, because the list passes
// it to QStringLiteral.
#define MARVOLIN_VERSION "1.0.0"
#endif

namespace {

// Stored as an int under Qt::UserRole in column 0. The order on screen comes from the
// constructor's table, not from this enum.
enum Row { Version, Utc, Local, Boot, Up, Cpu, Running, Program, Build, System, Toolset };

const QColor kTimeColour(0, 0, 192), kDurationColour(0, 128, 0);

// Copies the calendar fields as they are; milliseconds are dropped.
QDateTime ToDateTime(const civil::SystemTime& t) {
    return QDateTime(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond));
}

// Clang defines __GNUC__ too, so it has to be tested first or it would be reported as GCC.
QString ToolsetText() {
#if defined(__clang__)
    const QString compiler = QStringLiteral("Clang %1.%2.%3").arg(__clang_major__).arg(__clang_minor__).arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    const QString compiler = QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
    const QString compiler = QStringLiteral("C++");
#endif
    // QT_VERSION_STR is the Qt the program was built against, qVersion() the one loaded at run
    // time; the two can differ.
    return QStringLiteral("%1, Qt %2 (%3)").arg(compiler, QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
}

// The link line: underlined, blue, with the hand cursor.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, std::function<void()> click, QWidget* parent) : QLabel(text, parent), click_(std::move(click)) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, QColor(32, 32, 232));
        setPalette(p);
        setCursor(Qt::PointingHandCursor);
        // A fixed size keeps the clickable area on the text instead of letting the layout stretch
        // it across the page.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Acts on release and only inside the label, so a press can be cancelled by dragging off
        // the link.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) click_();
    }

private:
    std::function<void()> click_;
};

}  // namespace

AboutPage::AboutPage(SettingsSession& session, QWidget* parent) : SettingsPage(session, parent) {
    setObjectName(QStringLiteral("TitleDlg"));
    const int dpi = logicalDpiX();
    openLink = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };

    auto* icon = new QLabel(this);
    // Sizes are given for 96 dpi and scaled: at 144 dpi the icon is 48 * 144 / 96 = 72 pixels.
    const int iconSize = 48 * dpi / 96;
    icon->setPixmap(ProgramIcon().pixmap(iconSize, iconSize));
    icon->setFixedSize(iconSize, iconSize);
    auto* title = new QLabel(QStringLiteral("マルボリン for Linux"), this);
    title->setFont(DeriveFont(font(), 28 * dpi / 96, 700, false, false, kDefaultJapaneseFace));
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, QColor(211, 128, 16));
    title->setPalette(tp);
    // The member is read at the click, so an opener replaced after construction takes effect and
    // an empty one does nothing.
    auto* link = new LinkLabel(kHomePage, [this] { if (openLink) openLink(kHomePage); }, this);
    AddControlTips({{link, QStringLiteral("作者のホームページを表示")}});

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("AboutList"));
    list_->setColumnCount(2);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setColumnWidth(0, 145 * dpi / 96);
    list_->setColumnWidth(1, 290 * dpi / 96);
    list_->setTextElideMode(Qt::ElideRight);

    const Model& m = model();
    const civil::SystemTime local = session.app.clock.LocalTime();
    upAtOpening_ = UpSeconds();
    QString program = QCoreApplication::applicationFilePath();
    if (session.app.folders) {
        const TwoLinePath t = SplitPathForDisplay(program, *session.app.folders, QString());
        program = t.folderLine + QStringLiteral(" > ") + t.fileLine;
    }
    // Boot time is the local time less the up time: at 10:00:00 with 3600 seconds up it is
    // 09:00:00. It is worked out once here and Refresh leaves it alone. Without an up time the
    // value stays empty.
    const QString boot = upAtOpening_ ? DateTimeText(ToDateTime(civil::FromSeconds(civil::ToSeconds(local) - *upAtOpening_)))
                                      : QString();
    struct RowText {
        Row row;
        QString label, value;
        QColor colour;
    };
    // Time rows without a value here are filled by the Refresh below. An empty colour keeps the
    // list's normal text colour.
    const std::vector<RowText> rows = {
        {Version, QStringLiteral("マルボリンバージョン"), QStringLiteral(MARVOLIN_VERSION), {}},
        {Utc, QStringLiteral("世界協定時刻(UTC)"), {}, kTimeColour},
        {Local, QStringLiteral("ローカル時間"), {}, kTimeColour},
        {Boot, QStringLiteral("CPU起動時間"), boot, kDurationColour},
        {Up, QStringLiteral("起動からの経過時間"), {}, kDurationColour},
        {Cpu, QStringLiteral("CPU稼働時間"), {}, kDurationColour},
        {Running, QStringLiteral("時計稼働時間"), {}, kDurationColour},
        {Program, QStringLiteral("起動ファイル"), program.left(254), {}},
        {Build, QStringLiteral("ビルド"), QStringLiteral("%1, %2, ").arg(QStringLiteral(__DATE__), QStringLiteral(__TIME__)), {}},
        {System, QStringLiteral("Linux のバージョン"), KernelText(ReadKernelFacts(), int(sizeof(void*) * 8)), {}},
        {Toolset, QStringLiteral("ビルド環境"), ToolsetText(), {}},
    };
    for (const RowText& r : rows) {
        // Without this row Refresh never meets Cpu, so CpuSeconds is not called either.
        if (r.row == Cpu && m.run.WindowsLevel < 600) continue;
        auto* item = new QTreeWidgetItem(list_, {r.label, r.value});
        item->setData(0, Qt::UserRole, int(r.row));
        // Column 1 elides long values on the right, such as the program path; the tooltip shows
        // them whole.
        item->setToolTip(1, r.value);
        if (r.colour.isValid()) item->setForeground(1, r.colour);
    }
    // Has to follow the loop, since it only updates items that exist.
    Refresh();

    auto* head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(title);
    titles->addWidget(link);
    head->addLayout(titles, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(list_, 1);

    if (!session.grabbing) session.app.windows.aboutPage = this;
}

// Returns the first row whose label matches exactly; a row that was left out reads as empty.
QString AboutPage::Value(const QString& label) const {
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->text(0) == label) return list_->topLevelItem(i)->text(1);
    return {};
}

void AboutPage::Command(int id, qint64) {
    if (id == cmd::AboutSecond) Refresh();
}

void AboutPage::Refresh() {
    const SystemClock& clock = session_.app.clock;
    // Stays unset when the up time cannot be had; the row is then blank rather than zero.
    const std::optional<std::int64_t> up = UpSeconds();
    std::optional<std::int64_t> cpu;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        QString value;
        switch (Row(item->data(0, Qt::UserRole).toInt())) {
        case Utc: value = DateTimeText(ToDateTime(clock.UtcTime())); break;
        case Local: value = DateTimeText(ToDateTime(clock.LocalTime())); break;
        case Up: value = up ? DurationText(*up) : QString(); break;
        case Cpu:
            cpu = CpuSeconds();
            value = cpu ? DurationText(*cpu) : QString();
            break;
        case Running: value = DurationText(model().run.clockRunSeconds); break;
        // Rows with fixed text skip the setText below, which would otherwise blank them.
        default: continue;
        }
        item->setText(1, value);
    }
}

SettingsPage* MakeAboutPage(SettingsSession& session, QWidget* parent) { return new AboutPage(session, parent); }
