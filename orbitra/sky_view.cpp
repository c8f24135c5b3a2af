/*
 * Draws the animated sky and turns mouse input into signals and tooltips. A single-shot precise
 * timer is re-armed after every step for the time NextDue gives. ClockStep advances state_, stamps
 * trails into the paths_ image, invalidates the changed rectangles and posts status ids. Render
 * then lays down the cached tiled background, the paths layer, the shown bodies and finally the
 * sun. StartBodies must run before any tick or tooltip. Stop sets state_.stopping, which every
 * clock entry checks, so no step draws after it.
 */
#include "sky_view.h"
#include "widgets.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <chrono>
#include <limits>

namespace orbitra {

using almavor::Q;

namespace {

// Rect holds edges while QRect wants a width and a height: left 10 and right 30 give width 20, so
// right is exclusive.
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Milliseconds of the steady clock since its epoch, read once as a base to which ClockStep adds
// the view's elapsed time.
std::uint64_t SystemClockMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}


// Tooltip delays: shown 10 ms after the pointer reaches a body, hidden after 500 ms.
constexpr int kTipDelayMs = 10;
constexpr int kTipShowMs = 500;

}  // namespace

SkyView::SkyView(PictureStore& pictures, Language language, QWidget* parent)
    : QWidget(parent), pictures_(pictures), language_(language), state_(MakeAnimationState()) {
    setObjectName(QStringLiteral("OrbitraSky"));
    setAccessibleName(QStringLiteral("Orbitra"));
    // Render copies the background over every rectangle it is given, so Qt does not need to erase
    // before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    elapsed_.start();
    // Read right after elapsed_.start(), so clockBaseMs_ + Now() tracks the steady clock at any
    // later step.
    clockBaseMs_ = SystemClockMs();
    clock_.setSingleShot(true);
    clock_.setTimerType(Qt::PreciseTimer);
    connect(&clock_, &QTimer::timeout, this, &SkyView::OnClock);
    tipTimer_.setSingleShot(true);
    connect(&tipTimer_, &QTimer::timeout, this, &SkyView::ShowTip);
    // Load every sprite now, so a missing one is known before the first tick.
    pictures_.Tile();
    for (int id = 134; id <= 155; ++id) pictures_.Sprite(id);
}

// Does nothing once state_.started is true. Mouse tracking is switched on here so mouseMoveEvent
// receives moves without a button held, and the clock is armed for the first due body.
void SkyView::StartBodies() {
    if (state_.started) return;
    tipsEnabled_ = true;
    setMouseTracking(true);
    StartAnimation(state_, Now());
    ScheduleClock();
}

void SkyView::PlaceSun(QPoint at) {
    MoveSun(state_, {at.x(), at.y()});
    // Moving the sun wipes every trail and repaints the whole widget.
    ClearPaths();
    update();
}

void SkyView::SetPathsVisible(bool on) {
    state_.pathsVisible = on;
    // The whole window is repainted: the paths go, the bodies show again at their next redraw.
    HideBodies(state_);
    ClearPaths();
    update();
}

void SkyView::ClearPaths() {
    // Fills only when something was stamped, sparing a full pass over an image that is already
    // clear; a false pathsUsed_ also makes Render skip the layer.
    if (pathsUsed_) paths_.fill(Qt::transparent);
    pathsUsed_ = false;
}

void SkyView::Stop() {
    // The flag is set before the timers stop, so a step already running, for example inside
    // midTickHook, sees it and draws nothing.
    state_.stopping = true;
    clock_.stop();
    tipTimer_.stop();
    tipsEnabled_ = false;
}

void SkyView::ScheduleClock() {
    if (state_.stopping) return;
    const std::int64_t next = NextDue(state_);
    // The maximum value means nothing is due, so the clock stays idle. A due time already passed
    // is clamped to a 0 ms wait; for example next 1040 and now 1032 give 8 ms.
    if (next == std::numeric_limits<std::int64_t>::max()) return;
    const std::int64_t wait = next - Now();
    clock_.start(static_cast<int>(std::max<std::int64_t>(0, wait)));
}

void SkyView::OnClock() {
    ClockStep(Now());
    // Each firing schedules the next one, so at most one timeout is ever pending.
    ScheduleClock();
}

void SkyView::ClockStep(std::int64_t nowMs) {
    if (state_.stopping) return;
    // changes_ is reused from step to step and cleared first, so the stamps and dirty rectangles
    // of the previous step are not applied again.
    changes_.Clear();
    // The system clock at `nowMs` sets a planet's angle at its first tick.
    Advance(state_, nowMs, clockBaseMs_ + static_cast<std::uint64_t>(std::max<std::int64_t>(0, nowMs)), changes_);
    if (midTickHook) midTickHook();
    // The window may have closed in the middle of the step: draw nothing then.
    if (state_.stopping) return;
    if (!changes_.stamps.empty()) {
        // The layer is made at the first stamp and remade, cleared of trails, when the widget size
        // differs; each stamp is centred on its point.
        if (paths_.size() != size()) {
            paths_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            paths_.fill(Qt::transparent);
        }
        QPainter layer(&paths_);
        for (const Stamp& s : changes_.stamps) {
            const QPixmap& sprite = pictures_.Sprite(s.sprite);
            layer.drawPixmap(s.at.x - sprite.width() / 2, s.at.y - sprite.height() / 2, sprite);
        }
        pathsUsed_ = true;
    }
    // Only the dirty rectangles are invalidated; a status of 0 posts nothing.
    for (const Rect& r : changes_.dirty) update(ToQRect(r));
    if (changes_.status != 0) emit statusPosted(changes_.status);
}

void SkyView::RebuildBackground() {
    // An empty size would give a null pixmap; because the sizes still differ, Render tries again
    // on the next paint.
    if (size().isEmpty()) return;
    background_ = QPixmap(size());
    QPainter p(&background_);
    p.drawTiledPixmap(background_.rect(), pictures_.Tile());
}

void SkyView::Render(QPainter& painter, const QRegion& region) {
    if (background_.size() != size()) RebuildBackground();
    for (const QRect& r : region) painter.drawPixmap(r, background_, r);
    if (pathsUsed_)
        for (const QRect& r : region) painter.drawImage(r, paths_, r);
    // A body is drawn centred on shownAt, and only when its sprite meets the region; a 20 x 20
    // sprite at (100, 50) covers x 90..109 and y 40..59.
    auto draw = [&](const BodyState& body) {
        if (!body.shown) return;
        const QPixmap& sprite = pictures_.Sprite(body.sprite);
        const QRect at(body.shownAt.x - sprite.width() / 2, body.shownAt.y - sprite.height() / 2, sprite.width(),
                       sprite.height());
        if (region.intersects(at)) painter.drawPixmap(at.topLeft(), sprite);
    };
    // Planets, then satellites, then the comet: a later body covers an earlier one where they
    // overlap.
    for (const BodyState& p : state_.planets) draw(p);
    for (const BodyState& s : state_.satellites) draw(s);
    draw(state_.comet);
    // The sun is always painted, over everything, at its place.
    const QPixmap& sun = pictures_.Sprite(state_.sunBody.sprite);
    const QRect sunAt(state_.sun.x - sun.width() / 2, state_.sun.y - sun.height() / 2, sun.width(), sun.height());
    if (region.intersects(sunAt)) painter.drawPixmap(sunAt.topLeft(), sun);
}

void SkyView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    Render(painter, event->region());
}

void SkyView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Until the first click the sun keeps to the centre of the window, whatever
    // size the window manager gives it after showing it.
    if (!state_.started) MoveSun(state_, {width() / 2, height() / 2});
    RebuildBackground();
    // Existing trails are kept by drawing them at the top-left of a new transparent image of the
    // new size; whatever lies beyond a smaller size is cut off.
    if (!paths_.isNull()) {
        QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::transparent);
        QPainter p(&resized);
        p.drawImage(0, 0, paths_);
        paths_ = resized;
    }
    // Child widgets that are not separate windows are stretched to cover the whole view.
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) w->setGeometry(rect());
}

void SkyView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftClicked(event->position().toPoint());
    if (event->button() == Qt::RightButton) emit rightClicked(event->position().toPoint());
}

// reactivateTips_ resets tipObject_ so the body already under the pointer counts as new and its
// tip can show again. A hit equal to the current object returns early, so the delay is not
// restarted on every move; 0 means no body.
void SkyView::mouseMoveEvent(QMouseEvent* event) {
    if (!tipsEnabled_) return;
    if (reactivateTips_) {
        reactivateTips_ = false;
        tipObject_ = 0;
    }
    const QPoint at = event->position().toPoint();
    const int hit = HitObject({at.x(), at.y()}, [&](int id) { return TooltipRect(state_, id); });
    if (hit == tipObject_) return;
    tipObject_ = hit;
    if (hit == 0) {
        tipTimer_.stop();
        QToolTip::hideText();
    } else {
        tipTimer_.start(kTipDelayMs);
    }
}

void SkyView::leaveEvent(QEvent* event) {
    tipTimer_.stop();
    // Forgetting the object lets the tip show again when the pointer comes back over the same
    // body.
    tipObject_ = 0;
    QWidget::leaveEvent(event);
}

void SkyView::ShowTip() {
    // Checked again because Stop or a move off the body may have happened between the start of the
    // delay and its timeout; the tip stays while the pointer is inside the body's rectangle, for
    // at most kTipShowMs.
    if (!tipsEnabled_ || tipObject_ == 0) return;
    const Rect r = TooltipRect(state_, tipObject_);
    QToolTip::showText(QCursor::pos(), Q(Text(ObjectFor(tipObject_).tooltip, language_)), this, ToQRect(r),
                       kTipShowMs);
}

}  // namespace orbitra
