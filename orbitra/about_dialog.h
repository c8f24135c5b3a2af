// The About box: a planet picture that changes at each opening, the program's
// name in bold and four lines on how to use the animation. A click on the
// picture, Escape or the close box closes it.
#pragma once

#include <QDialog>
#include <QTimer>

#include "orbit_geometry.h"
#include "orbit_texts.h"
#include "pictures.h"

class QLabel;

namespace orbitra {

class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    // `counter` is kept for the whole run by the frame.
    CAboutDialog(PictureStore& pictures, Language language, AboutCounter& counter, QWidget* parent = nullptr);

    const AboutPicture& Shown() const { return *shown_; }
    const QString& PictureTip() const { return tip_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const AboutPicture* shown_;
    QLabel* picture_ = nullptr;
    QString tip_;
    QTimer tipTimer_;
};

}  // namespace orbitra
