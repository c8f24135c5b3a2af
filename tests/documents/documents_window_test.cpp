// The documents windows offscreen: the glossary driven by its combos, the
// texts window saving only what the user changed, and every input named.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <memory>

#include "dialogs.h"
#include "document_windows.h"
#include "glossary_window.h"
#include "help_window.h"
#include "text_file.h"

namespace almavor {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so "\r\n" and "\n" compare byte for byte and the line-ending tests can tell
// them apart.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the window under test reads it.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

const char* const kGlossary =
    "; Glossaire d'essai\r\n"
    "@@Le calendrier@\r\n"
    "@Molad@\tnaissance de la lune\r\n"
    "Le molad est l'instant moyen de la conjonction de la lune et du soleil.\r\n"
    "; note de l'auteur, jamais affichée\r\n"
    "Il se compte en jours, heures et 'halakim (1080 'halakim par heure).\r\n"
    "_\r\n"
    "@'Halakim@\tparties de l'heure\r\n"
    "Une heure compte 1080 'halakim ; un 'helek vaut 3 secondes et un tiers.\r\n"
    "_\r\n"
    "@@Les zmanim@\r\n"
    "@Alot hacha'har@\tl'aube\r\n"
    "Le début du jour, quand la première lueur paraît à l'est.\r\n"
    "_\r\n";

class DocumentsWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs apart. remove_all first clears anything left behind by a
        // run that stopped before TearDown.
        root_ = fs::temp_directory_path() / ("almavor-docs-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "shipped");
        context_ = {};
        context_.programFolder = root_ / "home";
        context_.shippedFolder = root_ / "shipped";
        Write(home("glossair.dta"), kGlossary);
        // Each line is a title, a tab and a file name. The help window's combo lists the titles in
        // file order, so entry 0 is reports.dta and entry 1 is annees.dta.
        Write(home("rubric.dta"), "Les reports\treports.dta\r\nLes années\tannees.dta\r\n");
        // The indented line and the empty line show how display adds two spaces to every line. For
        // example, "   retrait" is shown as "     retrait" and the empty line as "  ".
        Write(home("reports.dta"), "Titre\r\n   retrait\r\n\r\nfin\r\n");
        Write(home("annees.dta"), "Première ligne\nSeconde ligne\n");
        Write(home("lisezmoi.txt"), "Lisez-moi\r\nLigne 2\r\n");
        // The home copy starts with the same bytes as the shipped copy. The lisezmoi test relies
        // on this: it asks before overwriting this copy, but not once the home copy differs.
        Write(root_ / "shipped" / "lisezmoi.txt", "Lisez-moi\r\nLigne 2\r\n");
        // Tests point the answer at a local MessageAnswer. Resetting it here and in TearDown keeps
        // one test from leaving an address into a finished test's stack.
        AnswerMessagesWith(nullptr);
        // Printing goes into root_/print.pdf, so the print buttons can be checked by whether that
        // file exists.
        PrintToPdfFile(QString::fromStdString((root_ / "print.pdf").string()));
    }
    void TearDown() override {
        AnswerMessagesWith(nullptr);
        PrintToPdfFile({});
        fs::remove_all(root_);
    }
    fs::path home(const char* name) const { return root_ / "home" / name; }
    template <class T>
    T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void Choose(QComboBox* combo, int index) {
        // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice.
        // Emitting it by hand runs the window's handling of a choice made in the combo.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void TypeAtEnd(QPlainTextEdit* memo, const QString& text) {
        // The cursor moves to the end first, so the text is appended after the last character. It
        // goes in through the cursor as typing would, rather than replacing the whole text.
        QTextCursor cursor = memo->textCursor();
        cursor.movePosition(QTextCursor::End);
        memo->setTextCursor(cursor);
        memo->insertPlainText(text);
    }
    fs::path root_;
    DocumentContext context_;
};

TEST_F(DocumentsWindows, GlossaryShowsChapterThenParagraphAndEverything) {
    TFGlos2 w(context_);
    auto* chapters = child<QComboBox>(&w, "ComboBox1");
    auto* paragraphs = child<QComboBox>(&w, "ComboBox2");
    auto* name = child<QLabel>(&w, "Label1");
    auto* subtitle = child<QLabel>(&w, "Label2");
    auto* memo = child<QPlainTextEdit>(&w, "Memo1");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Terminologie utilisée"));
    ASSERT_EQ(chapters->count(), 2);
    // No chapter is chosen at first, so the combo shows its placeholder.
    EXPECT_EQ(chapters->currentIndex(), -1);
    EXPECT_EQ(chapters->placeholderText(), QStringLiteral("Choisir une rubrique ci-dessous"));
    // Plain text format keeps names and subtitles from the file from being read as rich text.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(subtitle->textFormat(), Qt::PlainText);

    // A chapter shows its first paragraph at once.
    Choose(chapters, 0);
    ASSERT_EQ(paragraphs->count(), 2);
    EXPECT_EQ(paragraphs->itemText(1), QStringLiteral("'Halakim"));
    EXPECT_EQ(name->text(), QStringLiteral("Molad"));
    EXPECT_EQ(subtitle->text(), QStringLiteral("naissance de la lune"));
    // The paragraph text starts with an empty line, and the ";" note between its two lines is left
    // out.
    EXPECT_EQ(memo->toPlainText(),
              QStringLiteral("\nLe molad est l'instant moyen de la conjonction de la lune et du soleil.\n"
                             "Il se compte en jours, heures et 'halakim (1080 'halakim par heure)."));

    // Saves a screenshot to look at by eye; nothing checks it.
    w.resize(780, 420);
    w.grab().save(QStringLiteral("/tmp/almavor-glossary.png"));

    Choose(paragraphs, 1);
    EXPECT_EQ(name->text(), QStringLiteral("'Halakim"));
    EXPECT_EQ(subtitle->text(), QStringLiteral("parties de l'heure"));

    // Choosing another chapter rebuilds the paragraph combo. "Les zmanim" has a single paragraph,
    // and it is shown at once.
    Choose(chapters, 1);
    EXPECT_EQ(paragraphs->count(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Alot hacha'har"));

    w.Button3Click();  // "Afficher tout": every line as it is, comments included
    // The full view counts 14 lines: 3 chapter and paragraph headers with their 3 text lines, 2
    // ";" lines, 2 more headers and the 4 "_" closers.
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')).size(), 14);
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("; Glossaire d'essai\n@@Le calendrier@")));

    w.Button1Click();  // prints the page into the test's PDF
    EXPECT_TRUE(fs::exists(root_ / "print.pdf"));
}

TEST_F(DocumentsWindows, GlossaryMissingOrEmptyPage) {
    // Without a glossary file, the window opens with no chapters.
    fs::remove(home("glossair.dta"));
    TFGlos2 w(context_);
    EXPECT_EQ(child<QComboBox>(&w, "ComboBox1")->count(), 0);
    const MessageAnswer ok = MessageAnswer::Ok;
    // The message boxes get an answer without a user, and their text stays readable through
    // LastMessageText.
    AnswerMessagesWith(&ok);
    w.Button1Click();
    EXPECT_EQ(LastMessageText(), QStringLiteral("Le memo est vide\nRien à imprimer !"));
    // An empty memo stops printing before any PDF is made.
    EXPECT_FALSE(fs::exists(root_ / "print.pdf"));
    w.Button4Click();
    EXPECT_TRUE(LastMessageText().startsWith(QStringLiteral("Pour imprimer le glossaire complet :")));
}

TEST_F(DocumentsWindows, HelpClosingWithoutChangeWritesNothing) {
    const std::string before = Bytes(home("reports.dta"));
    // The write counter catches a save even when it rewrites the same bytes, which the byte
    // comparison alone would miss.
    const std::size_t written = TextFilesWritten();
    auto* w = new TFHelp(QStringLiteral("aide"), context_);
    auto* combo = child<QComboBox>(w, "ComboBox1");
    ASSERT_EQ(combo->count(), 2);
    Choose(combo, 0);
    // Every displayed line gets two leading spaces, including the empty one.
    EXPECT_EQ(child<QPlainTextEdit>(w, "Memo1")->toPlainText(), QStringLiteral("  Titre\n     retrait\n  \n  fin"));
    // Moving to another entry and closing without typing must leave reports.dta and the write
    // counter as they were.
    Choose(combo, 1);
    EXPECT_TRUE(w->close());
    delete w;
    EXPECT_EQ(Bytes(home("reports.dta")), before);
    EXPECT_EQ(TextFilesWritten(), written);
}

// The saved file keeps its own line endings: CR LF stays CR LF and LF stays LF. The two display
// spaces are not written back, since the file still reads "Titre" rather than "  Titre".
TEST_F(DocumentsWindows, HelpSavesTheChangeWithoutShiftingTheFile) {
    struct Case {
        const char* label;
        int entry;
        const char* file;
        const char* after;
    };
    const Case cases[] = {
        {"CR LF file", 0, "reports.dta", "Titre\r\n   retrait\r\n\r\nfin ajoutée\r\n"},
        {"LF file", 1, "annees.dta", "Première ligne\nSeconde ligne ajoutée\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new window for each case, so nothing carries over from the previous case.
        TFHelp w(QStringLiteral("aide"), context_);
        Choose(child<QComboBox>(&w, "ComboBox1"), c.entry);
        TypeAtEnd(child<QPlainTextEdit>(&w, "Memo1"), QStringLiteral(" ajoutée"));
        EXPECT_TRUE(w.close());
        EXPECT_EQ(Bytes(home(c.file)), c.after);
    }
}

TEST_F(DocumentsWindows, HelpKeepsTheChangeWhenAnotherEntryIsChosen) {
    TFHelp w(QStringLiteral("aide"), context_);
    auto* combo = child<QComboBox>(&w, "ComboBox1");
    Choose(combo, 1);
    TypeAtEnd(child<QPlainTextEdit>(&w, "Memo1"), QStringLiteral("!"));
    // Choosing another entry saves the edited one before the next is loaded, without the window
    // being closed.
    Choose(combo, 0);
    EXPECT_EQ(Bytes(home("annees.dta")), "Première ligne\nSeconde ligne!\n");
}

TEST_F(DocumentsWindows, HelpAsksBeforeOverwritingAShippedText) {
    const std::string shipped = Bytes(home("lisezmoi.txt"));
    // The No round comes first. The file is rewritten to the shipped bytes at the start of each
    // round, so each round starts from an unchanged text.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        Write(home("lisezmoi.txt"), shipped);
        TFHelp w(QStringLiteral("lisezmoi"), context_);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Lisez moi"));
        EXPECT_EQ(child<QComboBox>(&w, "ComboBox1")->currentText(), QStringLiteral("lisez moi"));
        TypeAtEnd(child<QPlainTextEdit>(&w, "Memo1"), QStringLiteral("+"));
        AnswerMessagesWith(&answer);
        EXPECT_TRUE(w.close());
        // Reset before the loop variable the answer points to goes out of scope.
        AnswerMessagesWith(nullptr);
        EXPECT_TRUE(LastMessageText().contains(QStringLiteral("livré avec le programme")));
        EXPECT_EQ(Bytes(home("lisezmoi.txt")),
                  answer == MessageAnswer::Yes ? std::string("Lisez-moi\r\nLigne 2+\r\n") : shipped);
    }
    // A text the user already changed is saved without asking again.
    TFHelp w(QStringLiteral("lisezmoi"), context_);
    // After the Yes round the home copy differs from the shipped one. No question is asked, so the
    // scripted No is never used and a second "+" is saved.
    TypeAtEnd(child<QPlainTextEdit>(&w, "Memo1"), QStringLiteral("+"));
    const MessageAnswer no = MessageAnswer::No;
    AnswerMessagesWith(&no);
    w.close();
    AnswerMessagesWith(nullptr);
    EXPECT_EQ(Bytes(home("lisezmoi.txt")), "Lisez-moi\r\nLigne 2++\r\n");
}

TEST_F(DocumentsWindows, HelpTopicsAndMissingTexts) {
    {
        TFHelp w(QStringLiteral("ouvrages"), context_);
        auto* combo = child<QComboBox>(&w, "ComboBox1");
        auto* memo = child<QPlainTextEdit>(&w, "Memo1");
        ASSERT_EQ(combo->count(), 2);
        // This topic opens with its second entry already chosen. That entry's file is absent, so
        // the memo shows a read-only notice.
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Document non installé : ouvrage2.txt"));
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_TRUE(w.close());
        // Closing must not create the missing file from the notice text.
        EXPECT_FALSE(fs::exists(home("ouvrage2.txt")));
    }
    {
        TFHelp w(QStringLiteral("aide2"), context_);  // bdcal.dta missing: the area stays empty
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Explications sur les bases de données"));
        auto* combo = child<QComboBox>(&w, "ComboBox1");
        EXPECT_EQ(combo->itemText(0), QStringLiteral("Généralités"));
        // With no entry chosen, the print button writes a prompt into the memo instead of
        // printing.
        w.Button2Click();  // nothing chosen: the area says so
        EXPECT_EQ(child<QPlainTextEdit>(&w, "Memo1")->toPlainText(),
                  QStringLiteral(" \n     Choisissez une rubrique à imprimer"));
        Choose(combo, 0);
        EXPECT_TRUE(child<QPlainTextEdit>(&w, "Memo1")->toPlainText().isEmpty());
    }
    fs::remove(home("rubric.dta"));
    // Without rubric.dta, the help combo stays empty.
    TFHelp w(QStringLiteral("aide"), context_);
    EXPECT_EQ(child<QComboBox>(&w, "ComboBox1")->count(), 0);
}

TEST_F(DocumentsWindows, InformationWindowsUseConfigAddresses) {
    // Each line is a key, a space and a value. A key followed by nothing counts as an address not
    // yet filled in.
    Write(home("config.dta"), "Courriel_contact \r\nWeb_telechargement https://exemple.org/telecharger\r\n");
    std::vector<QString> opened;
    // Opening documents is routed to this recorder, so clicks can be checked without starting a
    // browser or mail program.
    OpenDocumentsWith([&](const QString& address, const QStringList&) {
        opened.push_back(address);
        return 0;
    });
    const MessageAnswer ok = MessageAnswer::Ok;
    AnswerMessagesWith(&ok);
    // An address missing from config.dta: the click says which line to complete, and opens nothing.
    std::unique_ptr<QWidget> contact(CreateDocumentWindow(QStringLiteral("avis"), context_, nullptr));
    // Label2 is looked up as a button: the contact address is clickable.
    auto* address = child<QAbstractButton>(contact.get(), "Label2");
    EXPECT_TRUE(address->isEnabled());
    EXPECT_EQ(address->text(), QStringLiteral("Adresse de contact non renseignée"));
    address->click();
    EXPECT_TRUE(LastMessageText().startsWith(QStringLiteral("L'adresse de contact n'est pas encore renseignée.")))
        << LastMessageText().toStdString();
    EXPECT_TRUE(LastMessageText().contains(QString::fromStdString(home("config.dta").string())));
    EXPECT_TRUE(LastMessageText().contains(QStringLiteral("la ligne Courriel_contact")));
    EXPECT_TRUE(opened.empty());

    std::unique_ptr<QWidget> versions(CreateDocumentWindow(QStringLiteral("versions"), context_, nullptr));
    EXPECT_EQ(versions->windowTitle(), QStringLiteral("Versions du \"Almavor\""));
    EXPECT_EQ(child<QLabel>(versions.get(), "Label3")->text(), QStringLiteral("https://exemple.org/telecharger"));
    EXPECT_TRUE(child<QAbstractButton>(versions.get(), "Button1")->isEnabled());
    EXPECT_TRUE(child<QLabel>(versions.get(), "Label1")->text().startsWith(
        QStringLiteral("Vous avez actuellement la Version ")));
    child<QAbstractButton>(versions.get(), "Button1")->click();
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("https://exemple.org/telecharger")});
    // The new config is seen only by windows created after it is written, such as noPage and mail
    // below.
    Write(home("config.dta"), "Courriel_contact auteurs@exemple.org\r\nWeb_telechargement \r\n");
    std::unique_ptr<QWidget> noPage(CreateDocumentWindow(QStringLiteral("versions"), context_, nullptr));
    auto* download = child<QAbstractButton>(noPage.get(), "Button1");
    // The download button stays enabled without an address, so the click can explain which config
    // line to fill in.
    EXPECT_TRUE(download->isEnabled());
    download->click();
    EXPECT_TRUE(LastMessageText().startsWith(
        QStringLiteral("L'adresse de la page de téléchargement n'est pas encore renseignée.")));
    EXPECT_TRUE(LastMessageText().contains(QStringLiteral("la ligne Web_telechargement")));
    std::unique_ptr<QWidget> mail(CreateDocumentWindow(QStringLiteral("avis"), context_, nullptr));
    child<QAbstractButton>(mail.get(), "Label2")->click();
    EXPECT_EQ(opened.back(), QStringLiteral("mailto:auteurs@exemple.org"));
    // Two addresses in all: the click on the missing contact address opened nothing.
    EXPECT_EQ(opened.size(), 2u);
    // Clears the recorder before the opened vector it captures goes out of scope.
    OpenDocumentsWith({});

    std::unique_ptr<QWidget> about(CreateDocumentWindow(QStringLiteral("apropos"), context_, nullptr));
    EXPECT_EQ(about->windowTitle(), QStringLiteral("A propos"));
    EXPECT_TRUE(child<QLabel>(about.get(), "Version")->text().contains(QStringLiteral("  -  ")));

    // An unknown window name gives no window.
    EXPECT_EQ(CreateDocumentWindow(QStringLiteral("inconnu"), context_, nullptr), nullptr);
}

TEST_F(DocumentsWindows, EveryInputHasAnAccessibleNameAndFitsTheScreen) {
    for (const char* which : {"glossaire", "aide", "aide2", "ouvrages", "lisezmoi", "avis", "apropos", "versions"}) {
        SCOPED_TRACE(which);
        // QPointer becomes null when the widget is destroyed, which the end of the loop checks.
        QPointer<QWidget> w = CreateDocumentWindow(QString::fromLatin1(which), context_, nullptr);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
        w->show();
        w->grab().save(QStringLiteral("/tmp/almavor-doc-%1.png").arg(QString::fromLatin1(which)));
        // The frame must fit a 1366 by 768 screen.
        EXPECT_LE(w->frameGeometry().width(), 1366);
        EXPECT_LE(w->frameGeometry().height(), 768);
        for (QWidget* input : w->findChildren<QWidget*>()) {
            const bool isInput = qobject_cast<QComboBox*>(input) || qobject_cast<QPlainTextEdit*>(input) ||
                                 qobject_cast<QListWidget*>(input) || qobject_cast<QAbstractButton*>(input);
            if (!isInput) continue;
            auto* button = qobject_cast<QAbstractButton*>(input);
            // A button with no accessible name counts as named by its visible text.
            const QString name = button && input->accessibleName().isEmpty() ? button->text() : input->accessibleName();
            EXPECT_FALSE(name.isEmpty()) << input->objectName().toStdString();
        }
        w->close();  // frees itself
        // No event loop runs here, so the deferred delete posted by close is flushed by hand.
        // Without this, the window would still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
    }
}

}  // namespace
}  // namespace almavor

namespace almavor {
namespace {

TEST(DocumentPrintSize, EightPlusTheCorrectionNeverBelowOnePoint) {
    struct Case {
        int correction, size;
    };
    // printSize already holds 8 plus the correction. For example, -7 gives 1, and -8 gives 0,
    // which is raised to 1. A correction of 10 gives 18.
    for (const Case c : {Case{0, 8}, Case{10, 18}, Case{-7, 1}, Case{-8, 1}}) {
        SCOPED_TRACE(c.correction);
        DocumentContext context;
        context.printSize = 8 + c.correction;  // as the main window gives it
        EXPECT_EQ(DocumentPrintSize(context), c.size);
    }
}

}  // namespace
}  // namespace almavor
