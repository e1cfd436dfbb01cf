// The floor of the start-up benchmark: the least a Qt 6 widgets program does to show a window. It logs its
// first paint the way the program does, so both get the same figure.
#include "ui/FirstPaintLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("floor"));
    window.resize(628, 503);
    FirstPaintLog::watch(&window, sinceStart);
    window.show();
    return app.exec();
}
