#include "platform/FontWarmUp.h"
#include "ui/FirstPaintLog.h"
#include "ui/TFOrdakSetup.h"

#include <QApplication>
#include <QElapsedTimer>

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    platform::FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("Tavimoro Setup Tool"));
    // Wayland shells match the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.nelvo.TavimoroSetupTool"));
    TFOrdakSetup window;
    FirstPaintLog::watch(&window, sinceStart);
    window.show();
    return QApplication::exec();
}
