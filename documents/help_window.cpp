/*
 * Builds the texts window TFHelp and keeps its text area in step with the file shown. The
 * constructor picks the caption and label from the topic and fills the entries from rubric.dta or
 * a fixed list. ShowEntry loads an entry's file with the two-blank margin, makes it editable and
 * remembers its path in shownFile_. SaveIfModified writes the edited area back before another
 * entry is shown or the window closes. It asks first when the file is the shipped text, and it
 * keeps the file's line ends. Printing prints the area as it stands.
 */
#include "help_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dialogs.h"
#include "text_file.h"
#include "widgets.h"

namespace almavor {

namespace fs = std::filesystem;

namespace {

struct TopicTexts {
    const char* topic;
    const char* caption;
    const char* label;
};

constexpr TopicTexts kTopics[] = {
    {"aide", "Autres règles du calendrier", "Chercher une rubrique"},
    {"aide2", "Explications sur les bases de données", "Chercher une rubrique"},
    {"ouvrages", "Ouvrages de l'auteur", "Choisir un ouvrage"},
    {"lisezmoi", "Lisez moi", "Document"},
};

}  // namespace

TFHelp::TFHelp(const QString& topic, const DocumentContext& context, QWidget* parent)
    : QWidget(parent), context_(context), topic_(topic) {
    setObjectName(QStringLiteral("FHelp"));
    // An unknown topic keeps the first entry's caption and label, and falls through to the rubric
    // index below.
    const TopicTexts* texts = &kTopics[0];
    for (const TopicTexts& t : kTopics)
        if (topic == QLatin1String(t.topic)) texts = &t;
    setWindowTitle(QString::fromUtf8(texts->caption));

    label_ = new QLabel(QString::fromUtf8(texts->label), this);
    label_->setObjectName(QStringLiteral("Label1"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("ComboBox1"));
    combo_->setMinimumContentsLength(30);
    label_->setBuddy(combo_);
    combo_->setAccessibleName(label_->text());

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setAccessibleName(QStringLiteral("Texte de la rubrique"));
    memo_->setFont(TableFont(10));

    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("Button1"));
    auto* print = new QPushButton(QStringLiteral("Imprimer la rubrique"), this);
    print->setObjectName(QStringLiteral("Button2"));

    auto* top = new QHBoxLayout;
    top->addWidget(label_);
    top->addWidget(combo_, 1);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memo_, 1);
    layout->addLayout(buttons);
    resize(820, 600);

    connect(combo_, &QComboBox::activated, this, &TFHelp::ComboBox1Change);
    connect(close, &QPushButton::clicked, this, &TFHelp::Button1Click);
    connect(print, &QPushButton::clicked, this, &TFHelp::Button2Click);

    // -1 leaves the combo on no entry. "ouvrages" opens on its second publication and "lisezmoi"
    // on its only document.
    int chosen = -1;
    if (topic == QLatin1String("aide2")) {
        entries_ = {{"Généralités", kDatabaseHelpFile}};
    } else if (topic == QLatin1String("ouvrages")) {
        entries_ = PublicationEntries();
        chosen = 1;
    } else if (topic == QLatin1String("lisezmoi")) {
        entries_ = {{"lisez moi", kReadMeFile}};
        chosen = 0;
    } else if (const auto index = FindFileNoCase(context_.programFolder, kRubricFile)) {
        // A missing index leaves the combo empty.
        if (const auto lines = ReadTextLines(*index)) entries_ = ParseRubricIndex(*lines);
    }
    for (const HelpEntry& e : entries_) combo_->addItem(Q(e.name));
    combo_->setCurrentIndex(chosen);
    // ShowEntry is called directly, since setCurrentIndex does not emit activated.
    if (chosen >= 0) ShowEntry(chosen);
}

void TFHelp::ComboBox1Change() {
    const int i = combo_->currentIndex();
    // Choosing the entry already shown does nothing, so its edits are neither saved nor lost.
    if (i == shown_) return;
    // The changes of the text shown are kept before another replaces it.
    if (!SaveIfModified()) {
        // A failed save puts the combo back on the entry still shown, with its edits kept in the
        // area.
        combo_->setCurrentIndex(shown_);
        return;
    }
    ShowEntry(i);
}

void TFHelp::ShowEntry(int index) {
    shown_ = index;
    // Cleared first, so an entry whose file is missing or unreadable leaves nothing for
    // SaveIfModified to write.
    shownFile_.clear();
    memo_->clear();
    // The area stays read-only until a file is loaded, so the message shown for a missing file
    // cannot be edited.
    memo_->setReadOnly(true);
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    const HelpEntry& entry = entries_[static_cast<std::size_t>(index)];
    const auto file = FindFileNoCase(context_.programFolder, entry.file);
    const auto lines = file ? ReadTextLines(*file) : std::nullopt;
    if (!lines) {
        // The publications are the user's to install; other texts stay empty.
        if (topic_ == QLatin1String("ouvrages"))
            memo_->setPlainText(QStringLiteral("Document non installé : ") + Q(entry.file));
        memo_->document()->setModified(false);
        return;
    }
    shownFile_ = *file;
    memo_->setPlainText(Q(HelpAreaText(*lines)));
    memo_->setReadOnly(false);
    // Loading counts as unmodified, so only the user's own edits trigger a save.
    memo_->document()->setModified(false);
    memo_->moveCursor(QTextCursor::Start);
    memo_->verticalScrollBar()->setValue(0);
}

bool TFHelp::SaveIfModified() {
    // There is nothing to do when no file is shown or the area was not edited.
    if (shownFile_.empty() || !memo_->document()->isModified()) return true;
    if (IsShippedText(shownFile_, context_.shippedFolder)) {
        const MessageAnswer answer = ShowMessage(
            this, MessageKind::Confirmation,
            QStringLiteral("Le texte « ") + Q(shownFile_.filename().string()) +
                QStringLiteral(" » est celui livré avec le programme.\rVoulez-vous le remplacer par vos modifications ?"),
            MessageButtons::YesNo);
        // Refusing drops the modified mark and reports success. The edits are not written, and the
        // area keeps them until another entry replaces them.
        if (answer != MessageAnswer::Yes) {
            memo_->document()->setModified(false);
            return true;
        }
    }
    // The file's line-end style is read before writing, so a CR LF file stays CR LF and an LF file
    // stays LF.
    const bool crlf = UsesCrLf(shownFile_);
    // HelpFileLines strips the two display blanks, so an unedited line is written back exactly as
    // it was read.
    if (!WriteTextLines(shownFile_, HelpFileLines(memo_->toPlainText().toStdString()), crlf)) {
        ShowMessage(this, MessageKind::Error,
                    QStringLiteral("Impossible d'enregistrer le fichier ") + Q(shownFile_.string()));
        // Returning false stops the caller from moving on: the combo stays on this entry and the
        // window stays open.
        return false;
    }
    memo_->document()->setModified(false);
    return true;
}

void TFHelp::closeEvent(QCloseEvent* event) {
    // A text that could not be written keeps the window open, so that nothing is lost.
    if (SaveIfModified())
        event->accept();
    else
        event->ignore();
}

void TFHelp::Button1Click() { close(); }

void TFHelp::Button2Click() {
    QStringList out;
    // With no entry chosen, the area is replaced by a hint instead of being printed. It is marked
    // unmodified so the hint is never saved.
    if (shown_ < 0) {
        QStringList lines;
        for (const std::string& line : HelpNoEntryLines()) lines << Q(line);
        memo_->setPlainText(lines.join(QLatin1Char('\n')));
        memo_->document()->setModified(false);
        return;
    }
    std::vector<std::string> area;
    for (const QString& line : memo_->toPlainText().split(QLatin1Char('\n'))) area.push_back(line.toStdString());
    // Area lines already start with two blanks, so each one prints after six blanks, below four
    // blank lines.
    for (const std::string& line : HelpPrintLines(area)) out << Q(line);
    PrintTextLines(this, out, DocumentPrintSize(context_), true);
}

}  // namespace almavor
