// TFEvent: the events of Anni_Ev.DBF with their next Hebrew anniversaries.
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs.h"
#include "family_windows.h"
#include "hebrew_calendar.h"
#include "text_file.h"
#include "widgets.h"
#include <QRegularExpression>
#include <algorithm>

namespace almavor {

namespace {

// Pads to at least two digits: 3 gives "03", while 123 stays "123".
QString TwoDigits(int v) { return QString::number(v).rightJustified(2, '0'); }

// "dd/mm/yyyy", as the civil date box shows it.
QString SlashDate(const CivilDate& c) {
    return TwoDigits(c.day) + "/" + TwoDigits(c.month) + "/" + QString::number(c.year).rightJustified(4, '0');
}

// "dd/mm/yyyy" read at its separators; false when a part is missing.
bool ReadSlashDate(const QString& text, int& day, int& month, int& year) {
    // Any part that is empty or not a number makes the result false; the values are not
    // range-checked here. Example: "03/01/1951" gives 3, 1, 1951.
    const QStringList parts = text.split('/');
    if (parts.size() != 3) return false;
    bool a = false, b = false, c = false;
    day = parts[0].trimmed().toInt(&a), month = parts[1].trimmed().toInt(&b), year = parts[2].trimmed().toInt(&c);
    return a && b && c;
}

bool Filled(const QLineEdit* e) {
    QString t = e->text();
    // A masked box that shows only its separators and blanks counts as empty.
    t.remove('/').remove(' ');
    return !t.isEmpty();
}

}  // namespace

TFEvent::TFEvent(const FamilyWindowContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("TFEvent");
    setWindowTitle(QStringLiteral("Evénements"));
    auto* v = new QVBoxLayout(this);
    todayLabel_ = new QLabel;
    todayLabel_->setObjectName("LabelAujourdhui");
    v->addWidget(todayLabel_);

    auto* form = new QFormLayout;
    v->addLayout(form);
    // Each line edit gets a label set as its buddy, and both are added to the form as one row.
    const auto edit = [&](const char* name, const QString& label) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        auto* l = new QLabel(label);
        l->setBuddy(e);
        form->addRow(l, e);
        return e;
    };
    title_ = edit("EditTitre", QStringLiteral("Titre"));
    title_->setMaxLength(50);
    civil_ = edit("EditDateC", QStringLiteral("Date civile"));
    // Two digits for the day, two for the month and four for the year, with '_' as the blank
    // character.
    civil_->setInputMask("99/99/9999;_");
    // The notes use '\r' as a line break; it is turned into '\n' so the tooltip shows separate
    // lines.
    const QString notes = Q(EventDateNotes()).replace('\r', '\n');
    civil_->setToolTip(QStringLiteral("HDate naissance civile    (03/01/1951)\n             Format  (jj/mm/aaaa)\n") +
                       notes);
    hebrew_ = edit("EditDateH", QStringLiteral("Date hébraïque"));
    hebrew_->setInputMask("99/99/9999;_");
    hebrew_->setToolTip(
        QStringLiteral("HDate naissance hébraïque (25/04/5700)\n             Format  (jj/mm/aaaa)\n") + notes);
    // textEdited fires only on user typing, not on setText. CalculClick can therefore fill the
    // Hebrew box without clearing the civil one.
    connect(hebrew_, &QLineEdit::textEdited, this, &TFEvent::EditDateHChange);
    civilWords_ = edit("EditCivilLettres", QStringLiteral("Date civile en lettres"));
    civilWords_->setReadOnly(true);
    hebrewWords_ = edit("EditHebreuLettres", QStringLiteral("Date hébraïque en lettres"));
    hebrewWords_->setReadOnly(true);
    comment_ = new QPlainTextEdit;
    comment_->setObjectName("MemoComment");
    comment_->setMaximumHeight(90);
    auto* commentLabel = new QLabel(QStringLiteral("Commentaires"));
    commentLabel->setBuddy(comment_);
    form->addRow(commentLabel, comment_);

    auto* options = new QHBoxLayout;
    severalYears_ = new QCheckBox(QStringLiteral("Plusieurs années"));
    severalYears_->setObjectName("CheckPlusieurs");
    yearCount_ = NamedSpinBox(this, "SpinNbAnnees", 1, kMaxAnniversaries);
    yearCount_->setValue(1);
    increment_ = NamedSpinBox(this, "SpinIncrement", 1, 100);
    increment_->setValue(1);
    auto* countLabel = new QLabel(QStringLiteral("Nb d'années"));
    countLabel->setBuddy(yearCount_);
    auto* incrementLabel = new QLabel(QStringLiteral("Incrément"));
    incrementLabel->setBuddy(increment_);
    options->addWidget(severalYears_);
    options->addWidget(countLabel);
    options->addWidget(yearCount_);
    options->addWidget(incrementLabel);
    options->addWidget(increment_);
    options->addStretch();
    v->addLayout(options);

    auto* annLabel = new QLabel(QStringLiteral("Prochains anniversaires"));
    anniversaries_ = new QPlainTextEdit;
    anniversaries_->setObjectName("MemoAnniversaires");
    anniversaries_->setReadOnly(true);
    anniversaries_->setFont(TableFont(9));
    annLabel->setBuddy(anniversaries_);
    v->addWidget(annLabel);
    v->addWidget(anniversaries_, 1);

    auto* nav = new QHBoxLayout;
    // The callbacks are first, previous, next and last. Deplacer clamps its argument, so previous
    // on the first row or next on the last stays where it is.
    AddRecordNavigator(nav, this,
                       {[this] { Deplacer(0); }, [this] { Deplacer(row_ - 1); }, [this] { Deplacer(row_ + 1); },
                        [this] { Deplacer(static_cast<int>(reg_.records.size()) - 1); }});
    AddNavigatorButton(nav, this, "NavInserer", QStringLiteral("+"), [this] { InsererClick(); });
    AddNavigatorButton(nav, this, "NavSupprimer", QStringLiteral("-"), [this] { SupprimerClick(); });
    AddNavigatorButton(nav, this, "NavPoster", QStringLiteral("✓"), [this] { PosterClick(); });
    rowLabel_ = new QLabel;
    rowLabel_->setObjectName("LabelPosition");
    rowLabel_->setMinimumWidth(90);
    nav->addWidget(rowLabel_);
    nav->addStretch();
    v->addLayout(nav);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text, auto handler) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    button("BtnCalcul", QStringLiteral("Calcul"), [this] { CalculClick(); });
    button("BtnEnregistrer", QStringLiteral("Enregistrer"), [this] { EnregistrerClick(); });
    button("BtnImprimer", QStringLiteral("Imprimer"), [this] { ImprimerClick(); });
    button("BtnImpressionDirecte", QStringLiteral("Impression directe"), [this] { ImpressionDirecteClick(); })
        ->setToolTip(QStringLiteral("Imprime avec l'en-tête du fichier fonddeb.txt et le pied du fichier fondfin.txt"));
    button("BtnFermer", QStringLiteral("Fermer"), [this] { close(); });
    v->addLayout(buttons);

    const CivilDate today = ContextToday(context_);
    todayLabel_->setText(QStringLiteral("Aujourd'hui : ") + TwoDigits(today.day) + "/" + TwoDigits(today.month) + "/" +
                         QString::number(today.year));
    // A failed open is reported, but the window still opens with no records, and Deplacer(0) then
    // shows an empty form.
    if (!OpenRegisterForWindow(this, reg_, context_.programFolder, FamilyRecordKind::Anniversaire, StoreKind::DBase))
        ShowMessage(this, MessageKind::Error, QStringLiteral("L'ensemble de données n'a pas pu être ouvert"));
    Deplacer(0);
    resize(820, 680);
}

void TFEvent::Deplacer(int row) {
    const int count = static_cast<int>(reg_.records.size());
    // An empty register gives row -1; otherwise the row is clamped, so with 5 records, 7 becomes 4
    // and -1 becomes 0.
    if (count == 0) row = -1;
    else row = std::clamp(row, 0, count - 1);
    row_ = row;
    ShowRow();
}

void TFEvent::ShowRow() {
    const int count = static_cast<int>(reg_.records.size());
    // Shows a one-based position, so an empty register reads "0 / 0".
    rowLabel_->setText(QString::number(row_ + 1) + " / " + QString::number(count));
    if (row_ < 0) {
        title_->clear(), civil_->clear(), hebrew_->clear(), comment_->clear();
        civilWords_->clear(), hebrewWords_->clear(), anniversaries_->clear();
        return;
    }
    const FamilyRecord& r = reg_.records[row_];
    title_->setText(Q(r.description));
    // A month of 0 is taken to mean no civil date.
    civil_->setText(r.eventDate.month > 0 ? SlashDate(r.eventDate) : QString());
    hebrew_->setText(Q(r.eventHebrew));
    comment_->setPlainText(Q(r.notes));
    // Recomputes the words and anniversaries for the shown row. As a side effect, moving to any
    // row that has a date sets pending_.
    CalculClick();
}

void TFEvent::EditDateHChange() {
    // Clearing the civil box makes the next CalculClick take the Hebrew branch, since a filled
    // civil date is always tried first.
    civil_->clear();
    civilWords_->clear();
    hebrewWords_->clear();
}

void TFEvent::CalculClick() {
    const CivilDate today = ContextToday(context_);
    HebrewDate event;
    if (Filled(civil_)) {
        CivilDate c;
        if (!ReadSlashDate(civil_->text(), c.day, c.month, c.year)) return;
        // The check may adjust the date; its message is shown for information, and the adjusted
        // date is written back into the box.
        const CivilDateCheck checked = CheckEventCivilDate(c);
        if (!checked.message.empty()) ShowMessage(this, MessageKind::Information, Q(checked.message));
        c = checked.date;
        civil_->setText(SlashDate(c));
        const std::string gap = CheckEventCivilGap(c);
        // A gap error stops the calculation before any other box or the anniversary list changes.
        if (!gap.empty()) {
            ShowMessage(this, MessageKind::Error, Q(gap));
            civil_->setFocus();
            return;
        }
        const EventDate e = HebrewDateOfEvent(c, false);
        event = e.hebrew;
        hebrew_->setText(TwoDigits(event.day) + "/" + TwoDigits(event.month) + "/" + QString::number(event.year));
        civilWords_->setText(Q(CivilWords(e.civil, e.civilWeekday)));
        hebrewWords_->setText(Q(HebrewWords(e.hebrew, e.hebrewWeekday)));
    } else if (Filled(hebrew_)) {
        if (!ReadSlashDate(hebrew_->text(), event.day, event.month, event.year)) return;
        const std::string problem = CheckEventHebrewDate(event);
        if (!problem.empty()) {
            ShowMessage(this, MessageKind::Error, Q(problem));
            hebrew_->setFocus();
            return;
        }
        // The civil date is derived from the Hebrew one and then run through HebrewDateOfEvent,
        // which gives the weekdays the word forms need. The Hebrew box is not rewritten here.
        const CivilDate c = CivilOfHebrew(event);
        const EventDate e = HebrewDateOfEvent(c, false);
        civil_->setText(SlashDate(c));
        civilWords_->setText(Q(CivilWords(e.civil, e.civilWeekday)));
        hebrewWords_->setText(Q(HebrewWords(e.hebrew, e.hebrewWeekday)));
    } else {
        return;
    }
    // Without the checkbox a single anniversary is listed, though the increment is still passed
    // on.
    const int count = severalYears_->isChecked() ? yearCount_->value() : 1;
    QStringList lines;
    for (const DatedLine& l : EventAnniversaryLines(event, today, count, increment_->value())) lines << Q(l.text);
    anniversaries_->setPlainText(lines.join('\n'));
    // Set only when a list has been computed. Saving, printing or confirming the close clears it.
    pending_ = true;
}

QStringList TFEvent::OutputLines() const {
    QStringList lines;
    lines << civilWords_->text() + "(" + hebrewWords_->text() + ")" << title_->text() << QString();
    lines << comment_->toPlainText().split('\n') << QString() << QStringLiteral("Les prochains anniversaires");
    lines << anniversaries_->toPlainText().split('\n');
    return lines;
}

void TFEvent::EnregistrerClick() {
    QString name = title_->text().trimmed();
    // Two passes: first spaces and path separators, then anything other than a letter, a digit,
    // '_', apostrophe or hyphen. The result is cut to 8 characters, so "Bar Mitsva Léon" becomes
    // "Bar_Mits.txt".
    name.replace(QRegularExpression(QStringLiteral("[ *,./\\\\]")), QStringLiteral("_"));
    name.replace(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}_'-]")), QStringLiteral("_"));
    name = name.left(8);
    name = name.isEmpty() ? QStringLiteral("EVENT.txt") : name + ".txt";
    const QString dir = Q((context_.programFolder / "events").string());
    // Creates the events folder when it does not exist, so the dialog can open there.
    QDir().mkpath(dir);
    const QString path = AskSaveFileName(this, QStringLiteral("Enregistrer"), dir, name);
    if (path.isEmpty()) return;
    QFile f(path);
    // Writes UTF-8 lines joined by '\n' with a final newline. pending_ is cleared only when both
    // the open and the write succeed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write((OutputLines().join('\n') + '\n').toUtf8()) < 0) {
        ShowMessage(this, MessageKind::Error, QStringLiteral("Le fichier n'a pas pu être écrit : ") + path);
        return;
    }
    pending_ = false;
}

void TFEvent::ImprimerClick() {
    // Four single-space lines form a top margin. Every following line is indented by eight spaces,
    // and the date line has two spaces before its parenthesis.
    QStringList lines{" ", " ", " ", " "};
    lines << "        " + civilWords_->text() + "  (" + hebrewWords_->text() + ")";
    const QStringList out = OutputLines();
    for (int i = 1; i < out.size(); ++i) lines << "        " + out[i];
    // pending_ is cleared only when printing reports success.
    if (PrintTextLines(this, lines, context_.printSize)) pending_ = false;
}

void TFEvent::ImpressionDirecteClick() {
    QStringList text;
    text << QStringLiteral("Evénement      : ") + title_->text() << QStringLiteral("Date civile    : ") + civilWords_->text()
         << QStringLiteral("Date hébraïque : ") + hebrewWords_->text() << QString() << QStringLiteral("Commentaires");
    text << comment_->toPlainText().split('\n') << QString() << QStringLiteral("PPPPPProchains anniversaires");
    text << anniversaries_->toPlainText().split('\n');
    QStringList lines;
    const auto addFile = [&](const char* name) {
        // A header or footer file that cannot be read simply adds no lines.
        if (const auto read = ReadTextLines(context_.programFolder / name))
            for (const std::string& l : *read) lines << Q(l);
    };
    addFile("fonddeb.txt");
    for (const QString& l : text) lines << "        " + l;
    addFile("fondfin.txt");
    if (PrintTextLines(this, lines, context_.printSize)) pending_ = false;
}

void TFEvent::InsererClick() {
    // Row -1 marks a new record, which PosterClick then adds instead of saving over an existing
    // one.
    row_ = -1;
    title_->clear(), civil_->clear(), hebrew_->clear(), comment_->clear();
    civilWords_->clear(), hebrewWords_->clear(), anniversaries_->clear();
    rowLabel_->setText(QStringLiteral("nouveau / ") + QString::number(reg_.records.size()));
}

void TFEvent::PosterClick() {
    // Recomputes first, so the stored Hebrew date follows whichever date box was filled.
    CalculClick();
    // Starts from a copy of the existing record, so its fields that are not edited here are kept.
    FamilyRecord r = row_ >= 0 ? reg_.records[row_] : FamilyRecord{};
    r.description = title_->text().toStdString();
    CivilDate c;
    // An unreadable civil box keeps the record's previous event date.
    if (ReadSlashDate(civil_->text(), c.day, c.month, c.year)) r.eventDate = c;
    r.eventHebrew = hebrew_->text().toStdString();
    r.notes = comment_->toPlainText().toStdString();
    const bool ok = row_ >= 0 ? SaveRecord(reg_, r) : AddRecord(reg_, r);
    if (!ok) {
        ReportRegisterRefusal(this, reg_,
                              QStringLiteral("L'événement n'a pas été enregistré : l'écriture de la table a échoué."));
        // A refused write redisplays the current row and drops the edits. For a new record, row -1
        // is clamped to the first row whenever records exist.
        return Deplacer(row_);
    }
    ShowRegisterNotices(this, reg_);
    // changedNumber is one-based, hence the minus one to get the index of the saved or added
    // record.
    row_ = reg_.changedNumber - 1;
    ShowRow();
}

void TFEvent::SupprimerClick() {
    if (row_ < 0) return;
    const FamilyRecord& r = reg_.records[row_];
    if (ShowMessage(this, MessageKind::Confirmation, QStringLiteral("Supprimer l'événement ") + Q(r.description) + " ?",
                    MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // The record is deleted by its number, not its index. Deplacer(row_) then clamps, so removing
    // the last row shows the new last one.
    if (!DeleteRecord(reg_, r.number)) {
        ReportRegisterRefusal(this, reg_,
                              QStringLiteral("L'événement n'a pas été supprimé : l'écriture de la table a échoué."));
        return Deplacer(row_);
    }
    ShowRegisterNotices(this, reg_);
    Deplacer(row_);
}

void TFEvent::closeEvent(QCloseEvent* event) {
    if (pending_) {
        const MessageAnswer a = ShowMessage(this, MessageKind::Confirmation,
                                            QStringLiteral("Le résultat est en attente\rFaut-il le sauver dans un fichier ?"),
                                            MessageButtons::YesNoCancel);
        // Cancel keeps the window open, Yes prints the result before closing, and No closes
        // without output.
        if (a == MessageAnswer::Cancel) return event->ignore();
        if (a == MessageAnswer::Yes) ImprimerClick();
    }
    pending_ = false;
    event->accept();
}

}  // namespace almavor
