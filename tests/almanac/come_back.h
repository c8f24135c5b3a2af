// The user goes to another window and comes back: the window loses its
// activation, then gets it again (offscreen, as on a desktop).
#pragma once

#include <QTest>
#include <QWidget>

namespace almavor::testing_support {

inline bool LeaveAndComeBack(QWidget& window) {
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other)) return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace almavor::testing_support
