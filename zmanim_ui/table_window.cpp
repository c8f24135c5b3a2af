// The table window: its layout, the views and the run it shows. Saving,
// printing, the workbooks and the twilight table are in table_window_panels.cpp.
#include "table_window.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "dialogs.h"
#include "table_views.h"
#include "widgets.h"

namespace almavor {

namespace {

// Builds one of the three read-only text pages: no wrapping, so each line of the table stays one
// line, and a tab stop every eight widths of the digit '0', the same eight-character stops that
// ExpandTabs uses when the lines are printed.
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, const QString& accessibleName, int pointSize) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setAccessibleName(accessibleName);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(TableFont(pointSize));
    // With a '0' 7 pixels wide, for example, the stops fall every 56 pixels.
    memo->setTabStopDistance(QFontMetricsF(memo->font()).horizontalAdvance(QLatin1Char('0')) * 8);
    return memo;
}

}  // namespace

// Builds the five pages and stacks them, lays out the header, the buttons, the stack and the
// twilight panel, and then shows an empty table so the model, the memo and the chart exist from
// the start.
TFMemH::TFMemH(const Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("FMemH"));
    setWindowTitle(QStringLiteral("Table des horaires"));
    setWindowFlag(Qt::Tool);
    // Fits a 1366 x 768 screen with its title bar and a task bar.
    setMinimumSize(900, 560);
    resize(1300, 690);

    // The model, like every widget here, is parented to the window and deleted with it.
    model_ = new TimeTableModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setAccessibleName(QStringLiteral("Grille des horaires"));
    grid_->setModel(model_);
    grid_->setFont(TableFont(9));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setWordWrap(false);
    // Fixed rows of the font's height plus 4 pixels, so the view never measures rows one by one,
    // however long the run.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->hide();  // the date names the row
    grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid_->font()).height() + 4);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QFont headerFont = grid_->horizontalHeader()->font();
    // One point smaller than the default header font, but never below 7: 9 gives 8, and 7 stays 7;
    // a font sized in pixels reports -1 and also ends at 7.
    headerFont.setPointSize(std::max(7, headerFont.pointSize() - 1));
    grid_->horizontalHeader()->setFont(headerFont);

    memo_ = MakeMemo(this, "Memo1", QStringLiteral("Mémo des horaires"), 9);
    help_ = MakeMemo(this, "Memo3", QStringLiteral("Aide"), 9);
    twilight_ = MakeMemo(this, "Memo2", QStringLiteral("Table des crépuscules"), 8);
    chartView_ = new QChartView(this);
    chartView_->setObjectName(QStringLiteral("Chart1"));
    chartView_->setAccessibleName(QStringLiteral("Graphique des horaires"));
    chartView_->setRenderHint(QPainter::Antialiasing);

    // ShowView picks the page by its widget, so the order of this stack does not decide which page
    // a View shows.
    stack_ = new QStackedWidget(this);
    stack_->addWidget(grid_);
    stack_->addWidget(memo_);
    stack_->addWidget(chartView_);
    stack_->addWidget(help_);
    stack_->addWidget(twilight_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(BuildHeader());
    layout->addWidget(BuildButtons());
    // The stretch of 1 gives the stack all the height that the header, the buttons and the
    // twilight panel leave.
    layout->addWidget(stack_, 1);
    layout->addWidget(BuildTwilightPanel());

    // ShowTable needs the header labels and the buttons, so it must come after the Build calls. It
    // marks a table as present and enables buttons, which the next two lines undo until a real run
    // arrives.
    ShowTable(TimeTable{});
    hasTable_ = false;
    // fourteen_ is listed here too, because ShowTable enabled it whenever seconds are not shown.
    for (QPushButton* b : {print_, save_, graphs_, fourteen_, allColumns_, showFile_}) b->setEnabled(false);
    ShowView(View::Grid);
}

TFMemH::~TFMemH() = default;

// The red title line for the run's notice, above a row of seven sunken labels that FillHeader
// fills in the same order as its texts.
QWidget* TFMemH::BuildHeader() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(box);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->setTextFormat(Qt::PlainText);
    title_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    // Keeps its height when the notice appears, so nothing moves.
    title_->setMinimumHeight(QFontMetrics(title_->font()).height() + 2);
    layout->addWidget(title_);
    auto* row = new QHBoxLayout;
    // The labels are named Label2 to Label8, one after the title's Label1.
    for (int i = 0; i < 7; ++i) {
        headerLabels_[i] = new QLabel(box);
        headerLabels_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        headerLabels_[i]->setTextFormat(Qt::PlainText);
        headerLabels_[i]->setFrameShape(QFrame::Panel);
        headerLabels_[i]->setFrameShadow(QFrame::Sunken);
        // The city (1) and the opinion (6) get a stretch of 3 and the others 2, so the longer
        // texts get more room.
        row->addWidget(headerLabels_[i], i == 1 ? 3 : i == 6 ? 3 : 2);
    }
    layout->addLayout(row);
    return box;
}

// Two rows in a grid: the seven view and table buttons on row 0 and the five workbook, save, print
// and back buttons on row 1, each in the next free column.
QWidget* TFMemH::BuildButtons() {
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    print_ = NamedButton(box, "BitBtn1", QStringLiteral("Imprimer"));
    save_ = NamedButton(box, "BitBtn2", QStringLiteral("Enregister"));
    back_ = NamedButton(box, "BitBtn3", QStringLiteral("Retour à l'écran du choix"));
    showGrid_ = NamedButton(box, "Button5", QStringLiteral("Voir la grille"));
    showMemo_ = NamedButton(box, "Button4", QStringLiteral("Voir le mémo"));
    showChart_ = NamedButton(box, "Button9", QStringLiteral("Voir le graphique"));
    showFile_ = NamedButton(box, "Button8", QStringLiteral("Voir le fichier"));
    fourteen_ = NamedButton(box, "Button6", QStringLiteral("Tableaux 14 colonnes"));
    allColumns_ = NamedButton(box, "Button7", QStringLiteral("Tableaux toutes les colonnes"));
    tableHelp_ = NamedButton(box, "Button3", QStringLiteral("Aide"));
    graphs_ = NamedButton(box, "Button1", QStringLiteral("Graphiques"));
    graphHelp_ = NamedButton(box, "Button2", QStringLiteral("Aide"));
    tableHelp_->setAccessibleName(QStringLiteral("Aide des tableaux"));
    graphHelp_->setAccessibleName(QStringLiteral("Aide des graphiques"));
    const QString limit = QStringLiteral("Le nombre de lignes de la grille est limité à 380 ou un peu moins.");
    showMemo_->setToolTip(limit);
    showGrid_->setToolTip(limit);
    showChart_->setToolTip(QStringLiteral("Les colonnes choisies au fil des dates du calcul"));
    showFile_->setToolTip(QStringLiteral("Ouvre le fichier zemanim.txt"));
    // The three views: one checked at a time. Each acts when it becomes
    // checked, whatever checked it: the mouse, the keyboard or a screen
    // reader's action.
    viewButtons_ = new QButtonGroup(this);
    for (QPushButton* b : {showGrid_, showMemo_, showChart_}) {
        b->setCheckable(true);
        viewButtons_->addButton(b);
    }
    // The grid starts checked. This runs before the toggled connections below exist, so no handler
    // fires.
    showGrid_->setChecked(true);

    QPushButton* first[] = {showGrid_, showMemo_, showChart_, showFile_, fourteen_, allColumns_, tableHelp_};
    QPushButton* second[] = {graphs_, graphHelp_, save_, print_, back_};
    int column = 0;
    for (QPushButton* b : first) layout->addWidget(b, 0, column++);
    column = 0;
    for (QPushButton* b : second) layout->addWidget(b, 1, column++);

    connect(print_, &QPushButton::clicked, this, &TFMemH::BitBtn1Click);
    connect(save_, &QPushButton::clicked, this, &TFMemH::BitBtn2Click);
    connect(back_, &QPushButton::clicked, this, &TFMemH::BitBtn3Click);
    connect(graphs_, &QPushButton::clicked, this, &TFMemH::Button1Click);
    connect(graphHelp_, &QPushButton::clicked, this, &TFMemH::Button2Click);
    connect(tableHelp_, &QPushButton::clicked, this, &TFMemH::Button3Click);
    // Runs a handler only on a button's turn to checked. Pressing "Voir le mémo" unchecks
    // showGrid_, which is ignored, and checks showMemo_, which calls Button4Click.
    const auto whenChecked = [this](QPushButton* button, void (TFMemH::*handler)()) {
        connect(button, &QPushButton::toggled, this, [this, handler](bool checked) {
            if (checked) (this->*handler)();
        });
    };
    whenChecked(showMemo_, &TFMemH::Button4Click);
    whenChecked(showGrid_, &TFMemH::Button5Click);
    whenChecked(showChart_, &TFMemH::Button9Click);
    connect(fourteen_, &QPushButton::clicked, this, &TFMemH::Button6Click);
    connect(allColumns_, &QPushButton::clicked, this, &TFMemH::Button7Click);
    connect(showFile_, &QPushButton::clicked, this, &TFMemH::Button8Click);
    return box;
}

// The panel of the twilight table: three edits whose trimmed text Button10Click reads (defaults
// -16.1, -1 and 0.1), a heading over them, and the four twilight buttons.
QGroupBox* TFMemH::BuildTwilightPanel() {
    auto* box = new QGroupBox(QStringLiteral("Hauteur du centre du soleil aux crépuscules en degrés"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* layout = new QHBoxLayout(box);
    auto makeEdit = [box](const char* name, const char* text, const QString& label) {
        auto* edit = new QLineEdit(QString::fromUtf8(text), box);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(label);
        edit->setMaximumWidth(70);
        return edit;
    };
    twilightMin_ = makeEdit("Edit1", "-16.1", QStringLiteral("minimum"));
    twilightMax_ = makeEdit("Edit2", "-1", QStringLiteral("maximum"));
    twilightStep_ = makeEdit("Edit3", "0.1", QStringLiteral("incrément"));
    // The blanks in the heading set its three words roughly over the three edits that follow it.
    auto* heads = new QLabel(QStringLiteral("minimum     maximum    incrément"), box);
    heads->setTextFormat(Qt::PlainText);
    heads->setBuddy(twilightMin_);
    twilightRun_ = NamedButton(box, "Button10", QStringLiteral("Calculer"));
    twilightGraph_ = NamedButton(box, "Button11", QStringLiteral("Graphique"));
    twilightPrint_ = NamedButton(box, "Button12", QStringLiteral("Imprimer"));
    twilightSave_ = NamedButton(box, "Button13", QStringLiteral("Enregistrer"));
    twilightGraph_->setAccessibleName(QStringLiteral("Graphique des crépuscules"));
    twilightPrint_->setAccessibleName(QStringLiteral("Imprimer les crépuscules"));
    twilightSave_->setAccessibleName(QStringLiteral("Enregistrer les crépuscules"));
    layout->addWidget(heads);
    layout->addWidget(twilightMin_);
    layout->addWidget(twilightMax_);
    layout->addWidget(twilightStep_);
    layout->addWidget(twilightRun_);
    layout->addWidget(twilightGraph_);
    layout->addWidget(twilightPrint_);
    layout->addWidget(twilightSave_);
    // The stretch keeps the edits and buttons packed to the left.
    layout->addStretch();
    connect(twilightRun_, &QPushButton::clicked, this, &TFMemH::Button10Click);
    connect(twilightGraph_, &QPushButton::clicked, this, &TFMemH::Button11Click);
    connect(twilightPrint_, &QPushButton::clicked, this, &TFMemH::Button12Click);
    connect(twilightSave_, &QPushButton::clicked, this, &TFMemH::Button13Click);
    return box;
}

// The model's table is the last one handed to ShowTable, or the empty table set by the
// constructor.
const TimeTable& TFMemH::Table() const { return model_->Table(); }

TFMemH::View TFMemH::CurrentView() const { return view_; }

// Records the view and brings up its page, then makes the three view buttons match it.
void TFMemH::ShowView(View view) {
    view_ = view;
    // Indexed by the View value, so this array must keep the enum's order: Grid, Memo, Chart,
    // Help, Twilight.
    QWidget* pages[] = {grid_, memo_, chartView_, help_, twilight_};
    stack_->setCurrentWidget(pages[static_cast<int>(view)]);
    // The help and the twilight table leave the three unchecked.
    const QSignalBlocker grid(showGrid_), memo(showMemo_), chart(showChart_);
    viewButtons_->setExclusive(false);
    showGrid_->setChecked(view == View::Grid);
    showMemo_->setChecked(view == View::Memo);
    showChart_->setChecked(view == View::Chart);
    viewButtons_->setExclusive(true);
}

// Return or Enter on a focused button presses it, as the space bar does.
void TFMemH::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only a focused button is clicked. An edit or any other widget gets the usual key
        // handling below.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
            button->click();
            // The handled key is not passed on to QWidget.
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Makes the seven header texts in label order. `two` pads to two digits, so day 5 and month 3 give
// "05/03/" before the year.
void TFMemH::FillHeader(const TableOptions& o) {
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString texts[7] = {
        QStringLiteral(" Date : ") + two(o.fromDay) + QLatin1Char('/') + two(o.fromMonth) + QLatin1Char('/') +
            QString::number(o.fromYear),
        QStringLiteral(" Ville : ") + Q(o.place.city),
        QStringLiteral(" Pays : ") + Q(o.place.country),
        QStringLiteral(" Latitude : ") + Q(o.place.latitudeText),
        QStringLiteral(" Longitude : ") + Q(o.place.longitudeText),
        QStringLiteral(" GMT : ") + Q(o.place.gmtText),
        QStringLiteral(" Avis : ") + Q(o.opinion),
    };
    for (int i = 0; i < 7; ++i) headerLabels_[i]->setText(texts[i]);
}

// Stores the place and dates for a twilight table computed before any run and shows them in the
// header. The grid, the memo and the chart are left as they are, and the next ShowTable replaces
// runOptions_.
void TFMemH::SetRunContext(const TableOptions& options) {
    runOptions_ = options;
    FillHeader(options);
}

// Without a table, the 14-column button stays disabled whatever the seconds setting.
void TFMemH::SetSecondsShown(bool shown) {
    secondsShown_ = shown;
    fourteen_->setEnabled(hasTable_ && !secondsShown_);
}

void TFMemH::SizeGridColumns() {
    // The widths of the original grid (39 for the times, 82 for the tenth
    // hour, 150 for the 'hamets), in the units of today's fonts.
    const QFontMetrics metrics(grid_->font());
    // A sixth of the '0' width: with a 7-pixel '0', the unit is 7/6, so a time column gets 39 ×
    // 7/6 = 45.5, truncated to 45, plus 8, which is 53 pixels; a tenth-hour column gets 95 + 8 =
    // 103.
    const double unit = metrics.horizontalAdvance(QLatin1Char('0')) / 6.0;
    const TableKind kind = model_->Table().options.kind;
    const int base = kind == TableKind::TenthHour ? 82 : kind == TableKind::Hamets ? 150 : 39;
    // The date column fits "Date" or the widest label of the first 50 rows, plus 12 pixels.
    // Measuring only 50 rows keeps the cost fixed for long runs.
    int dateWidth = metrics.horizontalAdvance(QStringLiteral("Date")) + 12;
    for (std::size_t r = 0; r < std::min<std::size_t>(model_->Table().rows.size(), 50); ++r)
        dateWidth = std::max(dateWidth, metrics.horizontalAdvance(Q(model_->Table().rows[r].label)) + 12);
    grid_->setColumnWidth(0, dateWidth);
    const QFontMetrics headerMetrics(grid_->horizontalHeader()->font());
    // Room around a header line: twice the style's header margin plus 4, but at least 8. A margin
    // of 4 gives 12.
    const int margins = std::max(8, 2 * grid_->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4);
    // Column 0 is the date and was sized above.
    for (int c = 1; c < model_->columnCount(); ++c) {
        // Wide enough for the times and, within reason, for the caption's
        // longest line (the whole caption is the header's tooltip).
        // Every caption line is shown whole: centred in a column too narrow,
        // "Mi-journée" would lose its first letters. The captions of the
        // times are wrapped short, so their columns stay narrow.
        const int cellWidth = static_cast<int>(base * unit) + 8;
        int width = cellWidth;
        // A header may hold several lines split at '\n'. The column takes the wider of the cell
        // width and its widest line plus margins.
        const QStringList lines = model_->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n'));
        for (const QString& line : lines) width = std::max(width, headerMetrics.horizontalAdvance(line) + margins);
        grid_->setColumnWidth(c, width);
    }
}

// Order matters: the model must hold the new table before SizeGridColumns measures it. The memo
// and the chart are rebuilt from the same table.
void TFMemH::ShowTable(const TimeTable& table) {
    runOptions_ = table.options;
    FillHeader(table.options);
    title_->setText(Q(table.notice).trimmed());

    model_->SetTable(table);
    SizeGridColumns();

    QStringList lines;
    for (const std::string& line : TimeTableLines(table)) lines << Q(line);
    memo_->setPlainText(lines.join(QLatin1Char('\n')));

    // setChart takes the new chart and releases the old one without deleting it. The old chart is
    // deleted only after the view holds the new one, so the view never shows a freed chart.
    QChart* old = chartView_->chart();
    chartView_->setChart(BuildTimeChart(table));
    if (old) delete old;

    hasTable_ = true;
    for (QPushButton* b : {print_, save_, graphs_, allColumns_, showFile_}) b->setEnabled(true);
    // With an engine, its own seconds option wins; without one, the last SetSecondsShown value
    // stays.
    if (context_.zmanim) secondsShown_ = context_.zmanim->options.showSeconds;
    fourteen_->setEnabled(!secondsShown_);
    // A new table arriving while help is shown returns to the view that was open before the help.
    // The twilight page stays where it is.
    if (view_ == View::Help) ShowView(viewBeforeHelp_);
}

// These three are reached through whenChecked. ShowView blocks the buttons' signals, so checking
// them there does not loop back here.
void TFMemH::Button4Click() { ShowView(View::Memo); }
void TFMemH::Button5Click() { ShowView(View::Grid); }
void TFMemH::Button9Click() { ShowView(View::Chart); }
// Only emits the signal. The window does not hide or close itself here.
void TFMemH::BitBtn3Click() { emit backToChoice(); }

}  // namespace almavor
