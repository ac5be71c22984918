// The calendar window's small up-down buttons for the year and the month: an
// upper arrow that goes back in time and a lower one that goes forward.
#pragma once

#include <QBasicTimer>
#include <QWidget>
#include <functional>

class CalendarSpin : public QWidget {
public:
    explicit CalendarSpin(QWidget* parent);
    // Called with -1 (upper arrow, earlier) or +1 (lower arrow, later).
    std::function<void(int step)> stepped;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void Step();
    int pressed_ = 0;       // -1 upper arrow held, +1 lower, 0 none
    QBasicTimer repeat_;    // a held arrow repeats
};
