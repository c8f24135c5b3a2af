// Message boxes show their texts as they are: a city, an opinion or a note
// from a file is never read as rich text.
#include "dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace almavor {
namespace {

struct Seen {
    bool found = false;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString labelText;
};

// Shows a box and looks at it once it is open, then presses its first button.
Seen ShowAndLook(const QString& text, MessageKind kind, const QString& picture = {}) {
    Seen seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.found = true;
        seen.format = box->textFormat();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelFormat = label->textFormat();
            seen.labelText = label->text();
        }
        if (!picture.isEmpty()) box->grab().save(picture);
        box->buttons().front()->click();
    });
    ShowMessage(nullptr, kind, text, MessageButtons::Ok);
    return seen;
}

TEST(ShowMessage, TextsAreShownAsPlainText) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Ville : <b>Paris</b>", "Ville : <b>Paris</b>"},
        {"<img src=x>\rligne 2", "<img src=x>\nligne 2"},
        {"Avis & <i>Or Méïr</i>", "Avis & <i>Or Méïr</i>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Seen seen = ShowAndLook(QString::fromUtf8(c.text), MessageKind::Information,
                                      qEnvironmentVariableIsSet("ALMAVOR_TEST_PICTURES")
                                          ? QStringLiteral("/tmp/message-box.png")
                                          : QString());
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.labelFormat, Qt::PlainText);
        EXPECT_EQ(seen.labelText, QString::fromUtf8(c.shown));
    }
}

}  // namespace
}  // namespace almavor
