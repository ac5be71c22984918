// The world clock window "マルボリン - 世界時計": eight rows, one per place,
// with its name, local date and time, a bar for the part of its day that has
// passed and a sun or moon; placeholders for rows without a place. Opened and
// closed by the main window (command 1520), refreshed by it every minute
// (155), and re-styled by the settings dialog (3101, 3102, 3103, 3104).
#pragma once

#include "app/ui/app_context.h"
#include "app/ui/command_target.h"
#include "platform/civil_time.h"
#include "zone/world_clock_rows.h"

#include <QBasicTimer>
#include <QFont>
#include <QPoint>
#include <QWidget>
#include <array>
#include <memory>

class LocaleFormat;
class QMenu;

namespace worldclock {
inline constexpr int Close = 0;
inline constexpr int CloseByEnter = 1;
inline constexpr int ToggleMouseHide = 102;
inline constexpr int ToggleSizingFrame = 157;
inline constexpr int Edit = 1512;
inline constexpr int RefreshBias = 1521;
inline constexpr int Font = 3101;
inline constexpr int Colors = 3102;
inline constexpr int Style = 3103;
inline constexpr int Reset = 3104;
}  // namespace worldclock

class WorldClockWindow : public QWidget, public CommandTarget {
public:
    WorldClockWindow(AppContext& ctx, QWidget* owner);
    ~WorldClockWindow() override;

    void Command(int id, qint64 param) override;

    // What a row shows now (for the tests and the benchmark).
    struct Row {
        bool entry = false;
        QString name;
        QString text;
        int minutes = 0;                 // the day bar's value
        civil::SystemTime local;
    };
    const Row& RowAt(int r) const { return rows_[static_cast<std::size_t>(r)]; }
    const WorldClockLayout& Layout() const { return layout_; }
    // Recomputes the eight rows from the places and the clock; repaints.
    void RefreshRows();
    // The window's menu as the right button shows it (the caller owns it).
    QMenu* MakeMenu();
    // The tooltip of row r: its title line and its text.
    QString TipTitle(int r) const;
    QString TipText(int r) const;
    // Opens the place editor for the row (modal); for the menu's 1512.
    void EditPlaces();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void showEvent(QShowEvent*) override;
    void timerEvent(QTimerEvent*) override;
    bool event(QEvent*) override;

private:
    void ApplyFont();
    void ApplyStyle(bool show);
    void ApplyLayering();
    void Relayout();
    void SaveGeometry();
    int NormalAlpha() const;
    void StartFadeOut();
    void StartFadeIn();
    int RowUnder(QPoint p) const;  // the row whose name is under p, or -1
    bool SizingFrame() const;

    AppContext& ctx_;
    std::unique_ptr<LocaleFormat> format_;
    std::array<Row, kWorldClockRows> rows_{};
    WorldClockLayout layout_;
    QFont font_;
    int editRow_ = 0;
    bool closed_ = false;
    bool shownOnce_ = false;

    bool draggingDivider_ = false;
    bool movingWindow_ = false;
    QPoint moveOffset_;

    // Mouse-approach hiding.
    QBasicTimer secondTimer_;
    QBasicTimer fadeTimer_;
    enum class Fade { None, Out, In } fade_ = Fade::None;
    int countdown_ = 0;
    int alpha_ = 255, target_ = 255, step_ = 1;
};

// The window as the main window's factory makes it.
QWidget* MakeWorldClockWindow(AppContext& ctx, QWidget* owner);
