// The least a Qt 6 widget program does to show a window of the program's
// size: one fixed-size widget that paints a picture of the drawing area,
// light grey, and paints it again on every click. It is the measure that
// bench/startup_memory.py holds the program's start-up and memory against.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class Canvas : public QWidget {
public:
    Canvas() : picture(640, 475, QImage::Format_RGB32) {
        setFixedSize(picture.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture.fill(QColor(190, 190, 190));
        setWindowTitle(QStringLiteral("Minimal"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture);
    }
    // A click changes one pixel row of the picture and repaints all of it.
    void mousePressEvent(QMouseEvent*) override {
        shade = shade == 190 ? 180 : 190;
        QPainter p(&picture);
        p.fillRect(0, 0, picture.width(), 1, QColor(shade, shade, shade));
        update();
    }

private:
    QImage picture;
    int shade = 190;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Canvas canvas;
    canvas.show();
    return app.exec();
}
