// TFYEARTYP: the type and the cycles of one Hebrew year.
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "almanac.h"
#include "config_file.h"
#include "dialogs.h"
#include "text_file.h"
#include "widgets.h"
#include "year_windows.h"

namespace almavor {
namespace {

// A label showing Latin-keyed Hebrew as Hebrew, right to left.
QLabel* HebrewLabel(QWidget* parent, const char* name, int pointSize) {
    // Bold and centred at the given size; right-to-left direction makes the Hebrew text set later
    // read properly.
    QLabel* l = PlainLabel(parent, name);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    l->setFont(f);
    l->setLayoutDirection(Qt::RightToLeft);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

std::optional<std::vector<std::string>> LoadGlossaryEntry(QWidget* parent, const std::filesystem::path& folder,
                                                          std::string_view key) {
    // The file name is matched without regard to case; a missing or unreadable file gives a
    // warning and nullopt.
    const auto path = FindFileNoCase(folder, "glossair.dta");
    const auto lines = path ? ReadTextLines(*path) : std::nullopt;
    if (!lines) {
        ShowMessage(parent, MessageKind::Warning, Q(kGlossaryMissingMessage));
        return std::nullopt;
    }
    auto entry = GlossaryEntryLines(*lines, key);
    // A missing key also warns, and the nullopt from GlossaryEntryLines is returned unchanged.
    if (!entry) ShowMessage(parent, MessageKind::Warning, Q(GlossaryKeyMissingMessage(key)));
    return entry;
}

TFYEARTYP::TFYEARTYP(const YearWindowContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("TFYEARTYP"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Q(kYearTypeCaption));

    // The civil range is the Hebrew range converted, so both spins cover the same span.
    spin1_ = NamedSpinBox(this, "SpinEdit1", kYearTypeFirstYear, kYearTypeLastYear);
    spin2_ = NamedSpinBox(this, "SpinEdit2", CivilYearOfHebrew(kYearTypeFirstYear),
                          CivilYearOfHebrew(kYearTypeLastYear));
    auto* hebrewLabel = new QLabel(QStringLiteral("Année hébraïque"), this);
    hebrewLabel->setBuddy(spin1_);
    auto* civilLabel = new QLabel(QStringLiteral("Année civile"), this);
    civilLabel->setBuddy(spin2_);

    auto* calc = NamedButton(this, "Button1", QStringLiteral("Calculer"));
    // Calculer is the default button, so Enter recomputes.
    calc->setDefault(true);
    auto* today = NamedButton(this, "Button2", QStringLiteral("Aujourd'hui"));
    auto* save = NamedButton(this, "Button3", QStringLiteral("Enregistrer"));
    auto* print = NamedButton(this, "Button4", QStringLiteral("Imprimer"));
    auto* glossary = NamedButton(this, "Button5", QStringLiteral("Glossaire"));
    auto* close = NamedButton(this, "Button6", QStringLiteral("Fermer"));

    label2_ = HebrewLabel(this, "Label2", 26);
    label3_ = HebrewLabel(this, "Label3", 18);
    label4_ = PlainLabel(this, "Label4");
    label5_ = PlainLabel(this, "Label5");
    label2_->setMinimumHeight(48);
    label4_->setMinimumWidth(300);
    label5_->setMinimumWidth(420);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setAccessibleName(QStringLiteral("Caractéristiques de l'année"));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFont(TableFont(10));

    auto* years = new QGridLayout;
    years->addWidget(hebrewLabel, 0, 0);
    years->addWidget(spin1_, 1, 0);
    years->addWidget(civilLabel, 0, 1);
    years->addWidget(spin2_, 1, 1);
    years->addWidget(today, 1, 2);
    // Column 3 stretches to push the large Hebrew label to the right edge, where it spans both
    // rows.
    years->setColumnStretch(3, 1);
    years->addWidget(label2_, 0, 4, 2, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(label3_);
    labels->addWidget(label4_, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {calc, save, print, glossary}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(years);
    layout->addLayout(labels);
    layout->addWidget(memo_, 1);
    layout->addWidget(label5_);
    layout->addLayout(buttons);
    resize(720, 560);

    connect(calc, &QPushButton::clicked, this, &TFYEARTYP::Button1Click);
    connect(today, &QPushButton::clicked, this, &TFYEARTYP::Button2Click);
    connect(save, &QPushButton::clicked, this, &TFYEARTYP::Button3Click);
    connect(print, &QPushButton::clicked, this, &TFYEARTYP::Button4Click);
    connect(glossary, &QPushButton::clicked, this, &TFYEARTYP::Button5Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The two spins drive each other; updating_ stops the echo of a programmatic setValue.
    connect(spin1_, &QSpinBox::valueChanged, this, &TFYEARTYP::SpinEdit1Change);
    connect(spin2_, &QSpinBox::valueChanged, this, &TFYEARTYP::SpinEdit2Change);

    // Opens on the almanac's year.
    int year = context_.almanacYear ? context_.almanacYear() : 0;
    // When the almanac year is absent or out of range, today's Hebrew year is used, with
    // 2025-01-01 when there is no clock; January 2025 gives 5785.
    if (year < kYearTypeFirstYear || year > kYearTypeLastYear) {
        const CivilDate d = context_.today ? context_.today() : CivilDate{2025, 1, 1};
        year = YearTypeTodayYear(d.year, d.month);
    }
    // The flag keeps SpinEdit1Change from writing the working-year file and recomputing during
    // setup; Button1Click then runs once.
    updating_ = true;
    spin1_->setValue(year);
    spin2_->setValue(CivilYearOfHebrew(year));
    updating_ = false;
    Button1Click();
}

// A Hebrew change updates the civil spin under the flag, stores the year in kHebrewYearFile and
// recomputes.
void TFYEARTYP::SpinEdit1Change(int year) {
    if (updating_) return;
    updating_ = true;
    spin2_->setValue(CivilYearOfHebrew(year));
    updating_ = false;
    WriteWorkingYear(context_.programFolder, kHebrewYearFile, year);
    Button1Click();
}

void TFYEARTYP::SpinEdit2Change(int civil) {
    if (updating_) return;
    // Stepping onto civil 0 goes to -1 when the Hebrew year is above 3761, else to 1.
    if (civil == 0) civil = spin1_->value() > 3761 ? -1 : 1;  // no civil year 0
    const std::int32_t h = HebrewYearOfCivil(civil, spin1_->value());
    // An out-of-range result is ignored, and the civil spin keeps the value typed.
    if (h < kYearTypeFirstYear || h > kYearTypeLastYear) return;
    // This runs SpinEdit1Change, which re-syncs the civil spin to the new year, saves it and
    // recomputes.
    spin1_->setValue(h);
}

void TFYEARTYP::Button1Click() {
    // With no engine state the memo and labels stay as they were.
    if (!context_.state) return;
    const std::int32_t h = spin1_->value();
    const YearTypeReport r = BuildYearTypeReport(*context_.state, h, spin2_->value());
    // The font is reset because Glossaire switches the memo to Arial 8.
    memo_->setFont(TableFont(10));
    QStringList lines;
    for (const std::string& l : r.lines) lines << Q(l);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
    label2_->setText(HebrewText(r.label2Keyed));
    label3_->setText(HebrewText(r.label3Keyed));
    label4_->setText(Q(r.label4));
    label5_->setText(Q(r.label5));
    // The year is published so the other almanac windows open on it.
    if (context_.setAlmanacYear) context_.setAlmanacYear(h);
}

void TFYEARTYP::Button2Click() {
    const CivilDate d = context_.today ? context_.today() : CivilDate{2025, 1, 1};
    // Qt emits valueChanged only on a real change, so choosing the year already shown does not
    // recompute.
    spin1_->setValue(YearTypeTodayYear(d.year, d.month));
}

void TFYEARTYP::Button3Click() {
    // The default folder CARACT_ANNEE is created first; the memo text is saved as shown, which is
    // the glossary text if Glossaire was pressed last.
    const QString folder = QString::fromStdString((context_.programFolder / "CARACT_ANNEE").string());
    QDir().mkpath(folder);
    const QString name = QStringLiteral("TYPE_%1.txt").arg(spin1_->value());
    const QString path = AskSaveFileName(this, QStringLiteral("Enregistrer"), folder, name);
    if (path.isEmpty()) return;
    std::vector<std::string> lines;
    for (const QString& l : memo_->toPlainText().split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
    if (!WriteTextLines(path.toStdString(), lines))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire le fichier ") + path);
}

void TFYEARTYP::Button4Click() {
    // Four single-space lines act as a top margin; the memo's first line is skipped and the rest
    // are indented by eight spaces.
    QStringList lines(4, QStringLiteral(" "));
    const QStringList memo = memo_->toPlainText().split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < memo.size(); ++i) lines << QStringLiteral("        ") + memo[i];
    PrintTextLines(this, lines, context_.printSize);
}

void TFYEARTYP::Button5Click() {
    // The key matches any '@' title line that contains it.
    const auto entry = LoadGlossaryEntry(this, context_.programFolder, "@Type de l'ann");
    if (!entry) return;
    QStringList lines;
    for (const std::string& l : *entry) lines << Q(l);
    // The glossary replaces the report in the memo until the next Calculer.
    memo_->setFont(QFont(QStringLiteral("Arial"), 8));
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace almavor
