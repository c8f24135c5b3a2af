// TFYovel: seventeen years with their Chemita and Yovel marks.
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs.h"
#include "engine_tables.h"
#include "hebrew_calendar.h"
#include "widgets.h"
#include "year_windows.h"

namespace almavor {
namespace {

// Each column is at least 35 pixels wide and defaults to 47, the same 35 + 12 that the grid's
// fixed width is computed from below.
constexpr int kColumnWidth = 35;

// Builds one of the four arrow buttons. A repeating button also shows "<<" or ">>" beside its
// arrow and fires clicked every 100 ms while held, so holding it scrolls the strip year after
// year. A non-repeating button steps once per click.
QToolButton* Arrow(QWidget* parent, const char* name, Qt::ArrowType type, bool repeat, const QString& accessible) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(type);
    b->setAccessibleName(accessible);
    b->setToolTip(accessible);
    if (repeat) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(100);
        b->setAutoRepeatInterval(100);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setText(type == Qt::LeftArrow ? QStringLiteral("<<") : QStringLiteral(">>"));
    }
    return b;
}

// Falls back to a fixed date when the context supplies no clock, so the window can still open and
// fill its labels.
CivilDate Today(const YearWindowContext& c) { return c.today ? c.today() : CivilDate{2025, 1, 1}; }

}  // namespace

// The window is a top-level window that is deleted once it is closed, so no pointer to it may be
// kept past closing.
TFYovel::TFYovel(const YearWindowContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("TFYovel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cycles Chemita et Yovel  ( Année sabbatique et jubilé )"));

    strip_ = new QTableWidget(2, kStripColumns, this);
    strip_->setObjectName(QStringLiteral("StringGrid1"));
    strip_->setAccessibleName(QStringLiteral("Années et marques de Chemita et de Yovel"));
    strip_->horizontalHeader()->hide();
    strip_->verticalHeader()->hide();
    strip_->horizontalHeader()->setMinimumSectionSize(kColumnWidth);
    strip_->horizontalHeader()->setDefaultSectionSize(kColumnWidth + 12);
    strip_->verticalHeader()->setDefaultSectionSize(26);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strip_->setSelectionMode(QAbstractItemView::NoSelection);
    // Sized for exactly 17 columns of 47 pixels and 2 rows of 26, plus the frame on both sides.
    // With the scroll bars off, the grid shows the whole strip and nothing more.
    strip_->setFixedSize(kStripColumns * (kColumnWidth + 12) + 2 * strip_->frameWidth(), 2 * 26 + 2 * strip_->frameWidth());

    check1_ = new QCheckBox(QStringLiteral("Selon Rabbi Yehouda"), this);
    check1_->setObjectName(QStringLiteral("CheckBox1"));
    check1_->setChecked(true);
    check2_ = new QCheckBox(QStringLiteral("Selon les 'Hakhamim"), this);
    check2_->setObjectName(QStringLiteral("CheckBox2"));

    auto* back10 = Arrow(this, "SpeedButton1", Qt::LeftArrow, true, QStringLiteral("Reculer (maintenir appuyé)"));
    auto* back = Arrow(this, "SpeedButton2", Qt::LeftArrow, false, QStringLiteral("Une année en arrière"));
    auto* forward = Arrow(this, "SpeedButton3", Qt::RightArrow, false, QStringLiteral("Une année en avant"));
    auto* forward10 = Arrow(this, "SpeedButton4", Qt::RightArrow, true, QStringLiteral("Avancer (maintenir appuyé)"));

    auto* image = new QToolButton(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setToolTip(QStringLiteral("Cliquer ici pour aujourd'hui"));
    image->setAccessibleName(QStringLiteral("Cliquer ici pour aujourd'hui"));
    // The picture is read from the program folder. When it cannot be loaded, the button shows a
    // text instead, so the way back to today stays usable.
    const QPixmap earth(QString::fromStdString((context_.programFolder / "lune_terre.png").string()));
    if (!earth.isNull()) {
        image->setIcon(QIcon(earth));
        image->setIconSize(earth.size());
    } else {
        image->setText(QStringLiteral("Aujourd'hui"));
    }
    image->setAutoRaise(true);

    label3_ = PlainLabel(this, "Label3", QStringLiteral("(Selon Rabbi Yehouda)"));
    label4_ = PlainLabel(this, "Label4");
    label5_ = PlainLabel(this, "Label5");
    label6_ = PlainLabel(this, "Label6");
    label7_ = PlainLabel(this, "Label7");
    QFont bold = label4_->font();
    bold.setBold(true);
    label4_->setFont(bold);
    label4_->setMinimumWidth(360);
    status_ = PlainLabel(this, "LabelMessage");
    auto* fixed1 = PlainLabel(this, "Label1", QStringLiteral("Avis généralement retenu"));
    auto* fixed2 = PlainLabel(this, "Label2", QStringLiteral("(Selon Rabbi Yehouda)"));

    auto* glossary = new QPushButton(QStringLiteral("Glossaire"), this);
    glossary->setObjectName(QStringLiteral("Button1"));
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("Button2"));

    auto* arrows = new QHBoxLayout;
    arrows->addStretch(1);
    for (QToolButton* b : {back10, back}) arrows->addWidget(b);
    arrows->addWidget(image);
    for (QToolButton* b : {forward, forward10}) arrows->addWidget(b);
    arrows->addStretch(1);
    auto* opinions = new QGridLayout;
    opinions->addWidget(check1_, 0, 0);
    opinions->addWidget(check2_, 1, 0);
    opinions->addWidget(label3_, 0, 1);
    opinions->addWidget(label4_, 1, 1);
    opinions->setColumnStretch(2, 1);
    auto* next = new QGridLayout;
    next->addWidget(label7_, 0, 0);
    next->addWidget(label6_, 1, 0);
    next->addWidget(fixed1, 0, 1);
    next->addWidget(fixed2, 1, 1);
    next->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(glossary);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label5_);
    layout->addWidget(strip_, 0, Qt::AlignHCenter);
    layout->addLayout(arrows);
    layout->addLayout(opinions);
    layout->addLayout(next);
    layout->addLayout(buttons);
    // The window keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(check1_, &QCheckBox::clicked, this, &TFYovel::CheckBox1Click);
    connect(check2_, &QCheckBox::clicked, this, &TFYovel::CheckBox2Click);
    connect(back10, &QToolButton::clicked, this, [this] { SpeedButtonStep(-1); });
    connect(back, &QToolButton::clicked, this, [this] { SpeedButtonStep(-1); });
    connect(forward, &QToolButton::clicked, this, [this] { SpeedButtonStep(+1); });
    connect(forward10, &QToolButton::clicked, this, [this] { SpeedButtonStep(+1); });
    connect(image, &QToolButton::clicked, this, &TFYovel::Image1Click);
    connect(glossary, &QPushButton::clicked, this, &TFYovel::Button1Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Order matters: the first call sets the Rabbi Yehouda opinion and the check box styles.
    // FormActivate then places today's year in the strip and fills the labels.
    CheckBox1Click();
    FormActivate();
}

// Only a change that makes this window active refreshes it. The first activation is skipped
// because the constructor has already run FormActivate. Every later activation brings the strip
// back to today, undoing any scrolling with the arrows.
void TFYovel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (activated_) FormActivate();
    activated_ = true;
}

void TFYovel::FormActivate() {
    const CivilDate d = Today(context_);
    // A copy of the shared state, or a fresh state, is converted, so the shared date stays.
    CalendarState st = context_.state ? *context_.state : CalendarState{};  // a copy: the shared date stays
    CivilToHebrew(st, d.year, d.month, d.day);
    // The 19-year leap rule: the year is a leap year when (7·H + 1) mod 19 is below 7. For 5784,
    // 7·5784 + 1 = 40489, which is 0 mod 19, so it is a leap year. For 5785, 40496 is 7 mod 19, so
    // it is common.
    const bool leap = (7 * static_cast<std::int64_t>(st.hebrewYear) + 1) % 19 < 7;
    std::string month(hebrewMonthNamesLeap[st.hebrewMonth]);
    // Names come from the leap-year table. In a common year, month 6 is shown as plain "Adar". The
    // loop that follows strips the blanks that pad the table's names.
    if (st.hebrewMonth == 6 && !leap) month = "Adar";
    while (!month.empty() && month.back() == ' ') month.pop_back();
    label5_->setText(Q("Aujourd'hui " + std::to_string(d.day) + " " + std::string(civilMonthNames[d.month]) + " " +
                       std::to_string(d.year) + " = " + std::to_string(st.hebrewDay) + " " + month + " " +
                       std::to_string(st.hebrewYear)));
    // Today's Hebrew year goes in the ninth, highlighted column. For 5785 the strip shows 5777
    // through 5793, and it starts at 1 for the earliest years.
    firstShownYear_ = StripStartFor(st.hebrewYear);
    label7_->setText(Q(NextChemitaLabel(st.hebrewYear)));
    label6_->setText(Q(NextYovelLabel(st.hebrewYear)));
    ShowStrip();
}

// Redraws all 17 columns from firstShownYear_ and the current opinion. Row 0 holds the years and
// row 1 the red bold marks ("CH", "Y" or blank). setItem replaces each cell's previous item, so
// redrawing does not pile up items.
void TFYovel::ShowStrip() {
    for (int i = 0; i < kStripColumns; ++i) {
        const std::int64_t y = static_cast<std::int64_t>(firstShownYear_) + i;
        auto* year = new QTableWidgetItem(QString::number(y));
        year->setTextAlignment(Qt::AlignCenter);
        auto* mark = new QTableWidgetItem(Q(SabbaticalMark(y, opinion_)));
        mark->setTextAlignment(Qt::AlignCenter);
        QFont f = mark->font();
        f.setBold(true);
        mark->setFont(f);
        mark->setForeground(QColor(200, 0, 0));
        // Column 8 is the ninth column. It is the year that Label4 describes below, so it gets its
        // own background.
        if (i == 8) {
            year->setBackground(QColor(255, 240, 170));
            mark->setBackground(QColor(255, 240, 170));
        }
        strip_->setItem(0, i, year);
        strip_->setItem(1, i, mark);
    }
    label4_->setText(Q(ChemitaDescription(static_cast<std::int64_t>(firstShownYear_) + 8, opinion_)));
}

// Runs on clicked, which comes after the box has toggled. Setting both boxes here keeps exactly
// one checked, even when the user clicks the box that was already checked. The checked box is then
// drawn bold and red.
void TFYovel::CheckBox1Click() {
    opinion_ = YovelOpinion::RabbiYehouda;
    check1_->setChecked(true);
    check2_->setChecked(false);
    label3_->setText(QStringLiteral("(Selon Rabbi Yehouda)"));
    for (QCheckBox* c : {check1_, check2_}) {
        QFont f = c->font();
        f.setBold(c->isChecked());
        c->setFont(f);
        c->setStyleSheet(c->isChecked() ? QStringLiteral("color: red") : QString());
    }
    ShowStrip();
}

// Same as CheckBox1Click for the 'Hakhamim: the marks and the description follow their 50-year
// cycles.
void TFYovel::CheckBox2Click() {
    opinion_ = YovelOpinion::Hakhamim;
    check1_->setChecked(false);
    check2_->setChecked(true);
    label3_->setText(QStringLiteral("(selon les 'Hakhamim)"));
    for (QCheckBox* c : {check1_, check2_}) {
        QFont f = c->font();
        f.setBold(c->isChecked());
        c->setFont(f);
        c->setStyleSheet(c->isChecked() ? QStringLiteral("color: red") : QString());
    }
    ShowStrip();
}

// Both arrows of a side step one year. StripStep keeps the first shown year within 1 .. 32750, so
// a held button stops at either end.
void TFYovel::SpeedButtonStep(int step) {
    repeatBackward_ = step < 0;
    firstShownYear_ = StripStep(firstShownYear_, step);
    ShowStrip();
}

void TFYovel::Image1Click() {
    FormActivate();
}

// Shows the Chemita and Yovel glossary entries in one message, with a blank line between them. If
// either entry cannot be loaded, nothing is shown by this method.
void TFYovel::Button1Click() {
    QStringList lines;
    for (const char* key : {"Chemita@", "Yovel@"}) {
        const auto entry = LoadGlossaryEntry(this, context_.programFolder, key);
        if (!entry) return;
        for (const std::string& l : *entry) lines << Q(l);
        lines << QString();
    }
    ShowMessage(this, MessageKind::Information, lines.join(QLatin1Char('\r')));
}

}  // namespace almavor
