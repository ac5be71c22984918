/*
 * Paints two stacked arrow buttons and turns a left press into a step at once, then further steps
 * from a timer, first after 400 ms and then every 100 ms until the button is released, with
 * pressed_ deciding both the sunken half and the step's direction.
 */
#include "calendar/ui/calendar_spin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

CalendarSpin::CalendarSpin(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CalendarSpin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 15 gives 7 and 8.
    const QRect parts[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = parts[i];
        button.state |= (pressed_ == (i == 0 ? -1 : 1)) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &button, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = parts[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
    }
}

void CalendarSpin::Step() {
    if (pressed_ != 0 && stepped) stepped(pressed_);
}

void CalendarSpin::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    pressed_ = e->position().y() < height() / 2 ? -1 : 1;
    update();
    Step();
    repeat_.start(400, this);
}

// Qt reports the second press of a quick pair as a double click; without this it would not step.
void CalendarSpin::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void CalendarSpin::mouseReleaseEvent(QMouseEvent*) {
    pressed_ = 0;
    repeat_.stop();
    update();
}

void CalendarSpin::timerEvent(QTimerEvent* e) {
    if (e->timerId() != repeat_.timerId()) return;
    repeat_.start(100, this);
    Step();
}
