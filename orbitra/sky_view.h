// The sky: the part of Orbitra's frame where the bodies turn.
//
// One clock on the user-interface thread drives the animation: it fires when
// the next body is due, advances every due body (animation.h) and repaints
// only the rectangles that changed. Painting copies the cached tiled
// background, then the paths layer (an off-screen image where each redrawn
// sprite leaves its trail while the paths are visible), then the sprites at
// their shown positions. Nothing is drawn from any other thread.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "animation.h"
#include "orbit_texts.h"
#include "pictures.h"

namespace orbitra {

class SkyView : public QWidget {
    Q_OBJECT
public:
    SkyView(PictureStore& pictures, Language language, QWidget* parent = nullptr);

    AnimationState& State() { return state_; }
    const AnimationState& State() const { return state_; }

    // The first left click: starts the bodies (from now) and the tooltips.
    void StartBodies();
    bool Started() const { return state_.started; }
    // Every left click: the sun moves, the window is wiped.
    void PlaceSun(QPoint at);
    void SetPathsVisible(bool on);
    void SetSpeedFactor(int factor) { state_.speedFactor = factor; }
    void SetCloseUpVisible(bool visible) { state_.closeUpVisible = visible; }
    void SetReactivateTips() { reactivateTips_ = true; }
    // The window closes: no tick runs and nothing is drawn any more.
    void Stop();

    // One step of the clock at `nowMs` (milliseconds since the view was made).
    void ClockStep(std::int64_t nowMs);
    std::int64_t Now() const { return elapsed_.elapsed(); }

    // Paints the region as the screen shows it (used by paintEvent and the benchmark).
    void Render(QPainter& painter, const QRegion& region);

    // Called in the middle of each clock step, after the bodies moved and
    // before the screen is updated (tests close the window there).
    std::function<void()> midTickHook;

signals:
    void leftClicked(QPoint at);
    void rightClicked(QPoint at);
    void statusPosted(int stringId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void OnClock();
    void ScheduleClock();
    void ShowTip();
    void RebuildBackground();
    void ClearPaths();

    PictureStore& pictures_;
    Language language_;
    AnimationState state_;
    FrameChanges changes_;
    QTimer clock_;
    QElapsedTimer elapsed_;
    std::uint64_t clockBaseMs_ = 0;
    QPixmap background_;
    QImage paths_;
    bool pathsUsed_ = false;
    bool tipsEnabled_ = false;
    bool reactivateTips_ = false;
    int tipObject_ = 0;
    QTimer tipTimer_;
};

}  // namespace orbitra
