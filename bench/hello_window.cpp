// A bare Qt window, the yardstick of the start-up benchmark: it prints a line
// after its first paint and ends, as velquard does with
// VELQUARD_EXIT_AFTER_FIRST_PAINT=1.

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Hello : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawText(rect(), Qt::AlignCenter, QStringLiteral("Hello"));
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, [] {
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Hello w;
    w.resize(665, 300);
    w.show();
    return QApplication::exec();
}
