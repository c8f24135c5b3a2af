// Vardel3: the almanac's main program.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <ctime>

#include "dialogs.h"
#include "main_window.h"
#include "program_folder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Almavor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Almavor"));
    // The menu entry and icon the desktop shows for the windows, once installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.almavor.Vardel3"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.almavor.Vardel3")));
    // Loads Qt's own French texts for standard dialogs and buttons. If loading fails, Qt's default
    // texts remain.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    const auto folder = almavor::ProgramFolder();
    std::string error;
    // A folder that cannot be prepared from the shipped data ends the program with status 1, after
    // showing the error.
    if (!almavor::PrepareProgramFolder(folder, almavor::ShippedDataFolder(), &error)) {
        almavor::ShowMessage(nullptr, almavor::MessageKind::Error, QString::fromStdString(error));
        return 1;
    }
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // struct tm counts years from 1900 and months from 0, hence the +1900 and +1.
        return almavor::CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    };
    almavor::TFMainForm window(folder, today);
    // If the main window reports it did not start, the program exits with 0 without showing any
    // window.
    if (!window.Started()) return 0;
    window.showMaximized();
    return QApplication::exec();
}
