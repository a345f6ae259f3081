// The yardstick for the app's start-up: the least a Qt program of ours does before its first frame, an
// empty 480 x 800 window that draws one line of Japanese. Both it and the app print the time from process
// start to their first frame with QT_LOGGING_RULES="zelk2.startup.info=true".

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "platform/StartUpTrace.h"

namespace {

class OneLine final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("灯谷原の町へようこそ"));
        platform::noteFramePainted();
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OneLine window;
    window.resize(480, 800);
    window.show();
    return QApplication::exec();
}
