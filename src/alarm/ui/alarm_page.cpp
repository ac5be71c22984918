#include "alarm/ui/alarm_page.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QWheelEvent>

// The wheel turns no list or field of a page by accident.
void AlarmPage::wheelEvent(QWheelEvent* e) { e->accept(); }

void ArrowsOnly(QSpinBox* spin) {
    if (auto* edit = spin->findChild<QLineEdit*>()) edit->setReadOnly(true);
}
