// The layout of the display page's ring: twelve hour lists, twelve one-minute
// dot boxes and a block in the middle, set where settings::PlaceRing puts
// them for the controls' own sizes. The ring is centred in the space it is
// given and never made smaller than it needs.
#pragma once

#include "settings/ring_placement.h"

#include <QLayout>
#include <QList>
#include <optional>

namespace settings {

class RingLayout : public QLayout {
public:
    explicit RingLayout(QWidget* parent = nullptr);
    ~RingLayout() override;

    // In the order of the positions: the first is the list at 12 o'clock.
    // addWidget() adds hour lists too.
    void AddHour(QWidget* list);
    // In the order of the sectors: the first lies between 12 and 1 o'clock.
    void AddDot(QWidget* box);
    void SetCentre(QLayout* block);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    const RingPlacement& Placement() const;
    int Gap() const;

    QList<QLayoutItem*> hours_;
    QList<QLayoutItem*> dots_;
    QLayoutItem* centre_ = nullptr;
    mutable std::optional<RingPlacement> placement_;
};

}  // namespace settings
