/*
 * Builds one window that shows the almanac table of a chosen kind. The constructor lays out every
 * input once. ApplyInputs then shows only the inputs that the kind's AlmanacInputUse calls for and
 * fills them from the shared AlmanacInputs entry for the current Hebrew year. Each change of a
 * spin box, the combo or a check box writes into that entry and calls Compute, which passes the
 * inputs, options and a calendar context to BuildAlmanacTable and puts the returned lines into the
 * read-only text box. The updating_ flag stops programmatic setValue calls from writing back,
 * recomputing or bouncing between the paired Hebrew and civil boxes. The kept table_ is what
 * saving and printing use, and each later activation of the window computes it again.
 */
#include "almanac_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "config_file.h"
#include "dialogs.h"
#include "hebrew_calendar.h"
#include "hebrew_letters.h"
#include "text_file.h"
#include "widgets.h"

namespace almavor {
namespace {

// Button4Click looks this file up in the program folder, ignoring case.
constexpr const char* kGlossaryFileName = "glossair.dta";
using K = AlmanacTableKind;
using U = AlmanacInputUse;


// The analysis kinds whose civil boxes follow Hebrew - 3760 without the
// year-0 correction.
bool PlainCivilYears(K kind) { return kind == K::YearTypes || kind == K::CycleSeriesTable; }

// The Latin-keyed Hebrew cells of the year-type lines as Hebrew letters: each
// run of lower-case keys (with the double quote of the abbreviations) is
// turned into Hebrew, the other characters are kept.
QString WithHebrewCells(const std::string& line) {
    // U+200E, the left-to-right mark, opens the line so its base direction stays left to right
    // even when it starts with a Hebrew cell.
    QString out(QChar(0x200E));  // a left-to-right line
    std::string run;
    // Closes the current run. A run of two or more characters with at least one letter is
    // converted and wrapped in the right-to-left isolate and pop-isolate marks. A single letter,
    // or a run of quotes alone, is copied unchanged: "ab" is converted, while "a" and "\"\"" are
    // kept as they are.
    const auto flush = [&] {
        if (run.empty()) return;
        const bool letters = std::any_of(run.begin(), run.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        // Each cell is isolated right to left inside a left-to-right line,
        // so the cells keep the places the table gives them.
        if (letters && run.size() > 1)
            out += QChar(0x2067) + QString::fromStdString(LatinKeyedToHebrew(run)) + QChar(0x2069);
        else
            out += QString::fromStdString(run);
        run.clear();
    };
    // Scans byte by byte. Lower-case ASCII and the double quote grow the run, and any other byte
    // ends it and is appended through fromLatin1. ShownLine only sends pure ASCII lines here, so
    // no multi-byte character is split.
    for (char c : line) {
        if ((c >= 'a' && c <= 'z') || c == '"') {
            run += c;
        } else {
            flush();
            out += QChar::fromLatin1(c);
        }
    }
    // The last run has no following character to close it, so it is flushed here.
    flush();
    return out;
}

// Only YearTypes and Series61 lines carry Latin-keyed Hebrew cells; every other kind is converted
// from UTF-8 unchanged. Display and printing go through this, while saving writes the raw lines.
QString ShownLine(K kind, const std::string& line) {
    if (kind != K::YearTypes && kind != K::Series61) return QString::fromStdString(line);
    // Only ASCII lines carry Hebrew cells; any other line is shown as it is.
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return QString::fromStdString(line);
    return WithHebrewCells(line);
}

}  // namespace

Tdivers::Tdivers(const Context& context, AlmanacTableKind kind, QWidget* parent)
    : QWidget(parent), context_(context), kind_(kind) {
    setObjectName(QStringLiteral("divers"));
    setWindowTitle(Q(KindInfo(kind).title));
    resize(1180, 700);

    // Plain text format keeps captions that come from the kind tables from being read as rich
    // text.
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    // A widget made invisible by ApplyInputs still holds its grid cell, so the other inputs do not
    // shift.
    auto keepPlace = [](QWidget* w) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    };
    // The ranges depend on the kind. The civil start box spans Hebrew years 0 up to
    // kAlmanacLastYear shifted by 3760. Any civil year that maps outside the almanac range is
    // caught in SpinEdit2Change, not by the box.
    const AlmanacSpinLimits limits = SpinLimits(kind);
    spin1_ = NamedSpinBox(this, "SpinEdit1", limits.firstYearMin, limits.firstYearMax);
    spin2_ = NamedSpinBox(this, "SpinEdit2", -3760, kAlmanacLastYear - 3760);
    spin3_ = NamedSpinBox(this, "SpinEdit3", limits.countMin, limits.countMax);
    spin4_ = NamedSpinBox(this, "SpinEdit4", limits.incrementMin, limits.incrementMax);
    spin5_ = NamedSpinBox(this, "SpinEdit5", kAlmanacFirstYear, kAlmanacLastYear);
    spin6_ = NamedSpinBox(this, "SpinEdit6", kAlmanacFirstYear - 3760, kAlmanacLastYear - 3760);
    spin4_->setReadOnly(limits.incrementReadOnly);
    for (QSpinBox* s : {spin1_, spin2_, spin5_, spin6_}) s->setSingleStep(limits.yearStep);
    if (kind == K::YearTypes || kind == K::CycleSeriesTable) spin5_->setSingleStep(limits.yearStep);
    // The cycle series kinds step their end years one at a time, overriding the kind's year step
    // set just above.
    if (kind == K::CycleSeriesTable || kind == K::CycleSeriesList) {
        spin5_->setSingleStep(1);
        spin6_->setSingleStep(1);
    }
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("ComboBox1"));
    for (const std::string& item : MonthChoices(kind)) combo_->addItem(QString::fromStdString(item));

    const AlmanacLabels names = InputLabels(kind);
    labelYear_ = label("LabelSpinEdit1", QString::fromStdString(names.firstYear));
    labelCivil_ = label("LabelSpinEdit2", QString::fromStdString(names.firstCivil));
    labelMonth_ = label("LabelComboBox1", QString::fromStdString(names.month));
    labelCount_ = label("LabelSpinEdit3", QString::fromStdString(names.count));
    labelStep_ = label("LabelSpinEdit4", QString::fromStdString(names.increment));
    labelEnd_ = label("LabelSpinEdit5", QString::fromStdString(names.endYear));
    labelEndCivil_ = label("LabelSpinEdit6", QString::fromStdString(names.endCivil));
    labelYear_->setBuddy(spin1_);
    labelCivil_->setBuddy(spin2_);
    labelMonth_->setBuddy(combo_);
    labelCount_->setBuddy(spin3_);
    labelStep_->setBuddy(spin4_);
    labelEnd_->setBuddy(spin5_);
    labelEndCivil_->setBuddy(spin6_);

    label1_ = label("Label1", QString());
    label2_ = label("Label2", QString());
    label11_ = label("Label11", QString());
    label14_ = label("Label14", QString());
    // The red message line for a failed computation, an out-of-range civil year or a missing
    // glossary. Compute clears it first.
    label11_->setStyleSheet(QStringLiteral("color: #b00000"));
    // One text line plus 4 pixels is reserved, so an empty label keeps its height and the table
    // does not jump when a message appears.
    for (QLabel* l : {label1_, label2_, label11_, label14_}) l->setMinimumHeight(l->fontMetrics().height() + 4);
    label14_->setWordWrap(true);

    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("CheckBox1"));
    check2_ = new QCheckBox(this);
    check2_->setObjectName(QStringLiteral("CheckBox2"));
    // Check boxes 3 and 4 only feed Options, which reads them at each Compute; they are wired to
    // recompute directly.
    check3_ = new QCheckBox(QStringLiteral("Création de fichiers Web"), this);
    check3_->setObjectName(QStringLiteral("CheckBox3"));
    check4_ = new QCheckBox(QStringLiteral("'Houmra de l'équation du temps"), this);
    check4_->setObjectName(QStringLiteral("CheckBox4"));

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setAccessibleName(QStringLiteral("Table"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFont(TableFont(9));
    // Compute sets the tab distance again after each font change.
    memo_->setTabStopDistance(60);

    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setAccessibleName(QStringLiteral("Séries trouvées"));
    // Shows a percentage fed by the progress callback in Compute; it is visible only for Series61.
    gauge_->setRange(0, 100);
    gauge_->setValue(0);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* compute = button("Button1", QStringLiteral("Calculer"));
    QPushButton* today = button("SpeedButton1", QStringLiteral("Aujourd'hui"));
    QPushButton* defaults = button("SpeedButton2", QStringLiteral("Valeurs par défaut"));
    QPushButton* save = button("Button2", QStringLiteral("Enregistrer"));
    QPushButton* print = button("Button3", QStringLiteral("Imprimer"));
    QPushButton* glossary = button("Button4", QStringLiteral("Glossaire"));
    QPushButton* close = button("Button5", QStringLiteral("Fermer"));
    // Visible only for Birkat Halévana. It sets israel_ and recomputes; Calculer clears israel_
    // again.
    israelButton_ = button("Button6", QStringLiteral("Cliquez ici pour calculer la Bircat Halévana en Israël"));

    // Inputs on a fixed grid: a hidden input keeps its place, so nothing
    // moves from one kind to the other or when a message appears.
    auto* inputs = new QGridLayout;
    // Row 0 holds the captions and row 1 their controls, one column per input. Columns 7 and 8
    // take the check boxes, and column 9 stretches to keep them packed to the left.
    inputs->addWidget(labelYear_, 0, 0);
    inputs->addWidget(spin1_, 1, 0);
    inputs->addWidget(labelCivil_, 0, 1);
    inputs->addWidget(spin2_, 1, 1);
    inputs->addWidget(labelMonth_, 0, 2);
    inputs->addWidget(combo_, 1, 2);
    inputs->addWidget(labelCount_, 0, 3);
    inputs->addWidget(spin3_, 1, 3);
    inputs->addWidget(labelStep_, 0, 4);
    inputs->addWidget(spin4_, 1, 4);
    inputs->addWidget(labelEnd_, 0, 5);
    inputs->addWidget(spin5_, 1, 5);
    inputs->addWidget(labelEndCivil_, 0, 6);
    inputs->addWidget(spin6_, 1, 6);
    inputs->addWidget(check1_, 0, 7);
    inputs->addWidget(check2_, 1, 7);
    inputs->addWidget(check3_, 0, 8);
    inputs->addWidget(check4_, 1, 8);
    inputs->setColumnStretch(9, 1);
    // Every widget whose visibility ApplyInputs or the constructor toggles keeps its place when
    // hidden.
    for (QWidget* w : {static_cast<QWidget*>(labelYear_), static_cast<QWidget*>(spin1_),
                       static_cast<QWidget*>(labelCivil_), static_cast<QWidget*>(spin2_),
                       static_cast<QWidget*>(labelMonth_), static_cast<QWidget*>(combo_),
                       static_cast<QWidget*>(labelCount_), static_cast<QWidget*>(spin3_),
                       static_cast<QWidget*>(labelStep_), static_cast<QWidget*>(spin4_),
                       static_cast<QWidget*>(labelEnd_), static_cast<QWidget*>(spin5_),
                       static_cast<QWidget*>(labelEndCivil_), static_cast<QWidget*>(spin6_),
                       static_cast<QWidget*>(check1_), static_cast<QWidget*>(check2_),
                       static_cast<QWidget*>(check3_), static_cast<QWidget*>(check4_),
                       static_cast<QWidget*>(gauge_), static_cast<QWidget*>(israelButton_)})
        keepPlace(w);

    auto* top = new QHBoxLayout;
    top->addWidget(label2_, 1);
    top->addWidget(today);
    top->addWidget(defaults);
    auto* status = new QHBoxLayout;
    status->addWidget(label1_, 1);
    status->addWidget(gauge_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compute);
    buttons->addWidget(save);
    buttons->addWidget(print);
    buttons->addWidget(glossary);
    buttons->addWidget(israelButton_);
    buttons->addStretch(1);
    buttons->addWidget(close);

    // Top to bottom: today's label with its buttons, the inputs, the year label with the gauge,
    // the message, the table (the only part that grows), the note and the buttons.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(inputs);
    layout->addLayout(status);
    layout->addWidget(label11_);
    layout->addWidget(memo_, 1);
    layout->addWidget(label14_);
    layout->addLayout(buttons);

    connect(compute, &QPushButton::clicked, this, &Tdivers::Button1Click);
    connect(save, &QPushButton::clicked, this, &Tdivers::Button2Click);
    connect(print, &QPushButton::clicked, this, &Tdivers::Button3Click);
    connect(glossary, &QPushButton::clicked, this, &Tdivers::Button4Click);
    connect(israelButton_, &QPushButton::clicked, this, &Tdivers::Button6Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(today, &QPushButton::clicked, this, &Tdivers::SpeedButton1Click);
    connect(defaults, &QPushButton::clicked, this, &Tdivers::SpeedButton2Click);
    // valueChanged also fires on programmatic setValue, so each handler returns early while
    // updating_ is set.
    connect(spin1_, &QSpinBox::valueChanged, this, &Tdivers::SpinEdit1Change);
    connect(spin2_, &QSpinBox::valueChanged, this, &Tdivers::SpinEdit2Change);
    connect(spin3_, &QSpinBox::valueChanged, this, &Tdivers::SpinEdit3Change);
    connect(spin4_, &QSpinBox::valueChanged, this, &Tdivers::SpinEdit4Change);
    connect(spin5_, &QSpinBox::valueChanged, this, &Tdivers::SpinEdit5Change);
    connect(spin6_, &QSpinBox::valueChanged, this, &Tdivers::SpinEdit6Change);
    connect(combo_, &QComboBox::currentIndexChanged, this, &Tdivers::ComboBox1Change);
    connect(check1_, &QCheckBox::clicked, this, &Tdivers::CheckBox1Click);
    connect(check2_, &QCheckBox::clicked, this, &Tdivers::CheckBox2Click);
    connect(check3_, &QCheckBox::clicked, this, [this] { Compute(); });
    connect(check4_, &QCheckBox::clicked, this, [this] { Compute(); });

    // The linked pair on opening.
    if (kind == K::GuechamimTal) LinkChecks(context_.diaspora);
    // Guechamim/Tal opens with box 1 following the diaspora setting. Birkat Halévana opens with
    // box 2 checked exactly when the caption table's box2CheckedOnOpening is true.
    if (kind == K::BirkatHalevana) LinkChecks(!LinkedCheckBoxCaptions(kind, true).box2CheckedOnOpening);
    // This first computation runs with activated_ still false, so the first activation event does
    // not repeat it.
    FormActivate();
}

// Uses the caller's memory when given, else the window's own, so handlers writing through this
// reference share their values with other windows only in the first case. The entry is the one
// memory.For gives for this kind and the current Hebrew year.
AlmanacInputs& Tdivers::Inputs() {
    AlmanacInputsMemory& memory = context_.memory ? *context_.memory : ownMemory_;
    return memory.For(kind_, CurrentHebrewYear());
}

std::int32_t Tdivers::CurrentHebrewYear() const {
    // The saved working year wins when it lies within the almanac range. Otherwise the year comes
    // from today's civil date, or from a fixed fallback date when no clock is supplied, converted
    // on a local state so the program's state is untouched.
    if (const auto year = ReadWorkingYear(context_.programFolder, kHebrewYearFile);
        year && *year >= kAlmanacFirstYear && *year <= kAlmanacLastYear)
        return *year;
    const CivilDate today = context_.today ? context_.today() : CivilDate{2024, 10, 3};
    CalendarState local;
    CivilToHebrew(local, today.year, today.month, today.day);
    return local.hebrewYear;
}

// Only acts when the window becomes active. The first activation is skipped, because the
// constructor has already computed.
void Tdivers::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (activated_) FormActivate();
    activated_ = true;
}

// The Levana sky is rebuilt at each activation, so a change of the main window's place, falling
// back to Paris, or of the summer time mode takes effect. Jerusalem is passed as the Israel
// reference.
void Tdivers::FormActivate() {
    // The Birkat Halévana limits are judged at the main window's place of now.
    if (kind_ == K::BirkatHalevana)
        sky_ = ZmanimLevanaSky(context_.programFolder, context_.place ? context_.place() : kParis, kJerusalem,
                               context_.summerTimeMode);
    const CivilDate today = context_.today ? context_.today() : CivilDate{2024, 10, 3};
    CalendarState local;
    // Uses the program's calendar state when one is given, else a fresh local one.
    label2_->setText(QString::fromStdString(TodayLabel(context_.state ? *context_.state : local, today)));
    ApplyInputs();
    Compute();
}

void Tdivers::ApplyInputs() {
    const AlmanacKindInfo& info = KindInfo(kind_);
    const AlmanacInputs in = Inputs();
    const U use = info.inputs;
    // Maps the kind's input use to groups: Month and Tekufa show years, month and count; Increment
    // shows years, count and step; Count shows years and count; EndYears shows the start and end
    // years; None hides them all.
    const bool years = use != U::None;
    const bool month = use == U::Month || use == U::Tekufa;
    const bool count = use == U::Month || use == U::Tekufa || use == U::Increment || use == U::Count;
    const bool step = use == U::Increment;
    const bool end = use == U::EndYears;
    for (QWidget* w : {static_cast<QWidget*>(labelYear_), static_cast<QWidget*>(spin1_),
                       static_cast<QWidget*>(labelCivil_), static_cast<QWidget*>(spin2_)})
        w->setVisible(years);
    labelMonth_->setVisible(month);
    combo_->setVisible(month);
    labelCount_->setVisible(count);
    spin3_->setVisible(count);
    labelStep_->setVisible(step);
    spin4_->setVisible(step);
    for (QWidget* w : {static_cast<QWidget*>(labelEnd_), static_cast<QWidget*>(spin5_),
                       static_cast<QWidget*>(labelEndCivil_), static_cast<QWidget*>(spin6_)})
        w->setVisible(end);
    // The captions depend on box 2's current state, and an empty caption hides its box.
    const LinkedCaptions captions = LinkedCheckBoxCaptions(kind_, check2_->isChecked());
    check1_->setVisible(!captions.box1.empty());
    check2_->setVisible(!captions.box2.empty());
    check3_->setVisible(!info.webFolder.empty());
    check4_->setVisible(kind_ == K::BirkatHalevana);
    israelButton_->setVisible(kind_ == K::BirkatHalevana);
    gauge_->setVisible(kind_ == K::Series61);

    // Held while filling the controls, so no handler writes back or recomputes. The caller decides
    // when to compute.
    updating_ = true;
    spin1_->setValue(in.startHebrewYear);
    spin2_->setValue(in.startCivilYear);
    spin3_->setValue(in.yearCount);
    spin4_->setValue(in.increment);
    // Keeps a stored month index inside the combo's items.
    combo_->setCurrentIndex(std::clamp(in.month, 0, combo_->count() - 1));
    // The end boxes are filled only for the kinds that show them.
    if (end) {
        spin5_->setValue(in.endHebrewYear);
        spin6_->setValue(in.endCivilYear);
    }
    updating_ = false;
}

// Keeps the pair exclusive: exactly one box is checked. Its captions are chosen by whether box 2
// is checked, and the checked box is bold.
void Tdivers::LinkChecks(bool firstChecked) {
    check1_->setChecked(firstChecked);
    check2_->setChecked(!firstChecked);
    const LinkedCaptions captions = LinkedCheckBoxCaptions(kind_, !firstChecked);
    check1_->setText(Q(captions.box1));
    check2_->setText(Q(captions.box2));
    for (QCheckBox* c : {check1_, check2_}) {
        QFont f = c->font();
        f.setBold(c->isChecked());
        c->setFont(f);
    }
}

AlmanacOptions Tdivers::Options() const {
    AlmanacOptions o;
    // For Guechamim/Tal box 1 decides diaspora; other kinds follow the program setting.
    o.diaspora = kind_ == K::GuechamimTal ? check1_->isChecked() : context_.diaspora;
    o.israelLevana = israel_;
    o.sephardic = kind_ == K::BirkatHalevana && check1_->isChecked();
    // Box 2 checked turns exact times off for Birkat Halévana.
    o.exactTimes = kind_ == K::BirkatHalevana && !check2_->isChecked();
    o.webMode = !KindInfo(kind_).webFolder.empty() && check3_->isChecked();
    o.houmra = kind_ == K::BirkatHalevana && check4_->isChecked();
    o.communityFiles = context_.communityFiles;
    return o;
}

void Tdivers::Compute() {
    if (updating_) return;
    // Everything is cleared first, so a failed computation leaves only its message.
    label11_->clear();
    label14_->clear();
    memo_->clear();
    gauge_->setValue(0);
    const AlmanacKindInfo& info = KindInfo(kind_);
    AlmanacContext ctx;
    CalendarState local;
    // The local state lives only for this call, which is enough because BuildAlmanacTable runs
    // within it.
    ctx.calendar = context_.state ? context_.state : &local;
    ctx.today = context_.today ? context_.today() : CivilDate{2024, 10, 3};
    ctx.programFolder = context_.programFolder;
    ctx.sky = sky_;
    // The computation runs without returning to the event loop, so repaint forces the bar to draw
    // each percentage as it arrives.
    ctx.progress = [this](int percent) {
        gauge_->setValue(percent);
        gauge_->repaint();
    };
    const AlmanacInputs in = Inputs();
    const AlmanacOptions options = Options();
    table_ = BuildAlmanacTable(kind_, in, options, ctx);
    // On failure table_ keeps computed false, so saving and printing then do nothing.
    if (!table_.computed) {
        label11_->setText(QString::fromStdString(table_.message));
        return;
    }
    // Font sizes: 12 for the year types, 8 for the 61 series and 9 for the other kinds. This also
    // restores the table font after the glossary's Arial.
    memo_->setFont(TableFont(kind_ == K::YearTypes ? 12 : kind_ == K::Series61 ? 8 : 9));
    memo_->setTabStopDistance(60);
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(table_.lines.size()));
    for (const std::string& line : table_.lines) shown << ShownLine(kind_, line);
    // The whole text is set in one call with painting paused, then the view returns to the first
    // line.
    memo_->setUpdatesEnabled(false);
    memo_->setPlainText(shown.join(QLatin1Char('\n')));
    memo_->moveCursor(QTextCursor::Start);
    memo_->setUpdatesEnabled(true);
    label14_->setText(QString::fromStdString(table_.note));
    // The web files and the community copies are written from the same table as it is shown.
    if (options.webMode || options.communityFiles)
        WriteAlmanacOutputs(context_.programFolder, kind_, options, table_);
    // Dated kinds save their start years, which CurrentHebrewYear reads back. The next opening
    // then starts at this year.
    if (info.dated && !context_.programFolder.empty()) {
        WriteWorkingYear(context_.programFolder, kHebrewYearFile, in.startHebrewYear);
        WriteWorkingYear(context_.programFolder, kCivilYearFile, in.startCivilYear);
        label1_->setText(QString::fromStdString(YearCorrespondenceLabel(in.startHebrewYear, in.startCivilYear)));
    }
    if (kind_ == K::Series61) gauge_->setValue(100);
}

// Leaves Israel mode, restores the kind's title and recomputes.
void Tdivers::Button1Click() {
    israel_ = false;
    setWindowTitle(Q(KindInfo(kind_).title));
    Compute();
}

void Tdivers::Button6Click() {
    israel_ = true;
    Compute();
}

// Saves the raw lines, with Latin-keyed cells not converted. A failure to create the kind's folder
// is ignored, and the dialog still opens on it.
void Tdivers::Button2Click() {
    if (!table_.computed) return;
    const AlmanacInputs in = Inputs();
    const std::filesystem::path folder = context_.programFolder / std::string(KindInfo(kind_).saveFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const QString path = AskSaveFileName(this, QStringLiteral("Enregistrer"), QString::fromStdString(folder.string()),
                                         QString::fromStdString(SaveFileName(kind_, in, Options().exactTimes)));
    if (path.isEmpty()) return;
    if (!WriteTextLines(std::filesystem::path(path.toStdString()), table_.lines))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire le fichier ") + path);
}

// Three blank lines come first. Each shown line is indented by the kind's printIndent spaces and
// printed in portrait unless the kind is landscape.
void Tdivers::Button3Click() {
    if (!table_.computed) return;
    const AlmanacKindInfo& info = KindInfo(kind_);
    const QString indent(info.printIndent, QLatin1Char(' '));
    QStringList lines{QString(), QString(), QString()};
    for (const std::string& line : table_.lines) lines << indent + ShownLine(kind_, line);
    PrintTextLines(this, lines, context_.printSize, !info.landscape);
}

// The glossary replaces the table's text in the box, but table_ is kept, so saving and printing
// still use the table. The next Compute brings the table back.
void Tdivers::Button4Click() {
    label11_->clear();
    const auto path = FindFileNoCase(context_.programFolder, kGlossaryFileName);
    const auto lines = path ? ReadTextLines(*path) : std::nullopt;
    if (!lines) {
        label11_->setText(QStringLiteral("Le glossaire (fichier %1) est introuvable").arg(QLatin1String(kGlossaryFileName)));
        return;
    }
    const std::vector<std::string> entries = AlmanacGlossaryEntries(*lines, kind_);
    if (entries.empty()) {
        label11_->setText(QStringLiteral("Le glossaire n'a pas d'article sur cette table"));
        return;
    }
    QStringList shown;
    for (const std::string& l : entries) shown << QString::fromStdString(l);
    QFont arial(QStringLiteral("Arial"), 8);
    arial.setStyleHint(QFont::SansSerif);
    memo_->setFont(arial);
    memo_->setPlainText(shown.join(QLatin1Char('\n')));
    memo_->moveCursor(QTextCursor::Start);
}

// Setting spin1_ recomputes through SpinEdit1Change only when the year changes, since Qt emits no
// signal for an unchanged value. A hidden box never triggers a computation, so Compute is called
// here instead.
void Tdivers::SpeedButton1Click() {
    const CivilDate today = context_.today ? context_.today() : CivilDate{2024, 10, 3};
    CalendarState local;
    CivilToHebrew(local, today.year, today.month, today.day);
    spin1_->setValue(local.hebrewYear);  // computes through its change
    if (!spin1_->isVisible()) Compute();
}

// Resets this kind's remembered inputs for the current Hebrew year, then refills the controls and
// recomputes.
void Tdivers::SpeedButton2Click() {
    AlmanacInputsMemory& memory = context_.memory ? *context_.memory : ownMemory_;
    memory.Reset(kind_, CurrentHebrewYear());
    ApplyInputs();
    Compute();
}

// The start year is stored, and the civil year follows the kind's rule. The civil box is updated
// under updating_, so SpinEdit2Change does not convert it back.
void Tdivers::SpinEdit1Change(int year) {
    if (updating_) return;
    AlmanacInputs& in = Inputs();
    in.startHebrewYear = year;
    in.startCivilYear = PlainCivilYears(kind_) ? EndCivilYearOfHebrew(year) : CivilYearOfHebrew(year);
    updating_ = true;
    spin2_->setValue(in.startCivilYear);
    updating_ = false;
    Compute();
}

// The plain kinds add 3760, so civil 2025 gives Hebrew 5785. The others convert with the current
// Hebrew year as reference. An out-of-range result only shows a message and leaves both boxes as
// they are. Otherwise setting spin1_ runs SpinEdit1Change, which rewrites this box with the
// derived civil year.
void Tdivers::SpinEdit2Change(int year) {
    if (updating_) return;
    const std::int32_t h = PlainCivilYears(kind_) ? year + 3760 : HebrewYearOfCivil(year, spin1_->value());
    if (h < kAlmanacFirstYear || h > kAlmanacLastYear) {
        label11_->setText(QStringLiteral("Année civile %1 hors limites (années hébraïques %2 à %3)")
                              .arg(year).arg(kAlmanacFirstYear).arg(kAlmanacLastYear));
        return;
    }
    spin1_->setValue(h);
}

void Tdivers::SpinEdit3Change(int count) {
    if (updating_) return;
    // Stores the count and recomputes; the box's limits bound the value.
    Inputs().yearCount = count;
    Compute();
}

void Tdivers::SpinEdit4Change(int increment) {
    if (updating_) return;
    Inputs().increment = increment;
    Compute();
}

// The end civil year always comes from EndCivilYearOfHebrew and is shown under updating_, so
// SpinEdit6Change does not run.
void Tdivers::SpinEdit5Change(int year) {
    if (updating_) return;
    AlmanacInputs& in = Inputs();
    in.endHebrewYear = year;
    in.endCivilYear = EndCivilYearOfHebrew(year);
    updating_ = true;
    spin6_->setValue(in.endCivilYear);
    updating_ = false;
    Compute();
}

void Tdivers::SpinEdit6Change(int year) {
    if (updating_) return;
    // Adds 3760 and clamps into the almanac range. A civil year past the end selects
    // kAlmanacLastYear, and SpinEdit5Change then rewrites this box.
    spin5_->setValue(std::clamp(year + 3760, kAlmanacFirstYear, kAlmanacLastYear));
}

void Tdivers::ComboBox1Change(int item) {
    if (updating_) return;
    // currentIndexChanged gives -1 when the combo has no selection; the stored month stays at 0 or
    // above.
    Inputs().month = std::max(item, 0);
    Compute();
}

void Tdivers::CheckBox1Click() {
    // The clicked box's new state decides the pair: checking box 1 unchecks box 2, and unchecking
    // it checks box 2.
    LinkChecks(check1_->isChecked());
    Compute();
}

void Tdivers::CheckBox2Click() {
    // Clicking box 2 drives the pair inversely, so box 1 always takes its opposite state.
    LinkChecks(!check2_->isChecked());
    Compute();
}

}  // namespace almavor
