// The smallest clock the toolkit makes: one window that paints a dial and the
// time in antialiased text, once a second. tools/measure_first_frame.sh times
// it beside xclock and the program, so that the first-frame figures show what
// the toolkit alone takes to put a clock on the screen here.
#include <QApplication>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

class BareClock : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(200, 230, 255));
        p.drawEllipse(rect().adjusted(4, 4, -4, -4));
        QFont f = font();
        f.setPointSize(28);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareClock clock;
    clock.resize(290, 260);  // the size of the program's default face
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &clock, qOverload<>(&QWidget::update));
    tick.start(1000);
    clock.show();
    return app.exec();
}
