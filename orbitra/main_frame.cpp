/*
 * Builds Orbitra's main window around a SkyView and routes the sky's clicks, the menu commands and
 * the close-up's closing to one handler each. The sky's left and right clicks and status posts
 * arrive through signals. Each command action is made by AddCommand, stored in actions_ by its
 * command id and wired to its handler. UpdateCommands recomputes every enabled and checked state
 * from the close-up's visibility, the sky's state and alwaysOnTop_, so handlers that change any of
 * these call it last. The status pane shows string ids through Text in the chosen language.
 */
#include "main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "about_dialog.h"
#include "close_up.h"
#include "sky_view.h"
#include "splash.h"
#include "widgets.h"

namespace orbitra {

using almavor::Q;

CMainFrame::CMainFrame(PictureStore& pictures, Language language, QWidget* parent)
    : QMainWindow(parent), pictures_(pictures), language_(language) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(Q(Text(100, language)));
    setWindowIcon(pictures.Icon());

    sky_ = new SkyView(pictures, language, this);
    setCentralWidget(sky_);
    // The close-up is a child of the sky, so when shown it covers the sky's area rather than the
    // whole frame; its closed handler undoes what OnRButtonDown set and gives the keyboard back to
    // the sky.
    closeUp_ = new CCloseUpWnd(pictures, language, sky_);
    connect(sky_, &SkyView::leftClicked, this, &CMainFrame::OnLButtonDown);
    connect(sky_, &SkyView::rightClicked, this, &CMainFrame::OnRButtonDown);
    connect(sky_, &SkyView::statusPosted, this, &CMainFrame::PostStatus);
    connect(closeUp_, &CCloseUpWnd::closed, this, [this] {
        sky_->SetCloseUpVisible(false);
        UpdateCommands();
        sky_->setFocus();
    });
    connect(closeUp_, &CCloseUpWnd::picturesMissing, this, &CMainFrame::ReportPictureProblems);

    statusPane_ = new QLabel(this);
    statusPane_->setObjectName(QStringLiteral("StatusPane"));
    statusPane_->setTextFormat(Qt::PlainText);
    // Stretch 1 lets the pane take the whole width of the bar.
    statusBar()->addWidget(statusPane_, 1);

    BuildMenus();
    UpdateCommands();
    // The frame opens on prompt 201, the invitation to click, which the first left click replaces.
    PostStatus(201);
    // Missing sprites are told once the frame is up, by this thread.
    QTimer::singleShot(0, this, &CMainFrame::ReportPictureProblems);
}

CMainFrame::~CMainFrame() {
    // The sky is a child widget and still exists here, so a frame destroyed without a close event
    // also stops its bodies.
    if (sky_) sky_->Stop();
}

// Each command gets its localised label, its status tip and the object name "command<id>", and is
// kept in actions_ under its id; a second call with the same id replaces the stored action.
QAction* CMainFrame::AddCommand(QMenu* menu, int command, bool checkable) {
    auto* action = menu->addAction(Q(MenuItem(command, language_)));
    action->setObjectName(QStringLiteral("command%1").arg(command));
    action->setStatusTip(Q(Prompt(command, language_)));
    action->setCheckable(checkable);
    actions_.insert(command, action);
    return action;
}

void CMainFrame::BuildMenus() {
    QMenu* command = menuBar()->addMenu(Q(MenuTitleText(MenuTitle::Command, language_)));
    connect(AddCommand(command, kClose), &QAction::triggered, this, &CMainFrame::OnClose);
    command->addSeparator();
    connect(AddCommand(command, kExit), &QAction::triggered, this, &QWidget::close);

    QMenu* options = menuBar()->addMenu(Q(MenuTitleText(MenuTitle::Options, language_)));
    connect(AddCommand(options, kAlwaysOnTop, true), &QAction::triggered, this, &CMainFrame::OnAlwaysOnTop);
    options->addSeparator();
    connect(AddCommand(options, kPaths, true), &QAction::triggered, this, &CMainFrame::OnPaths);
    speedMenu_ = options->addMenu(Q(MenuTitleText(MenuTitle::Speed, language_)));
    speedMenu_->setObjectName(QStringLiteral("RotationSpeed"));
    speedGroup_ = new QActionGroup(this);
    // One checkable action per entry of kSpeedFactors, ids running up from kVerySlow in the same
    // order; the exclusive action group keeps at most one checked, and each lambda holds its own
    // factor by value.
    for (int i = 0; i < static_cast<int>(kSpeedFactors.size()); ++i) {
        QAction* speed = AddCommand(speedMenu_, kVerySlow + i, true);
        speedGroup_->addAction(speed);
        const int factor = kSpeedFactors[i];
        connect(speed, &QAction::triggered, this, [this, factor] { OnSpeed(factor); });
    }

    QMenu* view = menuBar()->addMenu(Q(MenuTitleText(MenuTitle::View, language_)));
    connect(AddCommand(view, kBanner), &QAction::triggered, this, &CMainFrame::OnBanner);
    view->addSeparator();
    QAction* bar = AddCommand(view, kStatusBar, true);
    // Checked from the start since the status bar is visible by default.
    bar->setChecked(true);
    connect(bar, &QAction::triggered, this, &CMainFrame::OnStatusBar);

    QMenu* help = menuBar()->addMenu(Q(MenuTitleText(MenuTitle::Help, language_)));
    connect(AddCommand(help, kAbout), &QAction::triggered, this, &CMainFrame::OnAbout);
}

void CMainFrame::UpdateCommands() {
    // The close-up counts as open when visible or merely not hidden, which also covers its being
    // shown while the frame itself is not yet visible.
    const bool closeUp = closeUp_->isVisible() || !closeUp_->isHidden();
    actions_[kClose]->setEnabled(closeUp);
    actions_[kPaths]->setEnabled(!closeUp);
    actions_[kPaths]->setChecked(sky_->State().pathsVisible);
    // Both the submenu and its entry in Options are disabled, so the speed cannot change under the
    // close-up.
    speedMenu_->setEnabled(!closeUp);
    speedMenu_->menuAction()->setEnabled(!closeUp);
    // Checks the entry whose factor equals the sky's; a factor outside the table leaves none
    // checked.
    for (int i = 0; i < static_cast<int>(kSpeedFactors.size()); ++i)
        actions_[kVerySlow + i]->setChecked(kSpeedFactors[i] == sky_->State().speedFactor);
    actions_[kAlwaysOnTop]->setChecked(alwaysOnTop_);
    // The banner is disabled while always on top, matching the early return in OnBanner.
    actions_[kBanner]->setEnabled(!alwaysOnTop_);
}

QString CMainFrame::StatusText() const { return statusPane_->text(); }

void CMainFrame::PostStatus(int stringId) {
    // A string id of 0 clears the pane.
    statusPane_->setText(stringId == 0 ? QString() : Q(Text(stringId, language_)));
}

void CMainFrame::ReportPictureProblems() {
    const QStringList problems = pictures_.TakeProblems();
    if (!problems.isEmpty()) ShowWarning(this, problems.join(QLatin1Char('\n')));
}

void CMainFrame::OnLButtonDown(QPoint at) {
    // The first left click starts the bodies and swaps the prompt for the blank text 57345; every
    // click, the first included, moves the sun to the click point.
    if (!sky_->Started()) {
        PostStatus(57345);
        sky_->StartBodies();
    }
    sky_->PlaceSun(at);
}

void CMainFrame::OnRButtonDown(QPoint at) {
    if (!sky_->Started()) return;
    // Tests the point against each object's tooltip rectangle in kHitOrder; the first hit wins and
    // 0 means nothing is under the cursor.
    const int hit = HitObject({at.x(), at.y()}, [&](int id) { return TooltipRect(sky_->State(), id); });
    if (hit == 0) return;
    // The pane is sized to the sky before opening so the picture is centred in the right area; if
    // Open fails nothing else changes and the menus stay as they were.
    closeUp_->setGeometry(sky_->rect());
    if (!closeUp_->Open(hit)) return;
    sky_->SetCloseUpVisible(true);
    // The status text is cleared while the close-up covers the sky.
    PostStatus(0);
    UpdateCommands();
}

void CMainFrame::OnClose() { closeUp_->CloseUp(); }

void CMainFrame::OnAlwaysOnTop() {
    alwaysOnTop_ = !alwaysOnTop_;
    // Changing the flag makes a new native window: put it back as it was.
    const bool maximised = isMaximized();
    // The geometry is read before the flag changes, because setting a window flag hides the window
    // and the new native window would not keep its place.
    const QRect place = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop_);
    if (maximised) {
        showMaximized();
    } else {
        setGeometry(place);
        show();
    }
    UpdateCommands();
}

void CMainFrame::OnPaths() {
    sky_->SetPathsVisible(!sky_->State().pathsVisible);
    UpdateCommands();
}

void CMainFrame::OnSpeed(int factor) {
    sky_->SetSpeedFactor(factor);
    UpdateCommands();
}

void CMainFrame::OnBanner() {
    if (alwaysOnTop_) return;
    // The banner may ask for its parent after the frame is gone; the QPointer then yields null
    // instead of a dangling pointer.
    QPointer<CMainFrame> self(this);
    CSplash::Start(kBannerId, 2000, kSplashClosesOnInput, pictures_, language_,
                   [self]() -> QWidget* { return self.data(); });
    // Any picture the banner could not read is reported right away.
    ReportPictureProblems();
    sky_->SetReactivateTips();
}

void CMainFrame::OnStatusBar() {
    statusBar()->setVisible(!statusBar()->isVisible());
    // The check mark follows the bar's actual visibility rather than flipping on its own.
    actions_[kStatusBar]->setChecked(statusBar()->isVisible());
}

void CMainFrame::OnAbout() {
    // about_ is a QPointer and turns null once the dialog is destroyed; while the dialog exists, a
    // second About only raises it.
    if (about_) {
        about_->raise();
        return;
    }
    // aboutCounter_ lives in the frame, so the picture choice keeps rotating across openings for
    // the whole run.
    about_ = new CAboutDialog(pictures_, language_, aboutCounter_, this);
    connect(about_, &QDialog::finished, sky_, &SkyView::SetReactivateTips);
    // open() shows the dialog window-modal and returns at once.
    about_->open();
    ReportPictureProblems();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Every body stops here; no tick runs after the window goes.
    sky_->Stop();
    closeUp_->CloseUp();
    QMainWindow::closeEvent(event);
}

}  // namespace orbitra
