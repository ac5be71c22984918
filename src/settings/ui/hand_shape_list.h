// A drop-down list of the seventeen hand shapes, each item drawn as a sample
// of the hand lying left to right; the selected item has a black frame one
// pixel inside its rectangle, the others a frame in the window colour.
#pragma once

#include <QComboBox>

namespace settings {

class HandShapeList : public QComboBox {
public:
    // `shapeOffset` is what the face adds to the stored style to get the
    // shape drawn (1 for the hour and minute hands, 0 for the second hand).
    HandShapeList(int shapeOffset, QWidget* parent);
    static constexpr int kShapeCount = 17;

    // Paints a sample of hand shape `shape` (as the face numbers them) into `rect`.
    static void PaintSample(QPainter& p, const QRect& rect, int shape, const QColor& colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int offset_;
};

}  // namespace settings
