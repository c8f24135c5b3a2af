/*
 * Shows the About box: a picture chosen from the counter and the steady clock, at 100×100 beside a
 * bold wrapped heading, above a sunken box holding four wrapped texts, with the dialog fixed at
 * 440 pixels wide. The dialog filters the picture label's events. A click on it accepts the
 * dialog. Its tooltip is not Qt's own: a single-shot timer shows it 10 ms after the pointer
 * arrives and keeps it for 5 seconds within the label's rectangle.
 */
#include "about_dialog.h"
#include "widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <chrono>

namespace orbitra {

using almavor::Q;

namespace {

// Milliseconds of the steady clock; only its value at construction reaches NextAboutPicture, with
// the counter.
std::uint64_t ClockMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

CAboutDialog::CAboutDialog(PictureStore& pictures, Language language, AboutCounter& counter, QWidget* parent)
    : QDialog(parent), shown_(&NextAboutPicture(counter, ClockMs())) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(Q(AboutCaption(language)));
    // The dialog frees itself when closed, so a caller must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture401"));
    picture_->setAccessibleName(Q(CutBeforeDash(Text(shown_->tooltip, language))));
    picture_->setPixmap(pictures.AboutPicture(QString::fromLatin1(shown_->name), shown_->bitmapId));
    picture_->setFixedSize(100, 100);
    picture_->setAlignment(Qt::AlignCenter);
    tip_ = Q(CutBeforeDash(Text(shown_->tooltip, language)));
    // Lets MouseMove reach the filter without a pressed button, so moving over the picture
    // restarts the tip after it has faded.
    picture_->setMouseTracking(true);
    tipTimer_.setSingleShot(true);
    connect(&tipTimer_, &QTimer::timeout, this, [this] {
        // Shown 10 ms after the pointer reaches the picture, for 5 seconds.
        if (picture_->underMouse())
            QToolTip::showText(QCursor::pos(), tip_, picture_, picture_->rect(), 5000);
    });
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->installEventFilter(this);

    auto* heading = almavor::PlainLabel(this, nullptr, Q(Text(100, language)), almavor::LabelWrap::Wrapped);
    heading->setObjectName(QStringLiteral("Heading400"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("AboutPanel"));
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* texts = new QVBoxLayout(panel);
    for (int i = 0; i < 4; ++i) texts->addWidget(almavor::PlainLabel(panel, nullptr, Q(AboutText(i, language)), almavor::LabelWrap::Wrapped));

    auto* top = new QHBoxLayout;
    top->addWidget(picture_);
    top->addWidget(heading, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(panel);
    setFixedWidth(440);
}

bool CAboutDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only the picture label's events are handled here; all others keep the default handling.
    if (watched != picture_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
            accept();
            return true;
        case QEvent::Enter:
        case QEvent::MouseMove:
            // Started only when no tip shows and none is pending, so steady moves do not keep
            // pushing the 10 ms delay back.
            if (!QToolTip::isVisible() && !tipTimer_.isActive()) tipTimer_.start(10);
            break;
        case QEvent::Leave:
            // A pending tip is dropped; a tip already shown hides by itself once the pointer
            // leaves the label's rectangle given to showText.
            tipTimer_.stop();
            break;
        case QEvent::ToolTip:
            return true;  // the timer above shows it
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orbitra
