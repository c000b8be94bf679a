// The floor of the footprint benchmark: the smallest Qt Widgets program that does
// what a countdown window does at rest, a window with one label whose text a 200 ms
// timer refreshes. Every Qt program pays at least its start-up time, memory and CPU.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Qt floor"));
    label.setMinimumSize(248, 128);
    label.setAlignment(Qt::AlignCenter);

    QElapsedTimer clock;
    clock.start();
    const auto refresh = [&label, &clock] {
        const qint64 seconds = clock.elapsed() / 1000;
        label.setText(QStringLiteral("%1:%2")
                          .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                          .arg(seconds % 60, 2, 10, QLatin1Char('0')));
    };
    refresh();
    QTimer timer;
    timer.setInterval(200);
    QObject::connect(&timer, &QTimer::timeout, &label, refresh);
    timer.start();

    label.show();
    return QApplication::exec();
}
