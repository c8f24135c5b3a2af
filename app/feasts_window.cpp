/*
 * Builds the window that lists the feasts, the fasts, or both, of a run of Hebrew years, either as
 * text in the memo or as web pages written to a folder. The Hebrew and civil year spin boxes are
 * kept in step by converting one into the other. Every change made by code is wrapped in
 * updating_, so the change handlers return early and do not trigger extra rebuilds. FormActivate
 * loads the working year and the mode's filter list, then BuildList fills list_, which the print
 * and save buttons later read without recomputing. LEDRA saves each year's list together with the
 * next year's, then runs the community calendar one year at a time.
 */
#include "feasts_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "community_calendar.h"
#include "config_file.h"
#include "dialogs.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "text_file.h"
#include "widgets.h"

namespace almavor {
namespace {

// Gives the window title and the list's accessible name; any mode other than kListFeasts or
// kListFasts gets the combined "Fêtes et Jeûnes" caption.
const char* Caption(int mode) {
    return mode == kListFeasts ? "Fêtes de l'année juive"
           : mode == kListFasts ? "Jeûnes de l'année juive"
                                : "Fêtes et Jeûnes de l'année juive";
}

// The range is set before the value, so a value outside low..high is clamped by the spin box.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high, int value) {
    QSpinBox* s = NamedSpinBox(parent, name, low, high);
    s->setValue(value);
    return s;
}

// Each line is read as UTF-8, one QString per line.
QStringList ToQt(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& l : lines) out << QString::fromStdString(l);
    return out;
}

}  // namespace

TFFetes::TFFetes(const Context& context, int mode, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), mode_(mode) {
    setObjectName(QStringLiteral("TFFetes"));
    setWindowTitle(QString::fromUtf8(Caption(mode)));
    resize(860, 680);

    // These starting values trigger nothing, because the signals are connected only further down;
    // FormActivate then replaces the year values.
    spinHebrew_ = MakeSpin(this, "SpinEdit1", kFirstHebrewYear, kLastHebrewYear, 5785);
    // The civil range is the Hebrew range shifted by 3760: Hebrew year 1 maps to civil -3760 and
    // the last Hebrew year to kLastHebrewYear - 3760.
    spinCivil_ = MakeSpin(this, "SpinEdit4", -3760, kLastHebrewYear - 3760, 2025);
    spinCount_ = MakeSpin(this, "SpinEdit2", 1, 32700, 1);
    spinStep_ = MakeSpin(this, "SpinEdit3", 1, 1000, 1);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("ComboBox1"));
    combo_->setMinimumWidth(200);
    radioMemo_ = new QRadioButton(QStringLiteral("Affiche dans memo"), this);
    radioMemo_->setObjectName(QStringLiteral("RadioButton1"));
    // With the memo checked, year, count and step changes rebuild the list at once; in web mode
    // they do not.
    radioMemo_->setChecked(true);
    radioWeb_ = new QRadioButton(QStringLiteral("Crée des fichiers web"), this);
    radioWeb_->setObjectName(QStringLiteral("RadioButton2"));

    auto* years = new QGroupBox(QStringLiteral("Années"), this);
    auto* grid = new QGridLayout(years);
    // Each field after its label, which names it for screen readers too.
    const auto field = [](QGridLayout* layout, QWidget* box, const QString& caption, QWidget* input, int row, int column) {
        auto* label = new QLabel(caption, box);
        label->setBuddy(input);
        input->setAccessibleName(caption);  // a combo would otherwise be named by its current item
        layout->addWidget(label, row, column);
        layout->addWidget(input, row, column + 1);
    };
    field(grid, years, QStringLiteral("Année hébraïque"), spinHebrew_, 0, 0);
    field(grid, years, QStringLiteral("Année civile"), spinCivil_, 0, 2);
    field(grid, years, QStringLiteral("Nb d'années"), spinCount_, 1, 0);
    field(grid, years, QStringLiteral("Incrément"), spinStep_, 1, 2);
    // Both buttons end in SpeedButton1Click, which jumps to the Hebrew year of today's date.
    auto* today = NamedButton(years, "SpeedButton1", "Aujourd'hui");
    auto* defaults = NamedButton(years, "SpeedButton2", "Valeurs par défaut");
    grid->addWidget(today, 0, 4);
    grid->addWidget(defaults, 1, 4);

    auto* choice = new QGroupBox(QStringLiteral("Choix"), this);
    auto* choiceLayout = new QGridLayout(choice);
    field(choiceLayout, choice, QStringLiteral("Fête"), combo_, 0, 0);
    choiceLayout->addWidget(radioMemo_, 1, 0, 1, 2);
    choiceLayout->addWidget(radioWeb_, 2, 0, 1, 2);

    labelCode_ = new QLabel(this);
    labelCode_->setObjectName(QStringLiteral("Label5"));
    labelCode_->setTextFormat(Qt::PlainText);
    QFont hebrew = labelCode_->font();
    hebrew.setPointSize(20);
    hebrew.setBold(true);
    labelCode_->setFont(hebrew);
    labelCode_->setLayoutDirection(Qt::RightToLeft);
    labelCode_->setAlignment(Qt::AlignCenter);
    labelYear_ = new QLabel(this);
    labelYear_->setObjectName(QStringLiteral("Label6"));
    labelYear_->setTextFormat(Qt::PlainText);
    labelYear_->setAlignment(Qt::AlignCenter);
    auto* type = new QGroupBox(QStringLiteral("Type de l'année"), this);
    auto* typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(labelCode_);
    typeLayout->addWidget(labelYear_);

    auto* top = new QHBoxLayout;
    top->addWidget(years);
    top->addWidget(choice);
    top->addWidget(type);

    memoYear_ = new QPlainTextEdit(this);
    memoYear_->setObjectName(QStringLiteral("Memo2"));
    memoYear_->setAccessibleName(QString::fromUtf8("Caractéristiques de l'année"));
    memoYear_->setReadOnly(true);
    memoYear_->setFont(TableFont(8));
    memoYear_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoYear_->setMaximumHeight(150);
    memoList_ = new QPlainTextEdit(this);
    memoList_->setObjectName(QStringLiteral("Memo1"));
    memoList_->setAccessibleName(QString::fromUtf8(Caption(mode)));
    memoList_->setReadOnly(true);
    memoList_->setFont(TableFont(8));
    memoList_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* compute = NamedButton(this, "Button1", "Calculer");
    auto* save = NamedButton(this, "Button4", "Enregistrer");
    auto* print = NamedButton(this, "Button3", "Imprimer");
    auto* close = NamedButton(this, "Button2", "Fermer");
    // The glossary comes with its own window.
    auto* glossary = NamedButton(this, "Button5", "Glossaire");
    // Hidden and never connected, so it has no effect in this window.
    glossary->hide();
    // The community calendar's lists, bottom left.
    auto* ledra = NamedButton(this, "Button6", "LEDRA");
    ledra->setToolTip(QString::fromUtf8("Enregistre les fêtes de chaque année pour le calendrier de la communauté "
                                        "et construit ce calendrier"));
    auto* buttons = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setTextFormat(Qt::PlainText);
    buttons->addWidget(ledra);
    buttons->addWidget(status_, 1);
    for (QPushButton* b : {compute, save, print, close}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memoYear_);
    layout->addWidget(memoList_, 1);
    layout->addLayout(buttons);

    connect(compute, &QPushButton::clicked, this, &TFFetes::Button1Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(print, &QPushButton::clicked, this, &TFFetes::Button3Click);
    connect(save, &QPushButton::clicked, this, &TFFetes::Button4Click);
    connect(ledra, &QPushButton::clicked, this, &TFFetes::Button6Click);
    connect(today, &QPushButton::clicked, this, &TFFetes::SpeedButton1Click);
    connect(defaults, &QPushButton::clicked, this, &TFFetes::SpeedButton2Click);
    connect(spinHebrew_, &QSpinBox::valueChanged, this, &TFFetes::SpinEdit1Change);
    connect(spinCivil_, &QSpinBox::valueChanged, this, &TFFetes::SpinEdit4Change);
    // Count and step changes rebuild only in memo mode, so web pages are written only from
    // Calculer.
    connect(spinCount_, &QSpinBox::valueChanged, this, [this] { if (!updating_ && ShowInMemo()) BuildList(); });
    connect(spinStep_, &QSpinBox::valueChanged, this, [this] { if (!updating_ && ShowInMemo()) BuildList(); });
    connect(combo_, &QComboBox::currentIndexChanged, this, &TFFetes::ComboBox1Change);
    // Called last, after every connection and widget exists, because it fills the widgets and
    // calls BuildList.
    FormActivate();
}

bool TFFetes::ShowInMemo() const { return radioMemo_->isChecked(); }

void TFFetes::FormActivate() {
    // While updating_ is true, the spin and combo handlers return early, so filling the widgets
    // costs one BuildList at the end instead of one per change.
    updating_ = true;
    memoList_->clear();
    memoYear_->clear();
    // A stored year outside kFirstHebrewYear..kLastHebrewYear is ignored, and the spin box keeps
    // its current value.
    if (const auto year = ReadWorkingYear(context_.programFolder, kHebrewYearFile);
        year && *year >= kFirstHebrewYear && *year <= kLastHebrewYear)
        spinHebrew_->setValue(*year);
    // The civil year is set directly because SpinEdit1Change is muted here; 5785 gives 2025, and
    // 3760 gives -1 so that civil year 0 is skipped.
    spinCivil_->setValue(spinHebrew_->value() - 3760 - (spinHebrew_->value() <= 3760 ? 1 : 0));
    // Each mode reads its own list of filter items from the program folder.
    const char* file = mode_ == kListFeasts ? "s_fetes.dta" : mode_ == kListFasts ? "s_jeunes.dta" : "s_touts.dta";
    combo_->clear();
    status_->clear();
    const auto path = FindFileNoCase(context_.programFolder, file);
    const auto items = path ? ReadTextLines(*path) : std::nullopt;
    if (items) {
        // Only the items of this mode's list, each carrying its filter.
        for (const FeastFilterItem& item : FeastFilterItems(mode_, *items))
            combo_->addItem(QString::fromStdString(item.text), QString::fromStdString(item.filter));
    } else {
        // A missing or unreadable file leaves the combo empty, so the list is built with the
        // "Tous" filter below.
        status_->setText(QStringLiteral("Fichier %1 introuvable : liste sans filtre").arg(QString::fromLatin1(file)));
    }
    combo_->setCurrentIndex(combo_->count() > 0 ? 0 : -1);
    // The filter is the data of the first item, not its displayed text; with no items it falls
    // back to "Tous".
    filter_ = combo_->count() > 0 ? combo_->itemData(0).toString().toStdString() : "Tous";
    updating_ = false;
    BuildList();
}

void TFFetes::BuildList() {
    FeastListRequest r;
    r.firstYear = spinHebrew_->value();
    r.count = spinCount_->value();
    r.increment = spinStep_->value();
    r.mode = mode_;
    r.diaspora = context_.diaspora;
    r.filter = filter_;
    r.header = ShowInMemo();
    CalendarState local;
    // Without the program's engine state, a fresh local CalendarState serves for this build only.
    CalendarState& state = context_.state ? *context_.state : local;
    std::vector<std::filesystem::path> pages;
    const std::filesystem::path pagesFolder = FeastPagesFolder(context_.programFolder, mode_);
    if (ShowInMemo()) list_ = BuildFeastList(state, r);
    else pages = WriteFeastWebPages(state, r, context_.programFolder, pagesFolder, &list_);
    memoYear_->setPlainText(ToQt(list_.characteristics).join(QLatin1Char('\n')));
    if (!list_.years.empty()) {
        CalendarState st;
        // The year-type box describes only the first year of the run, on a fresh state holding
        // just that Hebrew year.
        st.hebrewYear = list_.years.front().hebrewYear;
        const YearTypeLines types = YearTypeTexts(st);
        // A months line beginning with "13" marks a leap year; rfind at position 0 tests only the
        // prefix.
        const bool leap = types.monthsLine.rfind("13", 0) == 0;
        labelCode_->setText(HebrewText(types.hebrewTypeCode) + QStringLiteral("  ") + HebrewText(types.hebrewYearWord));
        labelYear_->setText(QString::number(st.hebrewYear) +
                            (leap ? QStringLiteral(" : embolismique") : QStringLiteral(" : commune")));
    }
    if (ShowInMemo()) {
        memoList_->setPlainText(ToQt(list_.lines).join(QLatin1Char('\n')));
        memoList_->moveCursor(QTextCursor::Start);
    } else {
        memoList_->setPlainText(QStringLiteral("%1 page(s) web écrite(s) dans %2")
                                    .arg(pages.size())
                                    .arg(QString::fromStdString(pagesFolder.string())));
    }
}

void TFFetes::Button1Click() { BuildList(); }

// Prints the year characteristics, a blank line, then the list as last built.
void TFFetes::Button3Click() {
    QStringList lines = ToQt(list_.characteristics);
    lines << QString() << ToQt(list_.lines);
    PrintTextLines(this, lines, context_.printSize);
}

std::filesystem::path TFFetes::SaveFolder() const {
    // Saved lists default to a subfolder per mode: FETES, JEUNES or FETEJEUN.
    return context_.programFolder / (mode_ == kListFeasts ? "FETES" : mode_ == kListFasts ? "JEUNES" : "FETEJEUN");
}

void TFFetes::Button4Click() {
    FeastListRequest r;
    r.firstYear = spinHebrew_->value();
    // The count comes from the years in list_, not from the spin box, so the proposed file name
    // matches what is written; only the name uses this request.
    r.count = static_cast<int>(list_.years.size());
    r.increment = spinStep_->value();
    r.mode = mode_;
    const QString file = AskSaveFileName(this, QStringLiteral("Enregistrer la liste"),
                                         QString::fromStdString(SaveFolder().string()),
                                         QString::fromStdString(FeastListFileName(r)));
    // An empty name means the dialog was cancelled, and nothing is written.
    if (file.isEmpty()) return;
    if (!WriteFeastListText(file.toStdString(), list_))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire le fichier ") + file);
}

// The community calendar needs the list of each of its years and of the year
// after: both are saved, then the calendar of each year of the run is built.
void TFFetes::Button6Click() {
    FeastListRequest r;
    r.firstYear = spinHebrew_->value();
    r.count = spinCount_->value();
    r.increment = spinStep_->value();
    r.mode = mode_;
    r.diaspora = context_.diaspora;
    r.filter = filter_;
    // The header is always on here, whichever display mode is checked.
    r.header = true;
    CalendarState local;
    CalendarState& state = context_.state ? *context_.state : local;
    std::vector<std::int32_t> years;
    // A first pass only gathers the years the run visits, using the count and step; for example,
    // 5785 with count 3 and step 2 gives 5785, 5787 and 5789.
    ForEachFeastYear(state, r, [&](const FeastYear& year) { years.push_back(year.hebrewYear); });
    for (const std::int32_t year : years) {
        FeastListRequest pair = r;
        pair.firstYear = year;
        // Each year is saved with the one after it, except the last Hebrew year, which has no next
        // year.
        pair.count = year < kLastHebrewYear ? 2 : 1;
        pair.increment = 1;
        bool saved = true;
        ForEachFeastYear(state, pair, [&](const FeastYear& y) {
            // Once one save fails, the short-circuit stops later saves of this pair, and the
            // failure ends the whole command.
            saved = saved && SaveCommunityFeastList(context_.programFolder, y.hebrewYear, y.lines);
        });
        if (!saved) {
            ShowMessage(this, MessageKind::Error,
                        QStringLiteral("Impossible d'écrire le fichier ") +
                            QString::fromStdString(CommunityFeastFile(context_.programFolder, year).string()));
            return;
        }
    }
    QStringList done;
    for (const std::int32_t year : years) {
        if (year >= kLastHebrewYear) break;  // the calendar reads the list of the year after
        // The community settings are read again for each year, inside the loop.
        const CommunitySettings settings = ReadCommunitySettings(context_.programFolder, CalendarKind::CommunityCalendar);
        CalendarRunRequest request;
        YearCalendarOptions& o = request.options;
        o.direction = CalendarDirection::HebrewToCivil;
        o.kind = CalendarKind::CommunityCalendar;
        o.firstYear = year;
        o.yearCount = 1;
        o.place = settings.place;
        o.diaspora = context_.diaspora;
        o.summerTimeMode = context_.summerTimeMode;
        o.programFolder = context_.programFolder;
        request.eastWestMinutes = DefaultEastWestMinutes(settings.place.city);
        // The wait cursor covers each run; restoreOverrideCursor undoes exactly one
        // setOverrideCursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const CalendarRunResult result = RunCommunityCalendar(request);
        QApplication::restoreOverrideCursor();
        // The first failure stops the loop, but calendars already built and opened for earlier
        // years stay.
        if (!result.done) {
            ShowMessage(this, MessageKind::Error, QString::fromStdString(result.error));
            return;
        }
        for (const std::string& line : result.memoLines) done << QString::fromStdString(line);
        for (const auto& document : result.toOpen) StartDocument(this, QString::fromStdString(document.string()));
    }
    // The status shows the last memo line of the last run, or is cleared when there was none.
    status_->setText(done.isEmpty() ? QString() : done.last());
}

void TFFetes::SpeedButton1Click() {
    // Without a clock function, the fixed date 2025-01-01 is used.
    const CivilDate d = context_.today ? context_.today() : CivilDate{2025, 1, 1};
    updating_ = true;
    // From civil month 9 on, the next Hebrew year is taken: October 2025 gives 5786, March 2025
    // gives 5785.
    spinHebrew_->setValue(d.year + 3760 + (d.month >= 9 ? 1 : 0));
    spinCivil_->setValue(d.year);
    // Unlike the spin handlers, this path does not save the working years.
    updating_ = false;
    BuildList();
}

void TFFetes::SpeedButton2Click() {
    // The count and step are reset while muted, then SpeedButton1Click moves the years and
    // rebuilds once.
    updating_ = true;
    spinCount_->setValue(1);
    spinStep_->setValue(1);
    updating_ = false;
    SpeedButton1Click();
}

void TFFetes::SpinEdit1Change(int year) {
    if (updating_) return;
    updating_ = true;
    spinCivil_->setValue(year - 3760 - (year <= 3760 ? 1 : 0));  // no civil year 0
    updating_ = false;
    // Each user change of either year saves both years as the working years that FormActivate
    // reads back.
    WriteWorkingYears(context_.programFolder, year, spinCivil_->value());
    if (ShowInMemo()) BuildList();
}

void TFFetes::SpinEdit4Change(int year) {
    if (updating_) return;
    // This is the inverse of the Hebrew-to-civil step: civil -1 gives 3760 and civil 1 gives 3761.
    // The clamp keeps the result inside the Hebrew range.
    const int hebrew = year + 3760 + (year < 0 ? 1 : 0);
    updating_ = true;
    spinHebrew_->setValue(std::clamp(hebrew, kFirstHebrewYear, kLastHebrewYear));
    updating_ = false;
    WriteWorkingYears(context_.programFolder, spinHebrew_->value(), year);
    if (ShowInMemo()) BuildList();
}

void TFFetes::ComboBox1Change(int item) {
    if (updating_) return;
    // Index -1, as after combo_->clear(), or an item with empty data falls back to "Tous".
    filter_ = item >= 0 ? combo_->itemData(item).toString().toStdString() : std::string();
    if (filter_.empty()) filter_ = "Tous";
    BuildList();
}

}  // namespace almavor
