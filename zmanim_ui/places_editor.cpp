/*
 * Shows the rows of the current places file in a five-column grid and lets the user add, edit,
 * delete and save places. The constructor builds the grid, three help labels and four buttons,
 * then FormActivate reads the file through ReadPlaceRows and FillGrid loads it. Two flags are
 * shared by the handlers: filling_ hides the grid's own item changes while the code fills it, and
 * modified_ records user changes, so Button2Click only offers to save when something changed.
 * WriteFile checks every row, writes them with WritePlaceRows and refills the grid with the text
 * as written.
 */
#include "places_editor.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs.h"

namespace almavor {

const char* const kAddCityHint = "Pour la saisie, la 1ère lettre de la ville\rest en majuscule, le reste en minuscule.";
const char* const kLatitudeHelp =
    "LATITUDE\rExprimée en 'degré + décimal' séparé par un point ou un virgule.\r"
    "   Exemple : 48.80N ou 48,80N = 48°et 8/10 de degré Nord.\r"
    "Exprimée en 'degré + minutes' séparé par un ° \r   Exemple : 48°50N = 48° et 50 minutes Nord.\r"
    "N pour Nord et S pour Sud.";
const char* const kLongitudeHelp =
    "LONGITUDE\rExprimée en 'degré + décimal' séparé par un point ou un virgule.\r"
    "   Exemple : 2.3E ou 2,3E = 2°et 3/10 de degré Est.\r"
    "Exprimée en 'degré + minutes' séparé par un ° \r   Exemple : 2°20E = 2° et 20 minutes Est.\r"
    "E pour Est et W ou O pour Ouest.";
const char* const kGmtHelp = "GMT\rExemple : +1  ou  -5";

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
// The help texts break lines with '\r', but tooltips need '\n', so Hint swaps them; the message
// boxes of the label handlers get the text as it stands.
QString Hint(const char* utf8) { return Text(utf8).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Rows the grid shows at once; Button1Click scrolls so that a new row is the last of these.
constexpr int kVisibleRows = 18;
constexpr int kLongestNameColumn = 400;  // the window stays within a 1366-pixel screen

}  // namespace

TFNLieux::TFNLieux(const std::filesystem::path& programFolder, QWidget* parent)
    : QWidget(parent), file_(CurrentPlacesFile(programFolder)) {
    setObjectName(QStringLiteral("FNLieux"));
    setWindowTitle(QStringLiteral("Saisie de nouveaux Lieux"));
    // Starting size only: FitNameColumns widens the window when the name columns grow beyond 100
    // pixels.
    setFixedSize(565, 484);

    grid_ = new QTableWidget(0, kPlaceColumnCount, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setAccessibleName(QStringLiteral("Lieux"));
    QStringList titles;
    for (const char* title : kPlaceColumnTitles) titles << Text(title);
    grid_->setHorizontalHeaderLabels(titles);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < kPlaceColumnCount; ++c) grid_->setColumnWidth(c, 100);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->verticalHeader()->hide();
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setTabKeyNavigation(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a selected cell start editing it; with single row selection,
    // currentRow is the row Button3Click deletes.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid_->setFixedWidth(522);

    auto makeLabel = [this](const char* name, const char* caption, const char* hint) {
        auto* label = new QLabel(Text(caption), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setToolTip(Hint(hint));
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("color: #0033aa; text-decoration: underline;"));
        // QLabel has no click signal, so each label sends its events to eventFilter, which opens
        // the matching help on a mouse release.
        label->installEventFilter(this);
        return label;
    };
    label1_ = makeLabel("Label1", "Cliquer ici pour aide pour les latitudes", kLatitudeHelp);
    label2_ = makeLabel("Label2", "Cliquer ici pour aide pour les longitudes", kLongitudeHelp);
    label3_ = makeLabel("Label3", "Cliquer ici pour aide pour les gmt", kGmtHelp);

    auto makeButton = [this](const char* name, const char* caption) {
        auto* button = new QPushButton(Text(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    add_ = makeButton("Button1", "Ajouter une nouvelle ville");
    add_->setToolTip(Hint(kAddCityHint));
    save_ = makeButton("Button2", "Enregister la ville");
    remove_ = makeButton("Button3", "Supprimer une ville");
    close_ = makeButton("Button4", "Fermer");
    close_->setToolTip(QStringLiteral("Fermer pour valider la saisie"));

    auto* labels = new QVBoxLayout;
    labels->setSpacing(2);
    labels->addWidget(label1_);
    labels->addWidget(label2_);
    labels->addWidget(label3_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(save_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1, Qt::AlignHCenter);
    layout->addLayout(labels);
    labels->setAlignment(Qt::AlignLeft);
    layout->addLayout(buttons);

    connect(add_, &QPushButton::clicked, this, &TFNLieux::Button1Click);
    connect(save_, &QPushButton::clicked, this, &TFNLieux::Button2Click);
    connect(remove_, &QPushButton::clicked, this, &TFNLieux::Button3Click);
    connect(close_, &QPushButton::clicked, this, &TFNLieux::Button4Click);
    // itemChanged also fires when FillGrid or Button1Click set items, which is why
    // StringGrid1Edited checks filling_.
    connect(grid_, &QTableWidget::itemChanged, this, &TFNLieux::StringGrid1Edited);
    FormActivate();
}

void TFNLieux::FillGrid(const std::vector<PlaceRow>& rows) {
    // Raised while items are created so itemChanged does not mark the table modified; the grid is
    // rebuilt from rows, and no earlier item is kept.
    filling_ = true;
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < kPlaceColumnCount; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[r][c])));
    filling_ = false;
    FitNameColumns();
}

// The city and country columns as wide as their longest name (at least the
// form's 100 pixels), the grid and the window following.
void TFNLieux::FitNameColumns() {
    const QFontMetrics metrics(grid_->font());
    // Room added to each measured name: the style's focus-frame margin on both sides plus 12
    // pixels.
    const int padding = 2 * grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 12;
    int total = 0;
    for (int c = 0; c < kPlaceColumnCount; ++c) {
        int width = 100;
        // Only the city and country columns are measured; the other three stay at 100 pixels.
        if (c < 2)
            for (int r = 0; r < grid_->rowCount(); ++r)
                if (const QTableWidgetItem* item = grid_->item(r, c))
                    width = std::max(width, metrics.horizontalAdvance(item->text()) + padding);
        width = std::min(width, kLongestNameColumn);
        grid_->setColumnWidth(c, width);
        total += width;
    }
    // Worked example: a longest city of 250 pixels with the other columns at 100 makes total 650,
    // so the grid is 522 + 150 = 672 wide and the window max(565, 715) = 715; with every column at
    // 100 both keep their starting sizes.
    const int gridWidth = 522 + (total - kPlaceColumnCount * 100);
    grid_->setFixedWidth(gridWidth);
    setFixedSize(std::max(565, gridWidth + 43), 484);
}

void TFNLieux::FormActivate() {
    modified_ = false;
    const auto rows = ReadPlaceRows(file_);
    // A missing or unreadable file leaves an empty grid and an error naming the path; a later save
    // hands WritePlaceRows only the rows added here.
    if (!rows) {
        FillGrid({});
        ShowMessage(this, MessageKind::Error,
                    QStringLiteral("Le fichier ") + QString::fromStdString(file_.string()) +
                        QStringLiteral(" est introuvable ou illisible."));
    } else {
        FillGrid(*rows);
    }
    close_->setFocus();
}

std::vector<PlaceRow> TFNLieux::Rows() const {
    // A cell without an item gives an empty string, which FirstIncompleteRow then reports as
    // incomplete.
    std::vector<PlaceRow> rows(static_cast<std::size_t>(grid_->rowCount()));
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < kPlaceColumnCount; ++c)
            if (const QTableWidgetItem* item = grid_->item(r, c)) rows[r][c] = item->text().toStdString();
    return rows;
}

void TFNLieux::StringGrid1Edited() {
    if (!filling_) modified_ = true;
}

void TFNLieux::Button1Click() {
    // Marked modified at once: the new row is empty, so saving is refused by FirstIncompleteRow
    // until all five cells are filled.
    modified_ = true;
    filling_ = true;
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    // Each cell of the new row gets an empty item, so Rows and the delete message find text to
    // read; filling_ keeps this from counting as an edit.
    for (int c = 0; c < kPlaceColumnCount; ++c) grid_->setItem(row, c, new QTableWidgetItem);
    filling_ = false;
    grid_->scrollToItem(grid_->item(row, 0), QAbstractItemView::PositionAtBottom);
    // Taking the scroll value in rows, it puts the new row last of the kVisibleRows shown: row 30
    // gives 30 + 1 - 18 = 13, so rows 13 to 30 are visible; up to row 17 the value stays 0.
    grid_->verticalScrollBar()->setValue(std::max(0, row + 1 - kVisibleRows));
    grid_->setCurrentCell(row, 0);
    grid_->selectRow(row);
}

bool TFNLieux::WriteFile() {
    const std::vector<PlaceRow> rows = Rows();
    // Checked here, before WritePlaceRows makes the same check, so the message can be shown and
    // the incomplete row selected.
    if (const auto bad = FirstIncompleteRow(rows)) {
        ShowMessage(this, MessageKind::Error, QString::fromStdString(IncompleteRowMessage(rows, *bad)));
        grid_->setCurrentCell(static_cast<int>(*bad), 0);
        grid_->selectRow(static_cast<int>(*bad));
        return false;
    }
    // After a failed write modified_ stays set, so saving can be tried again.
    if (!WritePlaceRows(file_, rows)) {
        ShowMessage(this, MessageKind::Error,
                    QStringLiteral("Impossible d'écrire le fichier ") + QString::fromStdString(file_.string()));
        return false;
    }
    modified_ = false;
    // Show what was written: first letters in upper case, cells cleaned.
    std::vector<PlaceRow> written = rows;
    for (PlaceRow& row : written) {
        for (std::string& cell : row) cell = CleanPlaceCell(cell);
        row[0] = UpperFirst(row[0]);
        row[1] = UpperFirst(row[1]);
    }
    // FillGrid replaces every item, losing the current cell, so the current row is noted first and
    // set back afterwards.
    const int current = grid_->currentRow();
    FillGrid(written);
    if (current >= 0 && current < grid_->rowCount()) grid_->setCurrentCell(current, 0);
    return true;
}

void TFNLieux::Button2Click() {
    if (!modified_) return;
    const MessageAnswer answer =
        ShowMessage(this, MessageKind::Confirmation,
                    QStringLiteral("Le fichier des Lieux a été modifié\r\rVoulez vous sauvegarder les modifications"),
                    MessageButtons::YesCancel);
    if (answer == MessageAnswer::Yes) WriteFile();
}

void TFNLieux::Button3Click() {
    const int row = grid_->currentRow();
    // currentRow is -1 when no row is current, and then there is nothing to delete.
    if (row < 0 || row >= grid_->rowCount()) return;
    auto cell = [&](int c) { return grid_->item(row, c) ? grid_->item(row, c)->text() : QString(); };
    const QString text = QStringLiteral("Vous allez supprimer la localité\r") + cell(0) + QStringLiteral(" de ") +
                         cell(1) + QStringLiteral("\rdu fichier lieux.cal\r\rEtes-vous sûr ?");
    if (ShowMessage(this, MessageKind::Confirmation, text, MessageButtons::YesNo) != MessageAnswer::Yes) return;
    grid_->removeRow(row);
    modified_ = true;
    // The deletion is saved at once; if another row is incomplete, WriteFile selects that row
    // instead and the deletion stays in the grid only, with modified_ still set.
    WriteFile();
}

void TFNLieux::Button4Click() { close(); }

void TFNLieux::Label1Click() { ShowMessage(this, MessageKind::Warning, Text(kLatitudeHelp)); }
void TFNLieux::Label2Click() { ShowMessage(this, MessageKind::Warning, Text(kLongitudeHelp)); }
void TFNLieux::Label3Click() { ShowMessage(this, MessageKind::Warning, Text(kGmtHelp)); }

bool TFNLieux::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release over a label acts as its click; the event is then passed on to
    // QWidget::eventFilter rather than consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == label1_) Label1Click();
        else if (watched == label2_) Label2Click();
        else if (watched == label3_) Label3Click();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace almavor
