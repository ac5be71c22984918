// A tooltip with a sign: a bold title beside an information or a warning
// sign, and the text below it, up to 480 pixels wide. Shown over its owner
// whether or not that window is active; the owner shows and hides it.
#pragma once

#include <QFrame>

class QLabel;

class SignedTip : public QFrame {
public:
    explicit SignedTip(QWidget* owner);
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
