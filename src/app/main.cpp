#include <QApplication>
#include <QFileInfo>

#include "app/desktop_dialogs.h"
#include "app/fonts.h"
#include "app/ini_settings_store.h"
#include "app/lap.h"
#include "link/simulated_port.h"
#include "link/system_clock.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString appName = QFileInfo(QApplication::applicationFilePath()).completeBaseName();
    QApplication::setApplicationName(appName);
    quellar::window::installFormFonts();

    quellar::window::DesktopDialogs dialogs;
    quellar::window::IniSettingsStore settings(appName);
    quellar::link::SystemClock clock;
    quellar::link::SimulatedPort port;
    quellar::window::Environment environment{
        .dialogs = dialogs,
        .settings = settings,
        .clock = clock,
        .port = port,
        .portName = QStringLiteral("Szimulált port"),
        .portIsSimulated = true,
        .executableFolder = QApplication::applicationDirPath(),
    };

    quellar::window::Lap lap(environment);
    dialogs.setParentWindow(&lap);
    lap.load();
    lap.show();
    return QApplication::exec();
}
