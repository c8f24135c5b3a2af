// Orbitra's frame window: the sky, its menus, its status bar, the close-up
// and the About box. One handler per command; the animation itself lives in
// SkyView and animation.h.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "orbit_geometry.h"
#include "orbit_texts.h"
#include "pictures.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;

namespace orbitra {

class SkyView;
class CCloseUpWnd;
class CAboutDialog;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(PictureStore& pictures, Language language, QWidget* parent = nullptr);
    ~CMainFrame() override;

    SkyView* Sky() const { return sky_; }
    CCloseUpWnd* CloseUp() const { return closeUp_; }
    QAction* Action(int command) const { return actions_.value(command); }
    QMenu* SpeedMenu() const { return speedMenu_; }
    QString StatusText() const;
    bool AlwaysOnTop() const { return alwaysOnTop_; }

    // The status message: a string id, 0 for an empty text.
    void PostStatus(int stringId);
    // Shows now, once each, the messages of the pictures that could not be read.
    void ReportPictureProblems();

    // Handlers of the sky.
    void OnLButtonDown(QPoint at);
    void OnRButtonDown(QPoint at);

    // Handlers of the commands.
    void OnClose();
    void OnAlwaysOnTop();
    void OnPaths();
    void OnSpeed(int factor);
    void OnBanner();
    void OnStatusBar();
    void OnAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QAction* AddCommand(QMenu* menu, int command, bool checkable = false);
    void UpdateCommands();

    PictureStore& pictures_;
    Language language_;
    SkyView* sky_ = nullptr;
    CCloseUpWnd* closeUp_ = nullptr;
    QLabel* statusPane_ = nullptr;
    QMenu* speedMenu_ = nullptr;
    QActionGroup* speedGroup_ = nullptr;
    QHash<int, QAction*> actions_;
    bool alwaysOnTop_ = false;
    AboutCounter aboutCounter_;
    QPointer<CAboutDialog> about_;
};

}  // namespace orbitra
