// Tfomer: the fifty days of the Omer of one year, from Pessa'h to Chavou'ot.
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "config_file.h"
#include "dialogs.h"
#include "text_file.h"
#include "widgets.h"
#include "year_windows.h"

namespace almavor {
namespace {

// The Omer is shown from the Pessa'h of civil year 1 (Hebrew year 3761).
constexpr int kFirstCivil = 1, kLastCivil = 25000 - 3760;
// Each grid shows this many rows, and the shared scroll bar picks the first visible row.
constexpr int kVisibleRows = 9;  // 51 rows, scroll bar 0 ... 42

// Builds a read-only grid of kOmerRows rows, with its own scroll bars off and rows fixed at 22 px.
// Its height is the header plus 9 rows plus the frames, so exactly 9 rows show. Per-item scrolling
// makes a scroll value equal the index of the top row, which lets one outside bar drive both
// grids.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QStringList& headers, const QString& accessible) {
    auto* g = new QTableWidget(kOmerRows, static_cast<int>(headers.size()), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setAccessibleName(accessible);
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + kVisibleRows * 22 + 2 * g->frameWidth());
    return g;
}

// Each call makes a new item, and setItem hands it to the table, replacing any earlier item in
// that cell. The given horizontal alignment is always combined with vertical centring.
void SetCell(QTableWidget* g, int row, int column, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);  // items show plain text
    item->setTextAlignment(align | Qt::AlignVCenter);
    g->setItem(row, column, item);
}

}  // namespace

Tfomer::Tfomer(const YearWindowContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("Tfomer"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The caption is converted from a string_view with its explicit length, so the text needs no
    // terminating null.
    setWindowTitle(QString::fromUtf8(kOmerCaption.data(), static_cast<qsizetype>(kOmerCaption.size())));

    auto* title = new QLabel(HebrewText("rmuh tryps"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setTextFormat(Qt::PlainText);
    QFont big = title->font();
    big.setPointSize(22);
    big.setBold(true);
    title->setFont(big);
    title->setLayoutDirection(Qt::RightToLeft);
    title->setAlignment(Qt::AlignCenter);

    // The Hebrew box's range is the civil range shifted by 3760, from 3761 to 25000. The boxes are
    // made before their captions so the captions can name them as buddies.
    spin2_ = NamedSpinBox(this, "SpinEdit2", kFirstCivil + 3760, kLastCivil + 3760);
    spin1_ = NamedSpinBox(this, "SpinEdit1", kFirstCivil, kLastCivil);
    // Each year box with its own caption, just before it.
    auto* hebrewLabel = new QLabel(QStringLiteral("Année &hébraïque"), this);
    // Through the buddy, the "&h" and "&c" mnemonics move the focus to the Hebrew and civil year
    // boxes.
    hebrewLabel->setObjectName(QStringLiteral("LabelSpinEdit2"));
    hebrewLabel->setBuddy(spin2_);
    auto* civilLabel = new QLabel(QStringLiteral("Année &civile"), this);
    civilLabel->setObjectName(QStringLiteral("LabelSpinEdit1"));
    civilLabel->setBuddy(spin1_);
    spin2_->setAccessibleName(QStringLiteral("Année hébraïque"));
    spin1_->setAccessibleName(QStringLiteral("Année civile"));
    auto* today = NamedButton(this, "SpeedButton1", QStringLiteral("Aujourd'hui"));

    // The three civil columns hold the weekday, the civil date and the Omer day. The fixed width
    // is the column widths plus the frames, so no horizontal scrolling is ever needed.
    civilGrid_ = MakeGrid(this, "StringGrid1", {QStringLiteral("Dates Civiles"), QString(), QStringLiteral("Jour du Omer")},
                      QStringLiteral("Dates civiles"));
    civilGrid_->setColumnWidth(0, 90);
    civilGrid_->setColumnWidth(1, 150);
    civilGrid_->setColumnWidth(2, 100);
    civilGrid_->setFixedWidth(90 + 150 + 100 + 2 * civilGrid_->frameWidth());
    hebrewGrid_ = MakeGrid(this, "StringGrid2", {QStringLiteral("Dates Hébraïques"), QString()},
                       QStringLiteral("Dates hébraïques"));
    hebrewGrid_->setColumnWidth(0, 130);
    hebrewGrid_->setColumnWidth(1, 170);
    hebrewGrid_->setFixedWidth(130 + 170 + 2 * hebrewGrid_->frameWidth());
    // This one scroll bar moves both grids together. Its range, 0 to kOmerRows minus 9, stops when
    // the last row reaches the bottom.
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("ScrollBar1"));
    scroll_->setAccessibleName(QStringLiteral("Défilement des jours"));
    scroll_->setRange(0, kOmerRows - kVisibleRows);
    scroll_->setPageStep(kVisibleRows);

    auto* label2 = new QLabel(
        QStringLiteral("On compte le Omer à partir de la veille du jour indiqué , à la tombée de la nuit"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label3_ = new QLabel(this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setTextFormat(Qt::PlainText);
    // The red status line reserves two text lines of height, so the layout does not jump when a
    // message appears.
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LabelMessage"));
    status_->setTextFormat(Qt::PlainText);
    status_->setStyleSheet(QStringLiteral("color: #b00000"));
    status_->setMinimumHeight(status_->fontMetrics().height() * 2);
    status_->setWordWrap(true);

    auto* calc = NamedButton(this, "Button1", QStringLiteral("Calculer"));
    // As the default button, Calculer runs when Enter is pressed in the window.
    calc->setDefault(true);
    auto* save = NamedButton(this, "Button2", QStringLiteral("Enregistrer"));
    auto* print = NamedButton(this, "Button3", QStringLiteral("Imprimer"));
    auto* glossary = NamedButton(this, "Button4", QStringLiteral("Glossaire"));
    auto* close = NamedButton(this, "Button5", QStringLiteral("Fermer"));

    auto* years = new QHBoxLayout;
    years->addWidget(hebrewLabel);
    years->addWidget(spin2_);
    years->addSpacing(16);
    years->addWidget(civilLabel);
    years->addWidget(spin1_);
    years->addWidget(today);
    years->addStretch(1);
    years->addWidget(title);
    auto* grids = new QHBoxLayout;
    grids->addWidget(civilGrid_);
    grids->addWidget(hebrewGrid_);
    grids->addWidget(scroll_);
    grids->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {calc, save, print, glossary}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    // Giving the window as parent installs this layout on it, and the nested layouts place every
    // widget built above.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(years);
    layout->addWidget(label3_);
    layout->addLayout(grids);
    layout->addWidget(label2);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    connect(calc, &QPushButton::clicked, this, &Tfomer::Button1Click);
    connect(save, &QPushButton::clicked, this, &Tfomer::Button2Click);
    connect(print, &QPushButton::clicked, this, &Tfomer::Button3Click);
    connect(glossary, &QPushButton::clicked, this, &Tfomer::Button4Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(today, &QPushButton::clicked, this, &Tfomer::SpeedButton1Click);
    // The two year boxes follow each other. A civil change sets the Hebrew box, and the Hebrew
    // handler sets the civil box under updating_ and computes once. The guard stops the two
    // handlers from calling each other without end.
    connect(spin1_, &QSpinBox::valueChanged, this, &Tfomer::SpinEdit1Change);
    connect(spin2_, &QSpinBox::valueChanged, this, &Tfomer::SpinEdit2Change);
    connect(scroll_, &QScrollBar::valueChanged, this, &Tfomer::ScrollBar1Change);

    // Opens on the shared working years.
    const CivilDate now = context_.today ? context_.today() : CivilDate{2025, 1, 1};
    // Today's civil year is the start, or a fixed fallback when the context has no today callback.
    int civil = now.year;
    // The stored civil year comes first. Otherwise a stored Hebrew year is converted, so 5800
    // gives civil 2040.
    if (const auto c = ReadWorkingYear(context_.programFolder, kCivilYearFile)) civil = *c;
    else if (const auto h = ReadWorkingYear(context_.programFolder, kHebrewYearFile)) civil = *h - 3760;
    // Clamping keeps a stored year outside 1 … 21240 from opening on a year the boxes cannot hold.
    civil = std::clamp(civil, kFirstCivil, kLastCivil);
    // With updating_ set, neither setValue triggers a computation, so the single explicit
    // Button1Click below is the only one.
    updating_ = true;
    spin1_->setValue(civil);
    spin2_->setValue(civil + 3760);
    updating_ = false;
    Button1Click();
}

void Tfomer::SpinEdit1Change(int civil) {
    if (updating_) return;
    spin2_->setValue(civil + 3760);  // recomputes
}

void Tfomer::SpinEdit2Change(int hebrew) {
    if (updating_) return;
    updating_ = true;
    spin1_->setValue(hebrew - 3760);
    updating_ = false;
    Button1Click();
}

// Only the civil box is set. The valueChanged chain then updates the Hebrew box and recomputes. If
// the year is already shown, no signal fires and nothing is recomputed.
void Tfomer::SpeedButton1Click() {
    const CivilDate now = context_.today ? context_.today() : CivilDate{2025, 1, 1};
    spin1_->setValue(std::clamp(static_cast<int>(now.year), kFirstCivil, kLastCivil));
}

// Both grids' hidden scroll bars take the same position, so their rows stay side by side.
void Tfomer::ScrollBar1Change(int position) {
    civilGrid_->verticalScrollBar()->setValue(position);
    hebrewGrid_->verticalScrollBar()->setValue(position);
}

// Without a calendar state nothing happens. The year label is updated before the Omer file is
// read, so it follows the boxes even when reading fails.
void Tfomer::Button1Click() {
    if (!context_.state) return;
    const int civil = spin1_->value();
    label3_->setText(Q(OmerYearLabel(civil + 3760, civil)));
    const OmerFile file = ReadOmerFile(context_.programFolder);
    // On a file message, grid_ keeps its last good content, and saving and printing use that. The
    // warning box appears only when the message differs from the one already in the status line.
    // Because success clears the status line, a later failure shows the box again.
    if (!file.message.empty()) {
        // The grids stay as they are; the box is shown once, not at every year.
        if (status_->text() != Q(file.message)) {
            status_->setText(Q(file.message));
            ShowMessage(this, MessageKind::Warning, Q(file.message));
        }
        return;
    }
    status_->clear();
    // clearContents removes the old items but keeps the rows and headers. Only the rows that
    // BuildOmerGrid returned are refilled. Rows flagged hebrewKeyed go through HebrewText, and the
    // others are shown as plain text.
    grid_ = BuildOmerGrid(*context_.state, civil, file.days);
    civilGrid_->clearContents();
    hebrewGrid_->clearContents();
    for (int i = 0; i < static_cast<int>(grid_.rows.size()); ++i) {
        const OmerRow& r = grid_.rows[i];
        SetCell(civilGrid_, i, 0, Q(r.weekday));
        SetCell(civilGrid_, i, 1, Q(r.civilDate));
        SetCell(civilGrid_, i, 2, Q(r.omer), Qt::AlignCenter);
        SetCell(hebrewGrid_, i, 0, r.hebrewKeyed ? HebrewText(r.hebrew1) : Q(r.hebrew1));
        SetCell(hebrewGrid_, i, 1, r.hebrewKeyed ? HebrewText(r.hebrew2) : Q(r.hebrew2));
    }
    // Only a successful computation stores the working years, taken from the grid rather than the
    // boxes. Later openings and the shared year files then follow it.
    WriteWorkingYear(context_.programFolder, kHebrewYearFile, grid_.hebrewYear);
    WriteWorkingYear(context_.programFolder, kCivilYearFile, grid_.civilYear);
}

// Does nothing before a first successful computation. The save folder is created under the program
// folder, mkpath succeeding if it already exists. The proposed file name comes from the civil
// year. An empty path means the dialog was cancelled.
void Tfomer::Button2Click() {
    if (grid_.rows.empty()) return;
    const QString folder = QString::fromStdString((context_.programFolder / std::string(kOmerSaveFolder)).string());
    QDir().mkpath(folder);
    const QString path =
        AskSaveFileName(this, QStringLiteral("Enregistrer"), folder, Q(OmerSaveName(grid_.civilYear)));
    if (path.isEmpty()) return;
    if (!WriteTextLines(path.toStdString(), OmerSaveLines(grid_)))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire le fichier ") + path);
}

// Prints the lines built from the current grid at the context's print size. With an empty grid
// there is nothing to print.
void Tfomer::Button3Click() {
    if (grid_.rows.empty()) return;
    QStringList lines;
    for (const std::string& l : OmerPrintLines(grid_)) lines << Q(l);
    PrintTextLines(this, lines, context_.printSize, true);
}

// Shows the glossary entry stored under "@Omer@", its lines joined with carriage returns into one
// message. When no entry is returned, nothing is shown.
void Tfomer::Button4Click() {
    const auto entry = LoadGlossaryEntry(this, context_.programFolder, "@Omer@");
    if (!entry) return;
    QStringList lines;
    for (const std::string& l : *entry) lines << Q(l);
    ShowMessage(this, MessageKind::Information, lines.join(QLatin1Char('\r')));
}

}  // namespace almavor
