/*
 * Builds the glossary window and drives it from two combos. The constructor reads glossair.dta
 * once, keeps its raw lines for "Afficher tout" and fills the chapter combo from the parsed
 * Glossary. Choosing a chapter refills the paragraph combo and shows the chapter's first
 * paragraph. Choosing a paragraph shows it from the chapter kept in chapter_. Printing turns the
 * text area back into lines and lays them out with GlossaryPrintLines; "Imprimer tout" only tells
 * the user how to print the whole file.
 */
#include "glossary_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs.h"
#include "text_file.h"
#include "widgets.h"

namespace almavor {

namespace {

// Hints and messages carry "\r" as their line break.
QString Hint(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

}  // namespace

TFGlos2::TFGlos2(const DocumentContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("FGlos2"));
    setWindowTitle(QStringLiteral("Terminologie utilisée"));

    auto* chapterLabel = new QLabel(QStringLiteral("&Rubrique"), this);
    chapters_ = new QComboBox(this);
    chapters_->setObjectName(QStringLiteral("ComboBox1"));
    chapters_->setToolTip(QStringLiteral("Cliquer pour sélectionner une rubrique"));
    // The placeholder is what the combo shows while its index is -1, which the end of the
    // constructor sets.
    chapters_->setPlaceholderText(QStringLiteral("Choisir une rubrique ci-dessous"));
    chapters_->setMinimumContentsLength(28);
    chapterLabel->setBuddy(chapters_);
    chapters_->setAccessibleName(QStringLiteral("Rubrique"));

    auto* paragraphLabel = new QLabel(QStringLiteral("&Paragraphe"), this);
    paragraphs_ = new QComboBox(this);
    paragraphs_->setObjectName(QStringLiteral("ComboBox2"));
    paragraphs_->setToolTip(QStringLiteral("Sélectionner d'abord une rubrique dans la liste de gauche"));
    paragraphs_->setMinimumContentsLength(28);
    paragraphLabel->setBuddy(paragraphs_);
    paragraphs_->setAccessibleName(QStringLiteral("Paragraphe"));

    name_ = PlainLabel(this, "Label1");
    QFont bold = name_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    name_->setFont(bold);
    subtitle_ = PlainLabel(this, "Label2");
    // The labels keep their height when a text appears, so nothing moves.
    name_->setMinimumHeight(name_->fontMetrics().height() + 4);
    subtitle_->setMinimumHeight(subtitle_->fontMetrics().height() + 4);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setAccessibleName(QStringLiteral("Texte du paragraphe"));
    memo_->setFont(QFont(QStringLiteral("Arial"), 10));

    auto* printPage = NamedButton(this, "Button1", "Imprimer la page");
    printPage->setToolTip(Hint("Pour imprimer le glossaire complet\rutiliser Le memu Fichier/Ouvrir "
                               "'Glossair.dta'\rpuis faire Imprimer"));
    auto* close = NamedButton(this, "Button2", "Fermer");
    auto* showAll = NamedButton(this, "Button3", "Afficher tout");
    auto* printAll = NamedButton(this, "Button4", "Imprimer tout");

    auto* choices = new QHBoxLayout;
    choices->addWidget(chapterLabel);
    choices->addWidget(chapters_, 1);
    choices->addSpacing(12);
    choices->addWidget(paragraphLabel);
    choices->addWidget(paragraphs_, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {printPage, showAll, printAll}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(name_);
    layout->addWidget(subtitle_);
    layout->addWidget(memo_, 1);
    layout->addLayout(buttons);
    resize(780, 560);

    // activated fires only on a user's choice, so the setCurrentIndex calls below and in
    // ComboBox1Change do not call these handlers again.
    connect(chapters_, &QComboBox::activated, this, &TFGlos2::ComboBox1Change);
    connect(paragraphs_, &QComboBox::activated, this, &TFGlos2::ComboBox2Change);
    connect(printPage, &QPushButton::clicked, this, &TFGlos2::Button1Click);
    connect(close, &QPushButton::clicked, this, &TFGlos2::Button2Click);
    connect(showAll, &QPushButton::clicked, this, &TFGlos2::Button3Click);
    connect(printAll, &QPushButton::clicked, this, &TFGlos2::Button4Click);

    // A missing file leaves the chapter combo empty.
    if (const auto file = FindFileNoCase(context_.programFolder, kGlossaryFile)) {
        if (auto lines = ReadTextLines(*file)) fileLines_ = std::move(*lines);
    }
    // This runs even when the file was missing or unreadable: no lines give a glossary with no
    // chapters.
    glossary_ = ParseGlossary(fileLines_);
    for (const GlossaryChapter& c : glossary_.chapters) chapters_->addItem(Q(c.name));
    // No chapter is chosen at start, so the paragraph combo stays empty until the user picks one.
    chapters_->setCurrentIndex(-1);
}

void TFGlos2::ComboBox1Change() {
    const int i = chapters_->currentIndex();
    if (i < 0 || i >= static_cast<int>(glossary_.chapters.size())) return;
    // chapter_ points into glossary_, which is not changed after the constructor, so the pointer
    // stays valid for the window's life.
    chapter_ = &glossary_.chapters[static_cast<std::size_t>(i)];
    paragraphs_->clear();
    name_->clear();
    subtitle_->clear();
    memo_->clear();
    for (const GlossaryParagraph& p : chapter_->paragraphs) paragraphs_->addItem(Q(p.name));
    // A chapter without paragraphs leaves the combo, the labels and the area empty.
    if (!chapter_->paragraphs.empty()) {
        paragraphs_->setCurrentIndex(0);
        ShowParagraph(chapter_->paragraphs.front());
    }
}

void TFGlos2::ComboBox2Change() {
    const int i = paragraphs_->currentIndex();
    // Before any chapter is chosen, chapter_ is null and nothing happens.
    if (!chapter_ || i < 0 || i >= static_cast<int>(chapter_->paragraphs.size())) return;
    ShowParagraph(chapter_->paragraphs[static_cast<std::size_t>(i)]);
}

void TFGlos2::ShowParagraph(const GlossaryParagraph& p) {
    memo_->setFont(QFont(QStringLiteral("Arial"), 10));
    // The list starts with an empty string, so the area opens with a blank line above the body;
    // GlossaryPrintLines skips that line when printing.
    QStringList lines{QString()};
    for (const std::string& line : p.body) lines << Q(line);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
    name_->setText(Q(p.name));
    subtitle_->setText(Q(p.subtitle));
}

void TFGlos2::Button1Click() {
    // Only an empty area is refused. The printed heading is whatever name_ shows at that moment.
    if (memo_->toPlainText().isEmpty()) {
        ShowMessage(this, MessageKind::Warning, QStringLiteral("Le memo est vide\rRien à imprimer !"));
        return;
    }
    std::vector<std::string> area;
    // Split at "\n", so the first element is the blank line ShowParagraph added.
    for (const QString& line : memo_->toPlainText().split(QLatin1Char('\n'))) area.push_back(line.toStdString());
    QStringList out;
    for (const std::string& line : GlossaryPrintLines(name_->text().toStdString(), area)) out << Q(line);
    PrintTextLines(this, out, DocumentPrintSize(context_), true);
}

void TFGlos2::Button2Click() { close(); }

void TFGlos2::Button3Click() {
    memo_->setFont(QFont(QStringLiteral("Arial"), 10));
    QStringList lines;
    // Shows the file's lines as read, comment and marker lines included. The name and subtitle
    // labels keep the last paragraph shown.
    for (const std::string& line : fileLines_) lines << Q(line);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFGlos2::Button4Click() {
    ShowMessage(this, MessageKind::Information,
                QStringLiteral("Pour imprimer le glossaire complet :\rUtiliser le Menu : Fichier/Ouvrir "
                               "'Glossair.rtf'\r\rPuis faire Imprimer !\r"));
}

}  // namespace almavor
