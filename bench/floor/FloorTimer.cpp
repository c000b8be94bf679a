// The floor of the footprint benchmark: the smallest Qt Widgets program that does
// what a countdown window does at rest, a window with one label whose text a 200 ms
// timer refreshes. Every Qt program pays at least its start-up time, memory and CPU.
//
// With --count-in-title the time also goes into the window title whenever it
// changes, as a countdown shown on the taskbar must do: the window manager then
// answers every new title with property changes of its own, which wake the program
// several times a second. The footprint benchmark measures this variant beside the
// plain floor to show what the title alone costs.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool titled = QCoreApplication::arguments().contains(QStringLiteral("--count-in-title"));
    QLabel label;
    label.setWindowTitle(QStringLiteral("Qt floor"));
    label.setMinimumSize(248, 128);
    label.setAlignment(Qt::AlignCenter);

    QElapsedTimer clock;
    clock.start();
    const auto refresh = [&label, &clock, titled] {
        const qint64 seconds = clock.elapsed() / 1000;
        const QString text = QStringLiteral("%1:%2")
                                 .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0'));
        label.setText(text); // an unchanged text repaints nothing
        if (titled)
            label.setWindowTitle(QStringLiteral("Qt floor [%1]").arg(text)); // likewise
    };
    refresh();
    QTimer timer;
    timer.setInterval(200);
    QObject::connect(&timer, &QTimer::timeout, &label, refresh);
    timer.start();

    label.show();
    return QApplication::exec();
}
