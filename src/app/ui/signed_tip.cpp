/*
 * Builds the tip's labels once, then refills and places them on demand. SetContents picks the
 * sign, stores both texts and widens the text column to fit its longest line. ShowAt settles the
 * size again before placing the tip, because the edge checks depend on its final width and height.
 */
#include "app/ui/signed_tip.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>

SignedTip::SignedTip(QWidget* owner) : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setMaximumWidth(480);
    icon_ = new QLabel(this);
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setTextFormat(Qt::PlainText);
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(icon_, 0, 0, Qt::AlignTop);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(text_, 1, 1);
}

void SignedTip::SetContents(const QString& title, const QString& text, bool warning) {
    warning_ = warning;
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon_->setPixmap(style()->standardIcon(warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
                         .pixmap(side, side));
    title_->setText(title.trimmed());
    // Trailing line breaks would add empty rows below the text, so they are dropped; Text()
    // returns the shortened body.
    QString body = text;
    while (body.endsWith(u'\n')) body.chop(1);
    text_->setText(body);
    // A wrapping label makes itself narrow for a short text; each line keeps
    // its own width here, and only what is wider than the tip's 480 pixels wraps.
    auto* grid = static_cast<QGridLayout*>(layout());
    const QMargins m = grid->contentsMargins();
    // What remains for the text column: with a 1-pixel frame, a 16-pixel sign and a spacing of 6,
    // 480 - 2 - 12 - 16 - 6 = 444.
    const int room = maximumWidth() - 2 * frameWidth() - m.left() - m.right() - side - std::max(grid->horizontalSpacing(), 0);
    int widest = 0;
    for (const QString& line : body.split(u'\n')) widest = std::max(widest, text_->fontMetrics().horizontalAdvance(line));
    text_->setMinimumWidth(std::min(widest + 1, room));
    adjustSize();
}

void SignedTip::ShowAt(QPoint at) {
    adjustSize();
    QPoint to = at + QPoint(2, 20);
    if (QScreen* s = QGuiApplication::screenAt(at)) {
        const QRect area = s->availableGeometry();
        if (to.x() + width() > area.right()) to.setX(std::max(area.left(), area.right() - width()));
        // Too low, the tip flips above the point instead of sliding up over it: at y 1000, height
        // 60 and bottom 1030, 1020 + 60 overshoots, so it goes to 936.
        if (to.y() + height() > area.bottom()) to.setY(std::max(area.top(), at.y() - height() - 4));
    }
    move(to);
    show();
    raise();
}

QString SignedTip::Title() const { return title_->text(); }
QString SignedTip::Text() const { return text_->text(); }
