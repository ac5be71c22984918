// A label that reports double clicks: a picture or a sentence of a dialog
// that opens something when double-clicked (an alarm's ring sentence, the
// icon of a file).
#pragma once

#include <QLabel>
#include <functional>

class DoubleClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> doubleClicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (doubleClicked) doubleClicked();
    }
};
