// The close-up of a body: its picture centred on black, its name in yellow at
// the top left and its features below, one "@"-separated line every 15 pixels.
// Opened by a right click on a body; Escape, a right click in it or the
// "Close" command hide it.
#pragma once

#include <QFrame>
#include <QImage>
#include <QString>
#include <QStringList>

#include "orbit_texts.h"
#include "pictures.h"

namespace orbitra {

class CCloseUpWnd : public QFrame {
    Q_OBJECT
public:
    CCloseUpWnd(PictureStore& pictures, Language language, QWidget* parent = nullptr);

    // Loads the object's picture, sets the title and features, shows the pane
    // and gives it the focus. A picture that cannot be read is reported and
    // leaves the pane as it was: false.
    bool Open(int objectId);
    void CloseUp();

    const QString& Title() const { return title_; }
    const QStringList& Features() const { return features_; }
    bool HasPicture() const { return !picture_.isNull(); }

signals:
    void closed();
    void picturesMissing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PictureStore& pictures_;
    Language language_;
    int object_ = 0;
    QImage picture_;
    QString title_;
    QStringList features_;
};

// The size at which a picture shows on this screen: its size in hundredths of
// millimetres (from its own resolution) at the screen's logical resolution.
QSize ScreenSize(const QImage& picture, double screenDpiX, double screenDpiY);

}  // namespace orbitra
