/*
 * Runs the close-up pane, hidden until Open. Open loads an object's picture, title and feature
 * lines, then shows, raises and focuses the pane. If the picture cannot be read, Open emits
 * picturesMissing and keeps the pane's current state. paintEvent centres the picture at its
 * physical size on black and writes the yellow title and the feature lines from the top left.
 * Escape or a right click calls CloseUp, which drops the picture and texts, hides the pane and
 * emits closed.
 */
#include "close_up.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>

#include "orbit_geometry.h"
#include "widgets.h"

namespace orbitra {

using almavor::Q;

namespace {
constexpr double kInchPerMetre = 0.0254;
}  // namespace

QSize ScreenSize(const QImage& picture, double screenDpiX, double screenDpiY) {
    // The picture's own resolution comes from dots per metre; for example, 2835 × 0.0254 gives
    // about 72 dpi. It falls back to 96 when the file gives none.
    const double dpiX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * kInchPerMetre : 96.0;
    const double dpiY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * kInchPerMetre : 96.0;
    // The pixel size goes through himetric units into the screen's resolution, so the picture
    // keeps its physical size.
    return {PixelsFromHimetric(HimetricFromPixels(picture.width(), dpiX), screenDpiX),
            PixelsFromHimetric(HimetricFromPixels(picture.height(), dpiY), screenDpiY)};
}

CCloseUpWnd::CCloseUpWnd(PictureStore& pictures, Language language, QWidget* parent)
    : QFrame(parent), pictures_(pictures), language_(language) {
    setObjectName(QStringLiteral("CloseUp"));
    setAccessibleName(QStringLiteral("Close-up"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Strong focus lets the setFocus in Open take the keyboard, so Escape reaches keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    hide();
}

bool CCloseUpWnd::Open(int objectId) {
    const ObjectSpec& object = ObjectFor(objectId);
    const QImage picture = pictures_.Picture(QString::fromLatin1(object.picture), true);
    if (picture.isNull()) {
        // The picture cannot be read: the user is told, and the pane stays as it was.
        emit picturesMissing();
        return false;
    }
    // The pane's state is replaced only after the picture has loaded.
    object_ = objectId;
    picture_ = picture;
    title_ = Q(CloseUpTitle(Text(object.tooltip, language_)));
    features_.clear();
    for (const std::string& line : FeatureLines(Text(object.features, language_))) features_.append(Q(line));
    show();
    raise();
    setFocus();
    update();
    return true;
}

void CCloseUpWnd::CloseUp() {
    // Returns early when already hidden, so closed is emitted once per opening.
    if (isHidden()) return;
    picture_ = QImage();
    title_.clear();
    features_.clear();
    hide();
    emit closed();
}

void CCloseUpWnd::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    if (!picture_.isNull()) {
        const QSize shown = ScreenSize(picture_, logicalDpiX(), logicalDpiY());
        const QRect at(CentredOffset(shown.width(), width()), CentredOffset(shown.height(), height()),
                       shown.width(), shown.height());
        p.drawImage(at, picture_);
    }
    p.setPen(QColor(255, 255, 0));
    p.drawText(QRect(5, 5, width() - 10, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title_);
    // The title uses the widget's font; only the feature lines switch to the system font.
    p.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // Feature lines start just under the title and are 15 pixels apart.
    int y = 22;
    for (const QString& line : features_) {
        p.drawText(QRect(5, y, width() - 10, 16), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
        y += 15;
    }
}

void CCloseUpWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CloseUp();
        return;
    }
    QFrame::keyPressEvent(event);
}

void CCloseUpWnd::mousePressEvent(QMouseEvent* event) {
    // Other buttons are ignored and not passed on to the base class.
    if (event->button() == Qt::RightButton) CloseUp();
}

}  // namespace orbitra
