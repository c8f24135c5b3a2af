// The menu bar of the main window, its options and documents.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "test_folder.h"
#include "config_file.h"
#include "dialogs.h"
#include "main_window.h"
#include "program_folder.h"
#include "text_file.h"

namespace almavor {
namespace {

using testing_support::TestFolder;

// Fixed date and time passed to every window, so captions and clock-dependent texts are the same
// on every run.
CivilDate Today() { return {2026, 12, 14}; }
QDateTime Now() { return QDateTime(QDate(2026, 12, 14), QTime(10, 15)); }

// Message boxes, documents and dialogs answered by the test; what was asked is kept.
struct Desktop {
    std::vector<QString> messages;
    std::vector<MessageAnswer> answers;  // in turn; then Yes
    std::vector<QString> opened;
    Desktop() {
        AnswerMessagesBy([this](const QString& text) {
            messages.push_back(text);
            // By this point messages already holds the new text. Message n (counting from 1)
            // therefore gets answers[n - 1]: with {Yes, Cancel}, the first box gets Yes, the
            // second Cancel, and any third Yes.
            if (messages.size() <= answers.size()) return answers[messages.size() - 1];
            return MessageAnswer::Yes;
        });
        OpenDocumentsWith([this](const QString& file, const QStringList&) {
            opened.push_back(file);
            return 0;
        });
    }
    ~Desktop() {
        AnswerMessagesBy({});
        OpenDocumentsWith({});
        PrintToPdfFile({});
    }
};

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareProgramFolder(home_.path(), ALMAVOR_TEST_DATA); }
    std::filesystem::path Config() const { return home_.path() / "config.dta"; }
    // Each call builds a new main window for the folder with the fixed date and time. It is owned
    // by the returned pointer, so a loop can build and drop one per case.
    std::unique_ptr<TFMainForm> Window() { return std::make_unique<TFMainForm>(home_.path(), Today, nullptr, Now); }
    TestFolder home_;
};

// Finds a menu action by object name. When none exists, it records a failure naming it and still
// returns null.
QAction* Item(QWidget& w, const char* name) {
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

// The summer-time mode: the same mode asks nothing; Cancel at either box
// changes nothing (mode, marks, config.dta); Yes twice writes the three keys
// and rebuilds the caption.
TEST_F(MenusTest, SummerModeSwitch) {
    // item 0 triggers the mode already in force (SummerMode1); any other value triggers
    // SummerMode3. boxes is the number of messages expected, and changed tells whether the switch
    // must take effect.
    struct Case {
        const char* label;
        int item;
        std::vector<MessageAnswer> answers;
        std::size_t boxes;
        bool changed;
    };
    const Case cases[] = {
        {"same mode", 0, {}, 0, false},
        {"cancel first", 2, {MessageAnswer::Cancel}, 1, false},
        {"cancel second", 2, {MessageAnswer::Yes, MessageAnswer::Cancel}, 2, false},
        {"yes twice", 2, {MessageAnswer::Yes, MessageAnswer::Yes}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // config.dta is rewritten for every case, so each one starts in "with changes" mode with
        // the same file.
        home_.Write("config.dta", "avec_chgt_d_heure true\r\nheure_hiver_toute_l_annee false\r\n"
                                  "heure_ete_toute_l_annee false\r\nlangage francais\r\nDiaspora true\r\n");
        auto window = Window();
        // A snapshot of the file, to show that a cancelled or repeated choice leaves it byte for
        // byte unchanged.
        const std::string before = home_.Read("config.dta");
        const QString caption = window->windowTitle();
        // The Desktop is created after the window, so only the boxes raised by the menu item are
        // counted and answered from the case.
        Desktop desktop;
        desktop.answers = c.answers;
        Item(*window, c.item == 0 ? "SummerMode1" : "SummerMode3")->trigger();
        EXPECT_EQ(desktop.messages.size(), c.boxes);
        if (c.boxes >= 1) {
            EXPECT_EQ(desktop.messages[0],
                      QString::fromUtf8("Le programme était configuré en mode les heures d'été ou d'hiver.\n"
                                        "Vous avez choisi de le passer en mode les heures d'été toute l'année\n"
                                        "Cette option sera mémorisée par le programme pour tous les calculs.\n"
                                        "(Vous pourez bien-sûr faire un nouveau choix)"));
        }
        if (c.boxes >= 2) {
            EXPECT_EQ(desktop.messages[1], QStringLiteral("Confirmation"));
        }
        EXPECT_EQ(Item(*window, "SummerMode1")->isChecked(), !c.changed);
        EXPECT_EQ(Item(*window, "SummerMode3")->isChecked(), c.changed);
        EXPECT_FALSE(Item(*window, "SummerMode2")->isChecked());
        if (!c.changed) {
            EXPECT_EQ(home_.Read("config.dta"), before);
            EXPECT_EQ(window->windowTitle(), caption);
            EXPECT_EQ(window->SummerTimeMode(), "les heures d'été ou d'hiver");
        } else {
            // Yes twice rewrites only the three mode keys, in place: "with changes" becomes false
            // and "summer all year" true. The other lines keep their order and CRLF endings.
            EXPECT_EQ(home_.Read("config.dta"), "avec_chgt_d_heure false\r\nheure_hiver_toute_l_annee false\r\n"
                                                "heure_ete_toute_l_annee true\r\nlangage francais\r\nDiaspora true\r\n");
            EXPECT_TRUE(window->windowTitle().endsWith(QString::fromUtf8("(Le programme est configuré selon les heures "
                                                                         "d'été toute l'année)")));
            EXPECT_EQ(window->SummerTimeMode(), "les heures d'été toute l'année");
        }
    }
}

// The first key "true" wins, at start and in the menu marks alike.
TEST_F(MenusTest, FirstSummerKeyTrueWins) {
    struct Case {
        const char* config;
        int mode, keysTrue;
    };
    // Mode 0, 1 and 2 stand for the "with changes", "winter all year" and "summer all year" keys,
    // matching SummerMode1 to SummerMode3. keysTrue counts the keys set to true; missing or false
    // keys count as not set.
    const Case cases[] = {
        {"langage francais\r\n", 0, 0},
        {"avec_chgt_d_heure false\r\nheure_hiver_toute_l_annee false\r\nheure_ete_toute_l_annee false\r\n", 0, 0},
        {"avec_chgt_d_heure false\r\nheure_hiver_toute_l_annee true\r\nheure_ete_toute_l_annee true\r\n", 1, 2},
        {"heure_ete_toute_l_annee true\r\navec_chgt_d_heure false\r\n", 2, 1},
        {"avec_chgt_d_heure true\r\nheure_ete_toute_l_annee true\r\n", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        home_.Write("config.dta", c.config);
        const SummerModeChoice choice = ChooseSummerMode(Config());
        EXPECT_EQ(choice.mode, c.mode);
        EXPECT_EQ(choice.keysTrue, c.keysTrue);
        Desktop desktop;  // the incoherence box answered Yes
        auto window = Window();
        EXPECT_TRUE(window->Started());
        // Any count of true keys above one raises one incoherence box. The Desktop answers it Yes,
        // so startup goes on.
        EXPECT_EQ(desktop.messages.size(), c.keysTrue > 1 ? 1u : 0u);
        // Exactly one menu mark is checked: SummerMode(mode + 1).
        for (int i = 0; i < 3; ++i) {
            const QByteArray name = "SummerMode" + QByteArray::number(i + 1);
            EXPECT_EQ(Item(*window, name.constData())->isChecked(), i == c.mode) << i;
        }
        EXPECT_EQ(window->SummerTimeMode(), SummerModeLabel(c.mode));
    }
}

// Diaspora/Israel: the page's radio buttons and the menu marks follow, and
// the eight option keys are written together.
TEST_F(MenusTest, DiasporaAndIsraelWriteTheEightKeys) {
    auto window = Window();
    Item(*window, "Israel1")->trigger();
    EXPECT_FALSE(window->Diaspora());
    EXPECT_FALSE(window->Panel()->Diaspora());
    EXPECT_TRUE(Item(*window, "Israel1")->isChecked());
    EXPECT_FALSE(Item(*window, "Diaspora1")->isChecked());
    // Choosing Israel writes these eight keys together. They include the display and language
    // keys, which keep these values.
    const std::pair<const char*, const char*> keys[] = {{"Horaire", "true"},  {"Affichage", "true"},
                                                        {"Pas_Affichage", "false"}, {"Diaspora", "false"},
                                                        {"Israel", "true"},  {"francais", "true"},
                                                        {"anglais", "false"}, {"hebreu", "false"}};
    for (const auto& [key, value] : keys) EXPECT_EQ(ReadConfigValue(Config(), key), value) << key;
    Item(*window, "Diaspora1")->trigger();
    EXPECT_TRUE(window->Panel()->Diaspora());
    EXPECT_EQ(ReadConfigValue(Config(), "Diaspora"), "true");
    EXPECT_EQ(ReadConfigValue(Config(), "Israel"), "false");
}

// One tool window at a time: the next one closes and destroys the first,
// and so does opening the family menu.
TEST_F(MenusTest, OpeningAToolWindowClosesTheOthers) {
    auto window = Window();
    Item(*window, "Fetes1")->trigger();
    QPointer<QWidget> feasts = window->FeastsWindow();
    ASSERT_TRUE(feasts);
    // Conversion1 opens two windows, civil and Hebrew, and closes the feasts window.
    Item(*window, "Conversion1")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(feasts.isNull());
    QPointer<QWidget> civil = window->CivilConversionWindow();
    QPointer<QWidget> hebrew = window->HebrewConversionWindow();
    ASSERT_TRUE(civil && hebrew);
    // The civil and Hebrew conversion windows opened together both count as tool windows.
    EXPECT_EQ(window->ToolWindows().size(), 2u);
    Item(*window, "Fetes2")->trigger();
    EXPECT_TRUE(civil.isNull());
    EXPECT_TRUE(hebrew.isNull());
    EXPECT_EQ(window->ToolWindows().size(), 1u);
    QMenu* family = window->findChild<QMenu*>(QStringLiteral("Anniversaires1"));
    ASSERT_NE(family, nullptr);
    // Emitting aboutToShow of the family menu, without showing it, is enough to close every tool
    // window.
    emit family->aboutToShow();
    EXPECT_TRUE(window->ToolWindows().empty());
    // Closing a tool window by itself leaves the others' bookkeeping sound.
    Item(*window, "Fetes3")->trigger();
    // Closing a tool window from its own side must also remove it from ToolWindows.
    window->FeastsWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(window->ToolWindows().empty());
    window->close();
}

// Collects every visible leaf action, depth first, descending into submenus. A hidden submenu is
// skipped along with all its items, so only what the user can reach is gathered.
void Walk(QMenu* menu, std::vector<QAction*>& items) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        if (a->menu()) Walk(a->menu(), items);
        else items.push_back(a);
    }
}

// Every shown item of the menu bar opens something, or is disabled and says
// why in its tooltip.
TEST_F(MenusTest, EveryShownItemOpensSomethingOrSaysWhy) {
    auto window = Window();
    window->show();
    QStringList titles;
    for (QAction* a : window->menuBar()->actions()) titles << a->text();
    // The exact menu titles in order, including the trailing space after "Bar-Mitsva".
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Dates"), QStringLiteral("&Horaires"),
                                   QStringLiteral("&Calendriers"), QString::fromUtf8("Fêtes &juives"),
                                   QStringLiteral("Di&vers"), QStringLiteral("&Anniversaires / Bar-Mitsva "),
                                   QStringLiteral("&Glossaire"), QStringLiteral("Anal&yse"),
                                   QStringLiteral("Systeme solaire / Explications"), QString::fromUtf8("Mise à jour")}));
    std::vector<QAction*> items;
    for (QAction* a : window->menuBar()->actions()) Walk(a->menu(), items);
    EXPECT_GT(items.size(), 60u);
    const QString pdf = QString::fromStdString((home_.path() / "print.pdf").string());
    int enabled = 0;
    for (QAction* a : items) {
        SCOPED_TRACE(a->text().toStdString());
        // GestionBases1 is a disabled heading, so the tooltip rule for disabled items does not
        // apply to it.
        if (a->objectName() == QStringLiteral("GestionBases1")) {
            EXPECT_FALSE(a->isEnabled());  // the heading
            continue;
        }
        // Every other disabled item must give kComingLater as its tooltip.
        if (!a->isEnabled()) {
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(kComingLater));
            continue;
        }
        ++enabled;
        Desktop desktop;
        // print.pdf is removed after the redirection is set, so its presence afterwards shows that
        // this item printed.
        PrintToPdfFile(pdf);
        std::filesystem::remove(home_.path() / "print.pdf");
        // Any item that asks for a file gets config.dta, so no dialog waits for input.
        AnswerOpenDialogWith(QString::fromStdString((home_.path() / "config.dta").string()));
        const std::size_t tools = window->ToolWindows().size();
        // The text page is closed first, so PageShown afterwards reflects this item alone.
        if (window->PageShown()) window->ClosePage();
        a->trigger();
        QApplication::processEvents();
        AnswerOpenDialogWith({});
        // Any one of these effects counts as a result. A count of exactly one tool window is
        // accepted because opening a tool window closes the previous one, which can leave the
        // count unchanged.
        const bool something = window->ToolWindows().size() != tools || window->ToolWindows().size() == 1 ||
                               !desktop.messages.empty() || !desktop.opened.empty() || window->PageShown() ||
                               std::filesystem::exists(home_.path() / "print.pdf") || !window->isVisible() ||
                               (a->isCheckable() && a->isChecked());
        EXPECT_TRUE(something);
    }
    // At least 20 items must be enabled, so the loop cannot pass by finding everything disabled.
    EXPECT_GE(enabled, 20);
}

// Each document item opens its window; the next one closes it first.
TEST_F(MenusTest, DocumentItemsOpenTheirWindowOneAtATime) {
    auto window = Window();
    window->show();
    struct Case {
        const char* item;
        const char* caption;
    };
    const Case cases[] = {
        {"Rubriques1", "Terminologie utilisée"},
        {"Autresregles1", "Autres règles du calendrier"},
        {"Explications1", "Explications sur les bases de données"},
        {"Lisezmoi1", "Lisez moi"},
        {"Contact1", "Contactez nous !"},
        {"Apropos1", "A propos"},
        {"Telecharger1", "Versions du \"Almavor\""},
    };
    // After each item exactly one tool window is open, which shows that the previous document
    // window was closed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* a = Item(*window, c.item);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        QApplication::processEvents();
        const auto open = window->ToolWindows();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_TRUE(open.front()->isVisible());
        EXPECT_EQ(open.front()->windowTitle(), QString::fromUtf8(c.caption));
    }
}

// Hidden items stay hidden; "win7" hides the database items; a web item
// without its address says which line of config.dta to complete.
TEST_F(MenusTest, HiddenItemsWin7AndWebAddresses) {
    {
        auto window = Window();
        // These items are hidden with the default config and must stay hidden.
        for (const char* name : {"NouveauDossier1", "Fontes1", "Affichagedesimages1", "Pasdaffichagedesimages1",
                                 "Francais1", "English1", "Hebrew1", "Parachiot1", "Haphtarot1", "Test1",
                                 "NouveauDossier2", "Approbation16"})
            EXPECT_FALSE(Item(*window, name)->isVisible()) << name;
        Desktop desktop;
        // Each entry is a way to reach a web address: three menu items and a click on Label27 of
        // the page. Each must start with the expected text and name the config.dta line to
        // complete.
        const struct {
            std::function<void()> click;
            const char* start;
            const char* key;
        } web[] = {
            {[&] { Item(*window, "Seconnecter1")->trigger(); }, "L'adresse du site du programme", "Web_programme"},
            {[&] { Item(*window, "Connexionsite1")->trigger(); }, "L'adresse du site du programme", "Web_programme"},
            {[&] { Item(*window, "Coursvideo1")->trigger(); }, "L'adresse du cours vidéo", "Web_video"},
            {[&] { QTest::mouseClick(window->Panel()->findChild<QLabel*>(QStringLiteral("Label27")), Qt::LeftButton); },
             "L'adresse du site du programme", "Web_programme"},
        };
        for (const auto& item : web) {
            item.click();
            ASSERT_FALSE(desktop.messages.empty()) << item.key;
            EXPECT_TRUE(desktop.messages.back().startsWith(QString::fromUtf8(item.start))) << item.key;
            EXPECT_TRUE(desktop.messages.back().contains(QStringLiteral("la ligne ") + QString::fromLatin1(item.key)));
        }
        // Four tries give exactly four messages, and no address is opened while the keys are
        // empty.
        EXPECT_EQ(desktop.messages.size(), 4u);
        EXPECT_TRUE(desktop.opened.empty());
        for (const char* name : {"Seconnecter1", "Coursvideo1", "Connexionsite1"})
            EXPECT_TRUE(Item(*window, name)->isVisible()) << name;
        // The Gestionfichiers1 submenu is hidden as a whole, through its menu action.
        EXPECT_FALSE(window->findChild<QMenu*>(QStringLiteral("Gestionfichiers1"))->menuAction()->isVisible());
        // The hints of the page, lines broken where the texts break them.
        EXPECT_EQ(window->Panel()->findChild<QWidget*>(QStringLiteral("Edit3"))->toolTip(),
                  QString::fromUtf8("Veuillez définir la valeur du gmt(Décalage par rapport au temps universel)"));
        EXPECT_TRUE(window->Panel()->findChild<QWidget*>(QStringLiteral("SpeedButton2"))->toolTip().endsWith(
            QString::fromUtf8("\nCliquez ici pour revenir à la date d'aujourd'hui.")));
        // Without win7 the database items are shown.
        for (const char* name : {"Evenements1", "Mailing1", "Consultationbase1", "Consultationfiche1", "GestionBases1"})
            EXPECT_TRUE(Item(*window, name)->isVisible()) << name;
    }
    // win7 and both web keys are written before a new window is built, so that window starts with
    // them.
    WriteConfigValue(Config(), "win7", std::nullopt, true);
    WriteConfigValue(Config(), kSiteKey, std::string("https://almavor.example.org"), false);
    WriteConfigValue(Config(), kVideoKey, std::string("https://almavor.example.org/cours"), false);
    auto window = Window();
    for (const char* name : {"Evenements1", "Mailing1", "Consultationbase1", "Consultationfiche1", "GestionBases1"})
        EXPECT_FALSE(Item(*window, name)->isVisible()) << name;
    // Under win7 exactly two separators in the Anniversaires1 menu are hidden along with the
    // database items.
    int hiddenSeparators = 0;
    for (QAction* a : window->findChild<QMenu*>(QStringLiteral("Anniversaires1"))->actions())
        hiddenSeparators += a->isSeparator() && !a->isVisible();
    EXPECT_EQ(hiddenSeparators, 2);
    Desktop desktop;
    EXPECT_TRUE(Item(*window, "Seconnecter1")->isVisible());
    // Once the site key is set, the item caption shows the address.
    EXPECT_EQ(Item(*window, "Seconnecter1")->text(), QString::fromUtf8("Se connecter à notre site https://almavor.example.org"));
    Item(*window, "Connexionsite1")->trigger();
    Item(*window, "Coursvideo1")->trigger();
    QTest::mouseClick(window->Panel()->findChild<QLabel*>(QStringLiteral("Label27")), Qt::LeftButton);
    // The three links open the configured addresses in the order they were used: site, course,
    // site.
    EXPECT_EQ(desktop.opened, (std::vector<QString>{QStringLiteral("https://almavor.example.org"),
                                                    QStringLiteral("https://almavor.example.org/cours"),
                                                    QStringLiteral("https://almavor.example.org")}));
}

// Documents the user places in the program folder; Orbitra while it is not
// built; "&Ouvrir" through StartDocument.
TEST_F(MenusTest, DocumentsAndPrograms) {
    auto window = Window();
    Desktop desktop;
    // Without Beth_Din.pdf in the program folder, the item only shows a message naming the file.
    Item(*window, "Approbation1")->trigger();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0], QString::fromUtf8("Document non installé : Beth_Din.pdf"));
    EXPECT_TRUE(desktop.opened.empty());
    // Writing the file under another letter case is enough for it to be found, and the name
    // written is the one opened.
    home_.Write("BETH_DIN.PDF", "%PDF-1.4\n");  // found whatever its case
    Item(*window, "Approbation1")->trigger();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_TRUE(desktop.opened[0].endsWith(QStringLiteral("/BETH_DIN.PDF")));
    Item(*window, "Planetes1")->trigger();
    // Orbitra is looked for next to the test executable, so the expected result depends on whether
    // it was built with the tests.
    const QFileInfo orbitra(QCoreApplication::applicationDirPath() + QStringLiteral("/../orbitra/Orbitra"));
    if (orbitra.isExecutable()) {  // built with the tests: started from the build tree
        ASSERT_EQ(desktop.opened.size(), 2u);
        EXPECT_EQ(desktop.opened[1], orbitra.canonicalFilePath());
        EXPECT_EQ(desktop.messages.size(), 1u);
    } else {
        ASSERT_EQ(desktop.messages.size(), 2u);
        EXPECT_TRUE(desktop.messages[1].startsWith(
            QString::fromUtf8("Le programme Orbitra (mouvement des planètes) n'est pas installé.")));
    }
    const QString lisezmoi = QString::fromStdString((home_.path() / "notes.txt").string());
    // The open dialog is answered with a file, and Ouvrir1 passes that file to the recorder.
    AnswerOpenDialogWith(lisezmoi);
    Item(*window, "Ouvrir1")->trigger();
    EXPECT_EQ(desktop.opened.back(), lisezmoi);
}

// The failure message of StartDocument names the file and the code.
TEST(StartDocument, FailureNamesTheFileAndTheCode) {
    std::vector<QString> messages;
    AnswerMessagesBy([&](const QString& text) {
        messages.push_back(text);
        return MessageAnswer::Ok;
    });
    // The message for a missing program names the path with code 2.
    EXPECT_FALSE(StartDocument(nullptr, QStringLiteral("/nonexistent/Orbitra")));
    // An opener that returns kOpenErrorNoProgram makes OpenWebPage fail, and its message shows
    // code 31 with the address.
    OpenDocumentsWith([](const QString&, const QStringList&) { return kOpenErrorNoProgram; });
    EXPECT_FALSE(OpenWebPage(nullptr, QStringLiteral("https://example.org")));
    OpenDocumentsWith({});
    AnswerMessagesBy({});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], QString::fromUtf8("Erreur 2 en ouvrant /nonexistent/Orbitra\nVoir les libellés dans le fichier openerro.dta"));
    EXPECT_EQ(messages[1], QString::fromUtf8("Erreur 31 en ouvrant https://example.org\nVoir les libellés dans le fichier openerro.dta"));
}

// The text page: shown in Memo8, saved as page_.txt in PAGEACCUEIL (text
// only), printed; "Fermer" brings the home page back.
TEST_F(MenusTest, TextPageShowSaveAndPrint) {
    auto window = Window();
    // SpeedButton5 on the panel shows the text page in PageArea, replacing the home page.
    window->Panel()->findChild<QPushButton*>(QStringLiteral("SpeedButton5"))->click();
    ASSERT_TRUE(window->PageShown());
    const QStringList lines = window->PageArea()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("    AUJOURD'HUI ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("       Lundi    14  Décembre 2026 correspondant au ")));
    const auto saved = home_.path() / "PAGEACCUEIL" / "page_.txt";
    AnswerSaveDialogWith(QString::fromStdString(saved.string()));
    window->findChild<QPushButton*>(QStringLiteral("BitBtn9"))->click();
    // Only text is written, so only text is offered (no ".rtf").
    const SaveDialogRequest asked = LastSaveDialogRequest();
    EXPECT_EQ(asked.filter, QStringLiteral("Fichier Texte (*.txt)"));
    EXPECT_EQ(asked.proposedName, QStringLiteral("page_.txt"));
    EXPECT_EQ(asked.folder, QString::fromStdString((home_.path() / "PAGEACCUEIL").string()));
    const auto written = ReadTextLines(saved);
    ASSERT_TRUE(written.has_value());
    // The written file has as many lines as the page shows, so saving adds and drops nothing.
    ASSERT_EQ(written->size(), static_cast<std::size_t>(lines.size()));
    EXPECT_EQ(QString::fromStdString(written->at(1)), lines[1]);
    const QString pdf = QString::fromStdString((home_.path() / "page.pdf").string());
    PrintToPdfFile(pdf);
    window->findChild<QPushButton*>(QStringLiteral("BitBtn10"))->click();
    PrintToPdfFile({});
    EXPECT_TRUE(std::filesystem::exists(home_.path() / "page.pdf"));
    // BitBtn8 closes the text page and brings the home page back.
    window->findChild<QPushButton*>(QStringLiteral("BitBtn8"))->click();
    EXPECT_FALSE(window->PageShown());
    // The acknowledgements: only "Fermer".
    Item(*window, "Remerciements1")->trigger();
    ASSERT_TRUE(window->PageShown());
    EXPECT_TRUE(window->PageArea()->toPlainText().startsWith(QStringLiteral("   Remerciements\t\t\t\t\t\tB\"H")));
    EXPECT_TRUE(window->PageArea()->toPlainText().contains(QStringLiteral("GeoNames")));
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("BitBtn9"))->isHidden());
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("BitBtn10"))->isHidden());
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

// Pictures of the menus open and of the text page, written to the folder
// named by ALMAVOR_TEST_PICTURES (the docs/ screenshots); each menu fits the
// screen.
TEST_F(MenusTest, MenusFitTheScreen) {
    // The web keys are set so the web items show their addresses in the pictures.
    WriteConfigValue(Config(), kSiteKey, std::string("https://almavor.example.org"), false);
    WriteConfigValue(Config(), kVideoKey, std::string("https://almavor.example.org/cours"), false);
    auto window = Window();
    window->resize(1366, 768);
    window->show();
    const QString pictures = qEnvironmentVariable("ALMAVOR_TEST_PICTURES");
    // File names of the menu pictures, in menu-bar order; the index guard stops at the last of
    // these 11 names.
    const char* const names[] = {"fichier", "dates",      "horaires",        "calendriers", "fetes", "divers",
                                 "anniversaires", "glossaire", "analyse", "systeme-solaire", "mise-a-jour"};
    std::size_t index = 0;
    for (QAction* a : window->menuBar()->actions()) {
        QMenu* menu = a->menu();
        // Each menu opens below its title at 1366 by 768 pixels, and its size hint must fit inside
        // that size.
        menu->popup(window->mapToGlobal(window->menuBar()->actionGeometry(a).bottomLeft()));
        QApplication::processEvents();
        EXPECT_LE(menu->sizeHint().height(), 768) << a->text().toStdString();
        EXPECT_LE(menu->sizeHint().width(), 1366) << a->text().toStdString();
        if (!pictures.isEmpty() && index < std::size(names))
            menu->grab().save(QStringLiteral("%1/menu-%2.png").arg(pictures, QLatin1String(names[index])));
        ++index;
        menu->hide();
    }
    // The page pictures are taken only when ALMAVOR_TEST_PICTURES names a folder.
    if (!pictures.isEmpty()) {
        window->ShowPage();
        window->grab().save(pictures + QStringLiteral("/home-text-page.png"));
        window->AcknowledgementsClick();
        window->grab().save(pictures + QStringLiteral("/acknowledgements.png"));
    }
}


// The almanac items carry the captions of their kinds.
TEST_F(MenusTest, AlmanacItemsUseTheirKindsCaptions) {
    auto window = Window();
    const struct {
        const char* item;
        const char* caption;
    } cases[] = {
        {"Moladot1", "Moladot                  ( Lunaisons )"},
        {"Tekoufot1", "Tékoufot                ( Les 4 saisons )"},
        {"RacheHodachim1", "Rachè-'Hodachim  ( Le début du mois )"},
        {"BirkatHalevana1", "Birkat Halevana     ( Prière en présence de la lune )"},
        {"BirkatHahama1", "Birkat Ha'hama      ( Bénédiction du cycle solaire )"},
        {"GuechamimTal1", "Guéchamim/Tal     ( Prière pour la pluie ou la rosée) "},
        {"Mariages1", "Dates de mariages interdites"},
        {"ListeCycles1", "Liste cycles / séries"},
    };
    for (const auto& c : cases) EXPECT_EQ(Item(*window, c.item)->text(), QString::fromUtf8(c.caption)) << c.item;
}

// The year computed in one almanac window is where the next one opens.
TEST_F(MenusTest, TheAlmanacWindowsShareTheYear) {
    Desktop desktop;
    auto window = Window();
    window->show();
    // Checks that exactly one tool window is open and returns its named spin box, or null when
    // none is open.
    const auto spin = [&](const char* name) {
        const auto open = window->ToolWindows();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : open.front()->findChild<QSpinBox*>(QString::fromLatin1(name));
    };
    Item(*window, "Moladot1")->trigger();
    spin("SpinEdit1")->setValue(5790);
    // The year typed in the Moladot window carries over to the Siman window.
    Item(*window, "Siman1")->trigger();
    EXPECT_EQ(spin("SpinEdit1")->value(), 5790);
    spin("SpinEdit1")->setValue(5795);
    Item(*window, "Omer1")->trigger();
    // The Omer window puts the Hebrew year 5795 in SpinEdit2 and the civil year 2035 in SpinEdit1.
    EXPECT_EQ(spin("SpinEdit2")->value(), 5795);
    EXPECT_EQ(spin("SpinEdit1")->value(), 2035);
    // A kind opened for the first time also starts on the shared year.
    Item(*window, "Tekoufot1")->trigger();  // a kind opened for the first time
    EXPECT_EQ(spin("SpinEdit1")->value(), 5795);
}

// The Birkat Halévana table tells day from night at the home page's place.
TEST_F(MenusTest, BirkatHalevanaAtTheHomePagesPlace) {
    auto window = Window();
    window->show();
    // Opens the Birkat Halévana window again and returns the text of its Memo1, so each call
    // reflects the panel's current place.
    const auto table = [&] {
        Item(*window, "BirkatHalevana1")->trigger();
        const auto open = window->ToolWindows();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? QString() : open.front()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
    };
    const QString paris = table();
    EXPECT_TRUE(paris.contains(QString::fromUtf8("Nuit qui suit"))) << paris.toStdString();
    // The country is changed before the city, through the panel's handlers.
    window->Panel()->CountryChange(QString::fromUtf8("Norvège"));
    window->Panel()->CityChange(QString::fromUtf8("TROMSØ"));
    const QString north = table();
    EXPECT_NE(north, paris);
    // Back in Paris, the Paris table again.
    window->Panel()->CountryChange(QStringLiteral("France"));
    window->Panel()->CityChange(QStringLiteral("PARIS (75)"));
    // Returning to Paris gives back the same text as the first table.
    EXPECT_EQ(table(), paris);
}

}  // namespace
}  // namespace almavor
