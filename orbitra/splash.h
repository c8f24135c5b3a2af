// The banner: a borderless window showing a picture and the program's name for
// a set time. Shown at start-up (the frame appears when it goes) and by the
// "Banner" command.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "orbit_texts.h"
#include "pictures.h"

namespace orbitra {

// Flags of a splash.
constexpr int kSplashClosesOnInput = 1;   // a key or a mouse button closes it
constexpr int kSplashClosesAnyway = 4;    // it closes on time even before the main window exists

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` gives the program's main window, null while it does not exist yet.
    CSplashWnd(QImage picture, int durationMs, int flags, Language language,
               std::function<QWidget*()> mainWindow);

    bool HasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnTimer();

    QImage picture_;
    int flags_;
    Language language_;
    std::function<QWidget*()> mainWindow_;
    QTimer timer_;
};

class CSplash {
public:
    // Shows the picture of `objectId` (0: the banner "Orbitra.jpg") for
    // `durationMs`; a picture that cannot be read gives a blank 500 x 300
    // window. The window deletes itself when it closes.
    static CSplashWnd* Start(int objectId, int durationMs, int flags, PictureStore& pictures, Language language,
                             std::function<QWidget*()> mainWindow);
};

}  // namespace orbitra
