/*
 * Draws the hand shapes as pictures, in the drop-down rows and in the closed combo box alike. The
 * delegate and paintEvent each turn a row into a shape number by adding the list's offset, then
 * pass a rectangle and a colour to the static PaintSample, which takes the outline from the face
 * code.
 */
#include "settings/ui/hand_shape_list.h"

#include "face/hand_outline.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace settings {

namespace {

constexpr int kItemWidth = 72;
constexpr int kItemHeight = 18;

class SampleDelegate : public QStyledItemDelegate {
public:
    SampleDelegate(int offset, QObject* parent) : QStyledItemDelegate(parent), offset_(offset) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        p->fillRect(r, option.palette.color(QPalette::Base));
        const bool selected = option.state & QStyle::State_Selected;
        p->setPen(selected ? QColor(Qt::black) : option.palette.color(QPalette::Window));
        p->setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel past the given width and height, hence -2: in a 72 by 18
        // item at the origin the frame runs from 1 to 70 and from 1 to 16.
        p->drawRect(r.adjusted(1, 1, -2, -2));
        // Rows count from 0, so with offset 1 the first row shows shape 1 and the last shows shape
        // 17.
        HandShapeList::PaintSample(*p, r.adjusted(3, 2, -3, -2), index.row() + offset_,
                                   option.palette.color(QPalette::Text));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {kItemWidth, kItemHeight};
    }

private:
    int offset_;
};

}  // namespace

HandShapeList::HandShapeList(int shapeOffset, QWidget* parent) : QComboBox(parent), offset_(shapeOffset) {
    for (int i = 0; i < kShapeCount; ++i) addItem(QString::number(i));
    setItemDelegate(new SampleDelegate(offset_, this));
    setMinimumWidth(kItemWidth + 28);
    setToolTip(QStringLiteral("針の形"));
}

void HandShapeList::PaintSample(QPainter& p, const QRect& rect, int shape, const QColor& colour) {
    // The hand points right from a centre near the left end; its front
    // length reaches the right end.
    const int back = rect.width() / 5;
    const QPointF centre(rect.left() + back, rect.center().y() + 0.5);
    // The tip is in tenths of a pixel: a 66 by 14 rectangle has back 13, so tip.x is 530 and the
    // width 14 * 3500 / 530 = 92. An empty rectangle gives 0, which the test below keeps out of
    // the division.
    const face::TenthPoint tip{(rect.width() - back) * 10, 0};
    // Half the width is about a third of the item's height.
    const int width = tip.x > 0 ? rect.height() * 3500 / tip.x : 0;
    const face::HandShape h = face::HandOutline(shape, 1000, -220, width, tip);
    if (h.empty()) return;  // the shape without a hand
    // The caller goes on using this painter, so the shift, pen and brush must be undone; the early
    // return above comes before the save and keeps the two balanced.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    if (h.isLine) {
        p.setPen(QPen(colour, 1));
        p.drawLine(QPointF(h.points[0].x, h.points[0].y), QPointF(h.points[1].x, h.points[1].y));
    } else {
        QPolygonF poly;
        for (const face::PointF& q : h.points) poly << QPointF(q.x, q.y);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // Winding fill keeps parts where the outline crosses itself solid; the odd-even rule could
        // leave holes there.
        p.drawPolygon(poly, Qt::WindingFill);
    }
    p.restore();
}

void HandShapeList::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The row's number is only item text; the sample painted into the edit field stands in its
    // place.
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        PaintSample(p, field.adjusted(2, 2, -2, -2), currentIndex() + offset_,
                    isEnabled() ? palette().color(QPalette::Text) : palette().color(QPalette::Mid));
}

}  // namespace settings
