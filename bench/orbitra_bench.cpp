// Cost of one frame of Orbitra: one step of the animation clock and the
// repaint of what it changed, on a 1366 x 768 window, offscreen.
//
// The goal: under 2 ms a frame at the fastest speed (200, every planet redrawn
// at each tick) with the paths on (each sprite also stamped on the paths
// layer). The CPU use of the running program is measured by orbitra_cpu.sh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "main_frame.h"
#include "sky_view.h"

namespace {

using namespace orbitra;

struct Fixture {
    PictureStore store{QStringLiteral(ORBITRA_PICTURES), Language::French};
    CMainFrame frame{store, Language::French};
    std::int64_t now = 0;

    Fixture(int speed, bool paths) {
        frame.setGeometry(0, 0, 1366, 768);
        frame.show();
        QCoreApplication::processEvents();
        SkyView* sky = frame.Sky();
        frame.OnLButtonDown(QPoint(sky->width() / 2, sky->height() / 2));
        frame.OnSpeed(speed);
        if (paths) frame.OnPaths();
        // Every body running: past the 1.35 s of the start.
        now = sky->Now();
        for (std::int64_t end = now + 3000; now < end; now += 5) sky->ClockStep(now);
        QCoreApplication::processEvents();
    }
};

// One frame = 20 ms of animation (the planets' cadence) and its repaint.
void BM_Frame(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)), state.range(1) != 0);
    SkyView* sky = f.frame.Sky();
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) sky->ClockStep(f.now += 5);
        QCoreApplication::processEvents();
    }
    state.SetLabel(state.range(1) ? "paths on" : "paths off");
}
BENCHMARK(BM_Frame)->Args({200, 1})->Args({200, 0})->Args({100, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
