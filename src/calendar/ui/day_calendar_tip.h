// The day calendar's tooltip: a title with the shown date beside an
// information sign (today and later) or a warning sign (earlier days), and
// below it the year in every begun era. Shown over the page whether or not
// the window is active, up to 480 pixels wide.
#pragma once

#include <QFrame>

class QLabel;

class DayCalendarTip : public QFrame {
public:
    explicit DayCalendarTip(QWidget* owner);
    void SetContents(const QString& title, const QString& text, bool warning);
    // Shows the tip below and to the right of `globalPos`, on the screen there.
    void ShowAt(QPoint globalPos);

    QString Title() const;
    QString Text() const;
    bool Warning() const { return warning_; }

private:
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    bool warning_ = false;
};
