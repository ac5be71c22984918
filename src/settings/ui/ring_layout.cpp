/*
 * Arranges a ring of hour lists, a ring of dots and a middle block by asking PlaceRing for
 * rectangles and moving the items to them. The three groups share one index space for Qt's item
 * functions: hours first, then dots, then the centre. The computed placement is cached and serves
 * both the size hint and setGeometry, so whatever changes an item or a size has to go through
 * invalidate, which drops it.
 */
#include "settings/ui/ring_layout.h"

#include <QStyle>
#include <QWidget>

namespace settings {

namespace {

// The size every control of a ring gets: the largest that one of them asks for.
QSize LargestHint(const QList<QLayoutItem*>& items) {
    // Width and height grow separately: hints of 40 x 20 and 30 x 25 give 40 x 25. An empty list
    // gives 0 x 0.
    QSize size(0, 0);
    for (const QLayoutItem* item : items) size = size.expandedTo(item->sizeHint());
    return size;
}

}  // namespace

RingLayout::RingLayout(QWidget* parent) : QLayout(parent) {}

// Each takeAt(0) removes one item and hands it over, so the loop ends once hours, dots and centre
// are gone. The widgets themselves belong to their parent widget and are not deleted here.
RingLayout::~RingLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void RingLayout::AddHour(QWidget* list) {
    addChildWidget(list);
    hours_.append(new QWidgetItem(list));
    invalidate();
}

void RingLayout::AddDot(QWidget* box) {
    addChildWidget(box);
    dots_.append(new QWidgetItem(box));
    invalidate();
}

void RingLayout::SetCentre(QLayout* block) {
    // The layout owns its centre, so the former one is destroyed. The block passed in must
    // therefore not be the current centre.
    delete centre_;
    addChildLayout(block);
    centre_ = block;
    invalidate();
}

void RingLayout::addItem(QLayoutItem* item) {
    hours_.append(item);
    invalidate();
}

// With 12 hours and 12 dots, 0 to 11 are hours, 12 to 23 dots and 24 the centre. Null past the end
// is how Qt's loops over a layout know when to stop.
QLayoutItem* RingLayout::itemAt(int index) const {
    if (index < 0) return nullptr;
    if (index < hours_.size()) return hours_[index];
    index -= int(hours_.size());
    if (index < dots_.size()) return dots_[index];
    return index == dots_.size() ? centre_ : nullptr;
}

QLayoutItem* RingLayout::takeAt(int index) {
    QLayoutItem* item = nullptr;
    if (index < 0) return nullptr;
    if (index < hours_.size()) {
        item = hours_.takeAt(index);
    } else if (index - hours_.size() < dots_.size()) {
        item = dots_.takeAt(index - hours_.size());
    } else if (index - hours_.size() == dots_.size() && centre_) {
        item = centre_;
        centre_ = nullptr;
        // The caller now owns the block, so it must stop being a child of this layout, or the
        // layout's destructor would delete it too.
        if (QLayout* block = item->layout(); block && block->parent() == this) block->setParent(nullptr);
    }
    if (item) invalidate();
    return item;
}

int RingLayout::count() const { return int(hours_.size() + dots_.size()) + (centre_ ? 1 : 0); }

int RingLayout::Gap() const {
    // A spacing set on the layout wins. Otherwise the style is asked, and a negative metric means
    // it spaces by kind of control, so the gap between two combo boxes is used.
    if (spacing() >= 0) return spacing();
    const QWidget* owner = parentWidget();
    const QStyle* style = owner ? owner->style() : nullptr;
    if (!style) return 0;
    const int gap = style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner);
    return gap >= 0 ? gap : style->layoutSpacing(QSizePolicy::ComboBox, QSizePolicy::ComboBox, Qt::Horizontal);
}

const RingPlacement& RingLayout::Placement() const {
    if (!placement_)
        placement_ = PlaceRing(LargestHint(hours_), LargestHint(dots_), centre_ ? centre_->sizeHint() : QSize(0, 0),
                               Gap());
    return *placement_;
}

QSize RingLayout::sizeHint() const {
    const QMargins m = contentsMargins();
    return Placement().size.grownBy(m);
}

QSize RingLayout::minimumSize() const { return sizeHint(); }

void RingLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const RingPlacement& ring = Placement();
    const QRect space = rect.marginsRemoved(contentsMargins());
    // Half of the spare room goes on each side: a 460 wide ring in 500 starts 20 further in. If
    // the space is too small the offset turns negative and the ring overhangs equally on both
    // sides.
    const QPoint origin = space.topLeft() + QPoint((space.width() - ring.size.width()) / 2,
                                                   (space.height() - ring.size.height()) / 2);
    // The placement is read for twelve positions per ring, so items beyond the twelfth are not
    // placed.
    for (int i = 0; i < hours_.size() && i < 12; ++i) hours_[i]->setGeometry(ring.hours[i].translated(origin));
    for (int i = 0; i < dots_.size() && i < 12; ++i) dots_[i]->setGeometry(ring.dots[i].translated(origin));
    if (centre_) centre_->setGeometry(ring.centre.translated(origin));
}

void RingLayout::invalidate() {
    placement_.reset();
    QLayout::invalidate();
}

}  // namespace settings
