/*
 * Shows the banner window and decides when it may close. CSplash::Start reads the picture for an
 * object id, creates a CSplashWnd that deletes itself on close, and brings it to the front. The
 * window's single-shot timer closes it after durationMs. Without kSplashClosesAnyway, it checks
 * again every 100 ms until the mainWindow_ callback returns a window. Closing releases the picture
 * and raises that main window.
 */
#include "splash.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "close_up.h"
#include "orbit_geometry.h"
#include "widgets.h"

namespace orbitra {

using almavor::Q;

CSplashWnd::CSplashWnd(QImage picture, int durationMs, int flags, Language language,
                       std::function<QWidget*()> mainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      picture_(std::move(picture)),
      flags_(flags),
      language_(language),
      mainWindow_(std::move(mainWindow)) {
    setObjectName(QStringLiteral("Splash"));
    setAccessibleName(QStringLiteral("Orbitra"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // Sized from the picture at the logical DPI, or 500 x 300 without one, then centred on the
    // primary screen; a 500 x 300 window on a 1920 x 1080 screen at the origin goes to (710, 390).
    const QSize size = picture_.isNull() ? QSize(500, 300) : ScreenSize(picture_, logicalDpiX(), logicalDpiY());
    resize(size);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &CSplashWnd::OnTimer);
    timer_.start(durationMs);
}

void CSplashWnd::OnTimer() {
    // Re-arming the same single-shot timer for 100 ms keeps the banner open until the main window
    // exists, unless kSplashClosesAnyway is set.
    if (!(flags_ & kSplashClosesAnyway) && !mainWindow_()) {
        timer_.start(100);
        return;
    }
    close();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    // Without a picture nothing is painted, so the black palette fill shows as a blank window.
    if (picture_.isNull()) return;
    QPainter p(this);
    const QSize shown = ScreenSize(picture_, logicalDpiX(), logicalDpiY());
    // The picture is centred at its screen size, and the title text 57344 is centred across the
    // whole window on top of it.
    p.drawImage(QRect(CentredOffset(shown.width(), width()), CentredOffset(shown.height(), height()), shown.width(),
                      shown.height()),
                picture_);
    QFont font;
    // Families are tried in order, so the text falls back to the next one installed.
    font.setFamilies({QStringLiteral("Monotype Corsiva"), QStringLiteral("URW Chancery L"),
                      QStringLiteral("Z003"), QStringLiteral("DejaVu Serif")});
    font.setItalic(true);
    font.setPixelSize(50);
    p.setFont(font);
    p.setPen(QColor(210, 170, 40));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, Q(Text(57344, language_)));
}

void CSplashWnd::keyPressEvent(QKeyEvent* event) {
    // Without kSplashClosesOnInput, the key goes on to QWidget's default handling.
    if (flags_ & kSplashClosesOnInput) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CSplashWnd::mousePressEvent(QMouseEvent* event) {
    if (flags_ & kSplashClosesOnInput) {
        close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CSplashWnd::closeEvent(QCloseEvent* event) {
    // Stopping the timer keeps a pending timeout from closing again; clearing picture_ frees the
    // image before the widget is deleted.
    timer_.stop();
    picture_ = QImage();
    if (QWidget* main = mainWindow_()) {
        main->raise();
        main->activateWindow();
    }
    QWidget::closeEvent(event);
}

// The object's picture name is read as "<name>.jpg", and an unreadable file gives the blank
// window. Because of WA_DeleteOnClose, the returned pointer must not be used once the window has
// closed.
CSplashWnd* CSplash::Start(int objectId, int durationMs, int flags, PictureStore& pictures, Language language,
                           std::function<QWidget*()> mainWindow) {
    QImage picture = pictures.Picture(QString::fromLatin1(ObjectFor(objectId).picture));
    auto* window = new CSplashWnd(std::move(picture), durationMs, flags, language, std::move(mainWindow));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace orbitra
