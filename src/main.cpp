#include "ui/FirstPaintLog.h"
#include "ui/TFOrdakSetup.h"

#include <QApplication>
#include <QElapsedTimer>

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimoro Setup Tool"));
    // Wayland shells match the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.nelvo.TavimoroSetupTool"));
    TFOrdakSetup window;
    FirstPaintLog::watch(&window, sinceStart);
    window.show();
    return QApplication::exec();
}
