// Orbitra: the solar system in motion. The banner shows for two seconds, then
// the maximised frame waits for a first click to place the sun.
#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "main_frame.h"
#include "orbit_texts.h"
#include "pictures.h"
#include "splash.h"

namespace orbitra {

class COrbitraApp {
public:
    COrbitraApp()
        : language_(LanguageFromLocale(QLocale::system().name().toStdString())),
          pictures_(PictureFolder(QCoreApplication::applicationDirPath()), language_) {}

    int Run() {
        CSplash::Start(kBannerId, 2000, 0, pictures_, language_, [this]() -> QWidget* { return frame_.get(); });
        QTimer::singleShot(0, [this] { ReportStartProblems(); });
        QTimer::singleShot(2000, [this] {
            frame_ = std::make_unique<CMainFrame>(pictures_, language_);
            // The whole screen first, for a display without a window manager
            // to maximise it; then maximised.
            if (QScreen* screen = QGuiApplication::primaryScreen()) frame_->setGeometry(screen->availableGeometry());
            frame_->showMaximized();
        });
        const int status = QApplication::exec();
        frame_.reset();
        return status;
    }

private:
    void ReportStartProblems() {
        const QStringList problems = pictures_.TakeProblems();
        if (!problems.isEmpty()) ShowWarning(nullptr, problems.join(QLatin1Char('\n')));
    }

    Language language_;
    PictureStore pictures_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace orbitra

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbitra"));
    // The menu entry the desktop shows for the windows, once installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.almavor.Orbitra"));
    orbitra::COrbitraApp orbitra;
    return orbitra.Run();
}
