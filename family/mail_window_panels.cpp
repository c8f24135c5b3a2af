// TFReplace: its panels, built once.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs.h"
#include "mail_merge.h"
#include "mail_windows.h"
#include "widgets.h"

namespace almavor {

namespace {
// Each of the three counts in the persons panel is a plain label made here, with a width fixed in
// pixels.
QLabel* Fixed(QWidget* parent, const char* name, int width) {
    QLabel* l = PlainLabel(parent, name);
    l->setFixedWidth(width);  // a count never moves its neighbours
    return l;
}
}  // namespace

TFReplace::TFReplace(const MailContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("TFReplace"));
    updating_ = true;  // no selection before every control exists
    setWindowTitle(QStringLiteral("Mailing"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* menu = bar->addMenu(QStringLiteral("&Recherche"));
    // The two menu actions are kept in search_ and printFound_ so that EnableCommands can switch
    // them together with the buttons.
    search_ = menu->addAction(QStringLiteral("Recherche une fiche selon le Nom"), this, [this] { SearchByNameClick(); });
    search_->setObjectName(QStringLiteral("Recherche1"));
    printFound_ = menu->addAction(QStringLiteral("Imprimer la fiche trouvée jointe"), this, [this] { PrintFoundClick(); });
    printFound_->setObjectName(QStringLiteral("Imprimer1"));
    layout->setMenuBar(bar);
    auto* row = new QHBoxLayout;
    // The stretch factors 3 and 2 give the model panel three fifths of the width and the period
    // and persons column the rest.
    row->addWidget(BuildModelPanel(), 3);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildPeriodPanel());
    // The persons panel takes all the spare height of the right column, and the period panel keeps
    // its natural size.
    right->addWidget(BuildPersonsPanel(), 1);
    row->addLayout(right, 2);
    layout->addLayout(row, 1);
    auto* buttons = new QHBoxLayout;
    auto* open = NamedButton(this, "BitBtnOuvrir", QStringLiteral("Ouverture d'une base de donnée puis d'un fichier modèle"));
    open->setToolTip(QStringLiteral("Selection d'une Base de données\npuis ouverture d'un fichier modèle"));
    connect(open, &QPushButton::clicked, this, [this] { OpenClick(); });
    mailing_ = NamedButton(this, "BitBtnMailing", QStringLiteral("Mailing"));
    connect(mailing_, &QPushButton::clicked, this, [this] { MailingClick(); });
    auto* close = NamedButton(this, "BitBtnFermer", QStringLiteral("Fermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(open);
    buttons->addStretch(1);
    buttons->addWidget(mailing_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // PeriodChange may run from here on. TodayClick fills the spin boxes with today, or 2000-01-01
    // when the context has no clock, and computes a first selection on the table not yet opened.
    updating_ = false;
    TodayClick();
    // Insert, save model, mailing and both menu actions stay disabled until OpenFiles has read
    // both a table and a model.
    EnableCommands(false);
    resize(1100, 640);
}

QGroupBox* TFReplace::BuildModelPanel() {
    auto* box = new QGroupBox(QStringLiteral("Modèle de lettre"), this);
    auto* grid = new QGridLayout(box);
    model_ = new QPlainTextEdit(box);
    model_->setObjectName(QStringLiteral("Memo1"));
    model_->setAccessibleName(QStringLiteral("Modèle de lettre"));
    model_->setFont(TableFont(10));
    model_->setPlainText(QStringLiteral("Ouvrez une base de données des naissances (BD_NAIS.dbf) ou des décès "
                                        "(BD_DC.dbf), puis un fichier modèle (model*.txt)."));
    // The memo spans all three columns of row 0, and the row stretch set below gives that row all
    // the spare height of the box.
    grid->addWidget(model_, 0, 0, 1, 3);
    auto* fieldsLabel = new QLabel(QStringLiteral("&Champs :"), box);
    fields_ = new QListWidget(box);
    fields_->setObjectName(QStringLiteral("ListBox1"));
    fields_->setToolTip(QStringLiteral("Sélection d'un champ pour insérer dans le modèle"));
    fields_->setMaximumHeight(110);
    fieldsLabel->setBuddy(fields_);
    insert_ = NamedButton(box, "BitBtnInserer", QStringLiteral("Insérer un champ dans le texte"));
    connect(insert_, &QPushButton::clicked, this, [this] { InsertFieldClick(); });
    saveModel_ = NamedButton(box, "BitBtnSauverModele", QStringLiteral("Enregistement d'un fichier modèle"));
    connect(saveModel_, &QPushButton::clicked, this, [this] { SaveModelClick(); });
    grid->addWidget(fieldsLabel, 1, 0);
    // The field list spans grid rows 2 and 3, so the insert and save buttons stack beside it in
    // column 1.
    grid->addWidget(fields_, 2, 0, 2, 1);
    grid->addWidget(insert_, 2, 1);
    grid->addWidget(saveModel_, 3, 1);
    grid->setRowStretch(0, 1);
    return box;
}

QGroupBox* TFReplace::BuildPeriodPanel() {
    auto* box = new QGroupBox(QStringLiteral("Période des anniversaires"), this);
    auto* grid = new QGridLayout(box);
    // Creates a named spin box with its caption above it in the given column. Every value change
    // reruns PeriodChange, which returns at once while updating_ is set, so the constructor and
    // its own write-back of the normalised date do not recompute the selection.
    auto spin = [&](const char* name, const QString& caption, int low, int high, int column) {
        QSpinBox* s = NamedSpinBox(box, name, low, high);
        auto* label = new QLabel(caption, box);
        label->setBuddy(s);
        grid->addWidget(label, 0, column);
        grid->addWidget(s, 1, column);
        connect(s, &QSpinBox::valueChanged, this, [this] { PeriodChange(); });
        return s;
    };
    // The day and month accept one past their end, normalised at once.
    day_ = spin("SpinEditJour", QStringLiteral("&Jour"), 1, 32, 0);
    // For example, day 32 in January becomes 1 February, and month 13 of 2024 becomes January
    // 2025, both written back into these boxes by PeriodChange.
    month_ = spin("SpinEditMois", QStringLiteral("M&ois"), 1, 13, 1);
    year_ = spin("SpinEditAnnee", QStringLiteral("&Année"), 1, 9999, 2);
    // N is bounded to 0..kMailingMaxDays. Setting the default of 15 fires valueChanged while
    // updating_ is still true, so no selection is computed here.
    days_ = spin("SpinEditN", QStringLiteral("Dates+&N jours"), 0, kMailingMaxDays, 3);
    days_->setValue(kMailingDefaultDays);
    withoutDate_ = new QCheckBox(QStringLiteral("&Sans date"), box);
    withoutDate_->setObjectName(QStringLiteral("CheckBoxSansDate"));
    connect(withoutDate_, &QCheckBox::toggled, this, [this] { PeriodChange(); });
    auto* today = NamedButton(box, "BitBtnAujourdhui", QStringLiteral("Date d'aujourd'hui"));
    connect(today, &QPushButton::clicked, this, [this] { TodayClick(); });
    grid->addWidget(withoutDate_, 2, 0, 1, 2);
    grid->addWidget(today, 2, 2, 1, 2);
    return box;
}

QGroupBox* TFReplace::BuildPersonsPanel() {
    auto* box = new QGroupBox(QStringLiteral("Personnes"), this);
    auto* grid = new QGridLayout(box);
    // The widths are 140, 160 and 140 pixels, one for each of the total, selected and handled
    // counts.
    total_ = Fixed(box, "LabelTotal", 140);
    selectedCount_ = Fixed(box, "LabelSelection", 160);
    handled_ = Fixed(box, "LabelTraitees", 140);
    auto* selectedLabel = new QLabel(QStringLiteral("Fiches &sélectionnées :"), box);
    selected_ = new QListWidget(box);
    selected_->setObjectName(QStringLiteral("ListBox2"));
    selectedLabel->setBuddy(selected_);
    // The double-click passes the row index of the item. PersonsDoubleClick reads that index as a
    // surname or a found row, depending on listMode_.
    connect(selected_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { PersonsDoubleClick(selected_->row(item)); });
    auto* personsLabel = new QLabel(QStringLiteral("&Liste des personnes"), box);
    persons_ = new QPlainTextEdit(box);
    persons_->setObjectName(QStringLiteral("Memo2"));
    // This is a read-only log. MailingClick appends the letters saved or printed to it, and
    // SearchByNameClick appends its hint.
    persons_->setReadOnly(true);
    persons_->setFont(TableFont(9));
    personsLabel->setBuddy(persons_);
    grid->addWidget(total_, 0, 0);
    grid->addWidget(selectedCount_, 0, 1);
    grid->addWidget(handled_, 0, 2);
    grid->addWidget(selectedLabel, 1, 0, 1, 3);
    grid->addWidget(selected_, 2, 0, 1, 3);
    grid->addWidget(personsLabel, 3, 0, 1, 3);
    grid->addWidget(persons_, 4, 0, 1, 3);
    return box;
}

}  // namespace almavor
