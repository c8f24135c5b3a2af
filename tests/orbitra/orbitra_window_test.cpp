// Orbitra's windows, offscreen: the shipped pictures, the starting frame, a run
// of the animation closed in the middle of a tick, missing pictures, the
// close-up, the banner and the About box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "about_dialog.h"
#include "close_up.h"
#include "main_frame.h"
#include "sky_view.h"
#include "splash.h"

namespace orbitra {
namespace {

// The picture folder comes from the ORBITRA_TEST_PICTURES definition, which the build must set for
// this file to compile.
const QString kPictures = QStringLiteral(ORBITRA_TEST_PICTURES);

// The fixture collects every warning text the program reports, so tests can count and compare
// them.
struct OrbitraWindows : testing::Test {
    QStringList warnings;
    void SetUp() override {
        // The sink captures this fixture, so TearDown must clear it before the fixture goes away.
        SetWarningSink([this](QWidget*, const QString& text) { warnings << text; });
    }
    void TearDown() override {
        // Clears the sink, then closes any banner left open so the next test starts with no stray
        // top-level splash. The short wait lets the closes take effect.
        SetWarningSink({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CSplashWnd*>(w)) w->close();
        QTest::qWait(1);
    }
    // Runs the animation clock over `ms` of made-up time, in 5 ms steps.
    static void RunClock(SkyView* sky, std::int64_t from, std::int64_t ms) {
        // The loop includes both ends, so ms / 5 + 1 steps run: 1500 ms gives 301 calls. Times are
        // made up, so the result does not depend on the machine's speed.
        for (std::int64_t t = from; t <= from + ms; t += 5) sky->ClockStep(t);
    }
    // Integer midpoint of a body's rect, used to aim the mouse at it.
    static QPoint Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

TEST_F(OrbitraWindows, ShippedPicturesLoadWithTheirSizesAndRealTransparency) {
    // Ids 134 to 155 are all the sprites. The four below 138 are the comet's quadrant sprites,
    // which are not required to be opaque at their centre.
    for (int id = 134; id <= 155; ++id) {
        SCOPED_TRACE(SpriteFile(id).toStdString());
        const QImage sprite = QImageReader(QDir(kPictures).filePath(SpriteFile(id))).read();
        ASSERT_FALSE(sprite.isNull());
        EXPECT_EQ(sprite.size(), SpriteSize(id));
        EXPECT_TRUE(sprite.hasAlphaChannel());
        // A zero-alpha corner shows real transparency rather than a key colour.
        EXPECT_EQ(qAlpha(sprite.pixel(0, 0)), 0);  // clear corners, no black key colour
        if (id >= 138) {EXPECT_EQ(qAlpha(sprite.pixel(sprite.width() / 2, sprite.height() / 2)), 255);}
    }
    struct Picture {
        const char* file;
        QSize size;
    } pictures[] = {
        {"Orbitra.jpg", {500, 300}}, {"Sun.jpg", {560, 420}},     {"Comet.jpg", {560, 420}},
        {"Mercury.jpg", {560, 420}}, {"Venus.jpg", {560, 420}},   {"Earth.jpg", {560, 420}},
        {"Mars.jpg", {560, 420}},    {"Jupiter.jpg", {560, 420}}, {"Saturn.jpg", {560, 420}},
        {"Uranus.jpg", {560, 420}},  {"Neptune.jpg", {560, 420}}, {"Pluto.jpg", {560, 420}},
        {"sky.png", {250, 250}},     {"about-saturn.png", {78, 100}}, {"about-earth.png", {100, 100}},
        {"orbitra-icon.png", {64, 64}},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        QImageReader reader(QDir(kPictures).filePath(QString::fromLatin1(p.file)));
        // The format is taken before reading, so a .jpg must really hold JPEG data, not just carry
        // the name.
        const QByteArray format = reader.format();
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), p.size);
        if (QString::fromLatin1(p.file).endsWith(QStringLiteral(".jpg"))) {
            EXPECT_EQ(format, "jpeg");
            // At 96 dpi for both picture and screen, the himetric round trip gives back the exact
            // pixel size.
            EXPECT_EQ(ScreenSize(image, 96, 96), p.size);  // written at 96 dots per inch
        }
    }
}

TEST_F(OrbitraWindows, BeforeTheFirstClickNothingMovesAndTheSunIsCentred) {
    PictureStore store(kPictures, Language::English);
    CMainFrame frame(store, Language::English);
    frame.resize(1366, 768);
    frame.show();
    // Lets the frame lay out, so the sky has its final size before the sun's centre is checked.
    QTest::qWait(20);
    SkyView* sky = frame.Sky();
    EXPECT_EQ(frame.StatusText(), "Click in the window to make the planets of the solar system appear");
    EXPECT_EQ(sky->State().sun, (Point{sky->width() / 2, sky->height() / 2}));
    EXPECT_FALSE(frame.Action(kClose)->isEnabled());
    EXPECT_TRUE(frame.Action(kDefaultSpeed)->isChecked());
    EXPECT_EQ(frame.Action(kPaths)->statusTip(), "The paths of the planets are drawn");
    // A right click before the first left click opens no close-up.
    QTest::mouseClick(sky, Qt::RightButton, {}, QPoint(sky->width() / 2, sky->height() / 2));
    EXPECT_TRUE(frame.CloseUp()->isHidden());
    QTest::qWait(200);
    // 200 ms of real time leave every planet at tick 0: nothing moves before the first click.
    for (const BodyState& p : sky->State().planets) EXPECT_EQ(p.tick, 0);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(' ').toStdString();

    // The first click starts the bodies and puts the sun where it fell.
    QTest::mouseClick(sky, Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_TRUE(sky->Started());
    EXPECT_EQ(sky->State().sun, (Point{400, 300}));
    // Once started, the status shows the single-space text instead of the prompt.
    EXPECT_EQ(frame.StatusText(), " ");
}

// The real clock runs a few hundred body ticks with paths on at the fastest
// speed; the window is closed from inside a tick and goes away cleanly.
TEST_F(OrbitraWindows, AnimationClosedInTheMiddleOfATickEndsCleanly) {
    PictureStore store(kPictures, Language::English);
    // The frame deletes itself on close, and the QPointer turns null then, which is how the wait
    // loop below knows it is gone.
    QPointer<CMainFrame> frame = new CMainFrame(store, Language::English);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->resize(1366, 768);
    frame->show();
    SkyView* sky = frame->Sky();
    QTest::mouseClick(sky, Qt::LeftButton, {}, QPoint(683, 360));
    frame->Action(kVeryFast)->trigger();
    frame->Action(kPaths)->trigger();
    ASSERT_TRUE(sky->State().pathsVisible);
    ASSERT_EQ(sky->State().speedFactor, 200);

    int steps = 0;
    long bodyTicks = 0;
    int stepsAfterClose = 0;
    bool closed = false;
    // The hook runs in the middle of each tick. It keeps the total of all body ticks and closes
    // the frame from inside the 120th step. Any call after that counts as a step after close,
    // which must never happen.
    sky->midTickHook = [&] {
        if (closed) {
            ++stepsAfterClose;
            return;
        }
        const AnimationState& s = sky->State();
        bodyTicks = s.sunBody.tick + s.comet.tick;
        for (const BodyState& p : s.planets) bodyTicks += p.tick;
        for (const BodyState& b : s.satellites) bodyTicks += b.tick;
        if (++steps == 120) {
            closed = true;
            frame->close();
        }
    };
    // Real time runs up to 15 s, in 10 ms waits, until the frame is deleted.
    for (int waited = 0; frame && waited < 15000; waited += 10) QTest::qWait(10);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(closed);
    EXPECT_GE(bodyTicks, 300);
    EXPECT_EQ(stepsAfterClose, 0);
    // The extra wait lets events still pending run while the locals the hook refers to still
    // exist.
    QTest::qWait(100);
}

TEST_F(OrbitraWindows, TooltipsNameTheBodyUnderThePointer) {
    PictureStore store(kPictures, Language::English);
    CMainFrame frame(store, Language::English);
    frame.resize(1366, 768);
    frame.show();
    SkyView* sky = frame.Sky();
    QTest::mouseClick(sky, Qt::LeftButton, {}, QPoint(683, 360));
    RunClock(sky, sky->Now(), 1500);
    // The bubble shows after a short delay; the bodies go on moving, so the
    // pointer follows the body until it shows (a loaded machine may take
    // longer than the delay).
    const auto hover = [&](auto rect, const QString& text) {
        for (int i = 0; i < 150 && !(QToolTip::isVisible() && QToolTip::text() == text); ++i) {
            QTest::mouseMove(sky, Centre(rect()));
            QTest::qWait(20);
        }
    };
    hover([&] { return sky->State().planets[kEarth].tip; }, "Earth - Moon");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Earth - Moon");
    hover([&] { return sky->State().sunBody.tip; }, "Sun");
    EXPECT_EQ(QToolTip::text(), "Sun");
}

TEST_F(OrbitraWindows, MissingPicturesAreToldAndTheirCloseUpStaysClosed) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Leaves out one sprite (mars.png) and one close-up picture (Earth.jpg).
    for (const QString& name : QDir(kPictures).entryList(QDir::Files))
        if (name != "mars.png" && name != "Earth.jpg")
            QFile::copy(QDir(kPictures).filePath(name), QDir(folder.path()).filePath(name));
    PictureStore store(folder.path(), Language::English);
    CMainFrame frame(store, Language::English);
    frame.resize(1366, 768);
    frame.show();
    QTest::qWait(20);
    // Only the sprite is reported at start. Earth.jpg is reported when a close-up asks for it.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], "File not found : " + QDir::toNativeSeparators(QDir(folder.path()).filePath("mars.png")));
    // The missing sprite is replaced by an 11 × 11 pixmap painted in the body's colour, checked at
    // its centre pixel.
    const QPixmap& mars = store.Sprite(143);
    EXPECT_EQ(mars.size(), QSize(11, 11));
    EXPECT_EQ(mars.toImage().pixelColor(5, 5), BodyColour(143));

    SkyView* sky = frame.Sky();
    QTest::mouseClick(sky, Qt::LeftButton, {}, QPoint(683, 360));
    RunClock(sky, sky->Now(), 1500);
    const QPoint earth = Centre(sky->State().planets[kEarth].tip);
    // The close-up of a body without its picture: the message at every try,
    // and the sky goes on as it was.
    for (int round = 1; round <= 2; ++round) {
        QTest::mouseClick(sky, Qt::RightButton, {}, earth);
        EXPECT_TRUE(frame.CloseUp()->isHidden());
        EXPECT_FALSE(sky->State().closeUpVisible);
        EXPECT_TRUE(frame.Action(kPaths)->isEnabled());
        // Each right click reports again, so warnings grow to 2 and then 3; a failed close-up
        // leaves the paths action and the sky untouched.
        ASSERT_EQ(warnings.size(), 1 + round);
        EXPECT_EQ(warnings.back(), "File not found : " + QDir::toNativeSeparators(QDir(folder.path()).filePath("Earth.jpg")));
    }
    // A body whose picture is there still opens.
    QTest::mouseClick(sky, Qt::RightButton, {}, Centre(sky->State().planets[kEarth + 1].tip));
    EXPECT_TRUE(frame.CloseUp()->isVisible());
}

TEST_F(OrbitraWindows, CloseUpDisablesPathsAndSpeedsAndShowsTheFeatures) {
    PictureStore store(kPictures, Language::French);
    CMainFrame frame(store, Language::French);
    frame.resize(1366, 768);
    frame.show();
    SkyView* sky = frame.Sky();
    EXPECT_EQ(frame.Action(kPaths)->text(), "&Trajectoires visibles");
    QTest::mouseClick(sky, Qt::LeftButton, {}, QPoint(683, 360));
    RunClock(sky, sky->Now(), 2000);
    QTest::mouseClick(sky, Qt::RightButton, {}, Centre(sky->State().comet.tip));
    CCloseUpWnd* closeUp = frame.CloseUp();
    ASSERT_TRUE(closeUp->isVisible());
    EXPECT_EQ(closeUp->Title(), "COMÈTE HALE BOPP");
    EXPECT_EQ(closeUp->Features().size(), 3);
    // The close-up covers exactly the sky's area. While it shows, the paths action and the speed
    // menu are disabled and only Close is enabled.
    EXPECT_EQ(closeUp->geometry(), sky->rect());
    EXPECT_EQ(frame.StatusText(), "");
    EXPECT_TRUE(frame.Action(kClose)->isEnabled());
    EXPECT_FALSE(frame.Action(kPaths)->isEnabled());
    EXPECT_FALSE(frame.SpeedMenu()->isEnabled());
    EXPECT_TRUE(sky->State().closeUpVisible);

    frame.Action(kClose)->trigger();
    EXPECT_TRUE(closeUp->isHidden());
    EXPECT_FALSE(frame.Action(kClose)->isEnabled());
    EXPECT_TRUE(frame.Action(kPaths)->isEnabled());
    EXPECT_TRUE(frame.SpeedMenu()->isEnabled());

    // With the close-up hidden, a right click on the sun opens it again with new title and
    // features.
    QTest::mouseClick(sky, Qt::RightButton, {}, Centre(sky->State().sunBody.tip));
    EXPECT_EQ(closeUp->Title(), "SOLEIL");
    EXPECT_EQ(closeUp->Features()[2], "Rotation : 25 à 29 j");
    // A right click on the close-up itself hides it.
    QTest::mouseClick(closeUp, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(closeUp->isHidden());
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(OrbitraWindows, BannerIsDisabledWhileAlwaysOnTopAndClosesOnAKey) {
    PictureStore store(kPictures, Language::English);
    CMainFrame frame(store, Language::English);
    frame.show();
    // Counts visible banner windows among the top-level widgets.
    auto splashes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CSplashWnd*>(w) && w->isVisible()) ++n;
        return n;
    };
    frame.Action(kAlwaysOnTop)->trigger();
    EXPECT_TRUE(frame.AlwaysOnTop());
    EXPECT_FALSE(frame.Action(kBanner)->isEnabled());
    // Calling OnBanner directly while always on top shows nothing either, not only the disabled
    // action.
    frame.OnBanner();
    EXPECT_EQ(splashes(), 0);
    frame.Action(kAlwaysOnTop)->trigger();
    EXPECT_TRUE(frame.Action(kBanner)->isEnabled());
    frame.Action(kBanner)->trigger();
    ASSERT_EQ(splashes(), 1);
    CSplashWnd* banner = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<CSplashWnd*>(w); s && s->isVisible()) banner = s;
    EXPECT_TRUE(banner->HasPicture());
    EXPECT_EQ(banner->size(), QSize(500, 300));
    // A key closes the banner; the short wait lets the close take effect before counting.
    QTest::keyClick(banner, Qt::Key_Space);
    QTest::qWait(1);
    EXPECT_EQ(splashes(), 0);
}

TEST_F(OrbitraWindows, SplashWithoutItsPictureIsBlankAndWaitsForTheMainWindow) {
    QTemporaryDir empty;
    PictureStore store(empty.path(), Language::French);
    QWidget* mainWindow = nullptr;
    QPointer<CSplashWnd> splash =
        CSplash::Start(kBannerId, 10, 0, store, Language::French, [&]() { return mainWindow; });
    EXPECT_FALSE(splash->HasPicture());
    EXPECT_EQ(splash->size(), QSize(500, 300));
    // The missing picture is reported in French, in the store's language, and TakeProblems hands
    // it over.
    EXPECT_EQ(store.TakeProblems(),
              QStringList{"Fichier non trouvé : " + QDir::toNativeSeparators(QDir(empty.path()).filePath("Orbitra.jpg"))});
    QTest::qWait(150);
    ASSERT_FALSE(splash.isNull());  // flag 4 clear: waits for the main window
    QTest::keyClick(splash, Qt::Key_Escape);  // flag 1 clear: a key does not close it
    ASSERT_FALSE(splash.isNull());
    QWidget main;
    mainWindow = &main;
    // Once the callback returns a window, the splash closes by itself within 1 s.
    for (int waited = 0; splash && waited < 1000; waited += 10) QTest::qWait(10);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(OrbitraWindows, AboutBoxTurnsItsPictureAndGoesWithTheFrame) {
    PictureStore store(kPictures, Language::French);
    auto* frame = new CMainFrame(store, Language::French);
    frame->show();
    frame->OnAbout();
    auto* about = frame->findChild<CAboutDialog*>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "A propos des Orbitra");
    // The picture label is found by its object name; a click on it closes the box.
    auto* picture = about->findChild<QLabel*>("Picture401");
    ASSERT_NE(picture, nullptr);
    // The picture's tip is its tooltip text cut before the dash.
    EXPECT_EQ(about->PictureTip().toStdString(), CutBeforeDash(Text(about->Shown().tooltip, Language::French)));
    const int first = about->Shown().bitmapId;
    QTest::mouseClick(picture, Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(frame->findChild<CAboutDialog*>(), nullptr);
    frame->OnAbout();
    about = frame->findChild<CAboutDialog*>();
    ASSERT_NE(about, nullptr);
    const int second = about->Shown().bitmapId;
    // A second opening advances the about counter, so it shows a different picture.
    EXPECT_NE(first, second);
    // Closing the frame with the box open leaves nothing behind.
    QPointer<CAboutDialog> guard(about);
    // The box is a child of the frame, so deleting the frame deletes it too, and the QPointer
    // turns null.
    delete frame;
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(warnings.isEmpty());
}

// Pictures for the documentation: set ORBITRA_SCREENSHOTS to a folder.
TEST_F(OrbitraWindows, Screenshots) {
    const QString out = qEnvironmentVariable("ORBITRA_SCREENSHOTS");
    // Skipped unless the variable names a folder.
    if (out.isEmpty()) GTEST_SKIP() << "ORBITRA_SCREENSHOTS not set";
    PictureStore store(kPictures, Language::French);
    CMainFrame frame(store, Language::French);
    frame.setGeometry(0, 0, 1366, 768);
    frame.show();
    QTest::qWait(50);
    frame.grab().save(out + "/orbitra-depart.png");
    SkyView* sky = frame.Sky();
    QTest::mouseClick(sky, Qt::LeftButton, {}, QPoint(sky->width() / 2, sky->height() / 2 + 20));
    frame.Action(kPaths)->trigger();
    RunClock(sky, sky->Now(), 9000);
    frame.PostStatus(205);
    frame.grab().save(out + "/orbitra-trajectoires.png");
    frame.Action(kPaths)->trigger();
    // Continues the made-up clock from where the first run ended, 9000 ms on.
    RunClock(sky, sky->Now() + 9000, 1000);
    QTest::mouseClick(sky, Qt::RightButton, {}, Centre(sky->State().planets[5].tip));
    frame.grab().save(out + "/orbitra-gros-plan.png");
    frame.Action(kClose)->trigger();
    frame.OnAbout();
    auto* about = frame.findChild<CAboutDialog*>();
    ASSERT_NE(about, nullptr);
    about->adjustSize();
    QTest::qWait(20);
    about->grab().save(out + "/orbitra-a-propos.png");
    // The callback holds a QPointer, so it returns null if the frame is gone.
    QPointer<CMainFrame> owner(&frame);
    CSplashWnd* banner = CSplash::Start(kBannerId, 2000, kSplashClosesOnInput, store, Language::French,
                                        [owner]() -> QWidget* { return owner.data(); });
    QTest::qWait(20);
    banner->grab().save(out + "/orbitra-banniere.png");
}

// Installed, the pictures are in share/orbitra beside the program's bin
// folder; a program alone in its folder reads them there.
TEST(OrbitraPictureFolder, ShareBesideTheProgramElseItsOwnFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath(QStringLiteral("bin")));
    const QString bin = top.filePath(QStringLiteral("bin"));
    EXPECT_EQ(PictureFolder(bin), bin);
    ASSERT_TRUE(top.mkpath(QStringLiteral("share/orbitra")));
    EXPECT_EQ(PictureFolder(bin), top.filePath(QStringLiteral("share/orbitra")));
}

}  // namespace
}  // namespace orbitra
