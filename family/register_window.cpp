// TFVardel: the register window of births, deaths and other events.
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs.h"
#include "family_windows.h"
#include "mail_windows.h"
#include "widgets.h"

namespace almavor {

namespace {

// A function-local static holding an optional replacement for the interval dialog. When it holds a
// callable, SelectAnnivClick calls it instead of showing TFChoixD.
IntervalAnswer& IntervalAnswerHook() {
    static IntervalAnswer hook;
    return hook;
}

std::string S(const QString& s) { return s.toStdString(); }

// Only "Mme" and "Mle", after trimming, count as feminine; the comparison is case-sensitive.
// Empty, "M", "M." and any other text all give the masculine heading.
bool IsFeminine(const QString& title) {
    const QString t = title.trimmed();
    return t == QStringLiteral("Mme") || t == QStringLiteral("Mle");
}

// Common tail of the J/N tooltips; each caller puts its own opening in front of it.
const char* const kNightHintEnd =
    "a eu lieu entre tombée de la nuit et minuit).\rSi cette case est vide, c'est le Jour qui est pris en compte.";

// The program's texts break lines with '\r'; Qt tooltips need '\n'.
QString Hint(const char* text) { return QString::fromUtf8(text).replace('\r', '\n'); }

}  // namespace

// Installing an empty callable brings back the dialog.
void AnswerIntervalsBy(IntervalAnswer answer) { IntervalAnswerHook() = std::move(answer); }

// BuildLayout must run before SetKind, because SetKind shows and hides the panels and fills the
// form it builds.
TFVardel::TFVardel(const FamilyWindowContext& context, FamilyRecordKind kind, StoreKind store, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName("TFVardel");
    BuildLayout();
    SetKind(kind, store);
}

// A maxLength of zero or less keeps QLineEdit's default limit.
static QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

// Adds "label: field" to a form with the label as the field's buddy.
static void AddRow(QFormLayout* form, const QString& label, QWidget* field) {
    auto* l = new QLabel(label);
    l->setBuddy(field);
    form->addRow(l, field);
}

// A Hebrew first name is typed in the program's Latin keys and stored as
// typed; the label beside the box shows it in Hebrew letters.
static QLabel* AddHebrewNameRow(QFormLayout* form, const QString& label, QLineEdit* field, const char* shownName) {
    auto* row = new QWidget;
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* shown = new QLabel;
    shown->setObjectName(shownName);
    shown->setTextFormat(Qt::PlainText);
    // The Hebrew rendering reads right to left and has a fixed 110-pixel width, so the typed box
    // takes the remaining space.
    shown->setLayoutDirection(Qt::RightToLeft);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setFixedWidth(110);
    shown->setAccessibleName(label + QStringLiteral(" en hébreu"));
    h->addWidget(field, 1);
    h->addWidget(shown);
    auto* l = new QLabel(label);
    l->setBuddy(field);
    form->addRow(l, row);
    // The label follows every textChanged, including FillForm and clear, so it always mirrors what
    // is in the box.
    QObject::connect(field, &QLineEdit::textChanged, shown,
                     [shown](const QString& text) { shown->setText(HebrewText(text.toStdString())); });
    return shown;
}

// Puts the heading above three side-by-side parts: the two-column person form, the deceased panel
// and the event description. SetKind decides which of these are visible for the register kind.
QWidget* TFVardel::BuildPersonPanel() {
    auto* box = new QGroupBox;
    auto* v = new QVBoxLayout(box);
    heading_ = new QLabel;
    heading_->setObjectName("LabelCorrespondant");
    v->addWidget(heading_);
    auto* columns = new QHBoxLayout;
    v->addLayout(columns);

    personPanel_ = new QWidget;
    auto* personColumns = new QHBoxLayout(personPanel_);
    personColumns->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    auto* form2 = new QFormLayout;
    personColumns->addLayout(form);
    personColumns->addLayout(form2);
    // The maximum lengths limit what can be typed: three characters for titles, five for the
    // street number and six for the postcode.
    title_ = NamedEdit(this, "EditN", 3);
    surname_ = NamedEdit(this, "EditNom", 50);
    firstName_ = NamedEdit(this, "EditPre", 50);
    hebrewName_ = NamedEdit(this, "EditPreh", 50);
    careOf_ = NamedEdit(this, "EditChez", 50);
    streetNumber_ = NamedEdit(this, "EditNum", 5);
    street_ = NamedEdit(this, "EditAdresse", 50);
    postcode_ = NamedEdit(this, "EditCode", 6);
    town_ = NamedEdit(this, "EditVille", 50);
    country_ = NamedEdit(this, "EditPays", 50);
    phone_ = NamedEdit(this, "EditTel", 45);
    notes_ = NamedEdit(this, "EditNotes", 100);
    AddRow(form, QStringLiteral("Titre (M Mme Mle)"), title_);
    AddRow(form, QStringLiteral("Nom"), surname_);
    AddRow(form, QStringLiteral("Prénom"), firstName_);
    hebrewNameShown_ = AddHebrewNameRow(form, QStringLiteral("Prénom hébraïque"), hebrewName_, "LabelPrehHebreu");
    AddRow(form, QStringLiteral("Chez"), careOf_);
    AddRow(form2, QStringLiteral("N°"), streetNumber_);
    AddRow(form2, QStringLiteral("Adresse"), street_);
    AddRow(form2, QStringLiteral("Code postal"), postcode_);
    AddRow(form2, QStringLiteral("Ville"), town_);
    AddRow(form2, QStringLiteral("Pays"), country_);
    AddRow(form2, QStringLiteral("Téléphone"), phone_);
    AddRow(form, QStringLiteral("Notes"), notes_);
    // Typing a title re-runs ApplyKindLabels, so the heading switches to CORRESPONDANTE as soon as
    // "Mme" is typed.
    connect(title_, &QLineEdit::textChanged, this, [this] { ApplyKindLabels(); });
    columns->addWidget(personPanel_);

    deceasedPanel_ = new QWidget;
    auto* dv = new QVBoxLayout(deceasedPanel_);
    deceasedHeading_ = new QLabel;
    deceasedHeading_->setObjectName("LabelDefunt");
    dv->addWidget(deceasedHeading_);
    auto* dform = new QFormLayout;
    dv->addLayout(dform);
    deceasedTitle_ = NamedEdit(this, "EditNDc", 3);
    deceasedSurname_ = NamedEdit(this, "EditNomDc", 50);
    deceasedFirstName_ = NamedEdit(this, "EditPreDc", 50);
    deceasedHebrewName_ = NamedEdit(this, "EditPrehDc", 50);
    AddRow(dform, QStringLiteral("Titre du défunt"), deceasedTitle_);
    AddRow(dform, QStringLiteral("Nom du défunt"), deceasedSurname_);
    AddRow(dform, QStringLiteral("Prénom du défunt"), deceasedFirstName_);
    deceasedHebrewNameShown_ = AddHebrewNameRow(dform, QStringLiteral("Prénom hébraïque du défunt"),
                                                deceasedHebrewName_, "LabelPrehDcHebreu");
    dv->addStretch();
    // Likewise for the deceased heading, DEFUNT or DEFUNTE.
    connect(deceasedTitle_, &QLineEdit::textChanged, this, [this] { ApplyKindLabels(); });
    columns->addWidget(deceasedPanel_);

    // The free-text description is shown only for the event register.
    description_ = new QPlainTextEdit;
    description_->setObjectName("MemoEvenement");
    description_->setAccessibleName(QStringLiteral("Description de l'événement"));
    columns->addWidget(description_);
    return box;
}

static QSpinBox* DateSpin(QWidget* parent, const char* name, int low, int high) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    return s;
}

QWidget* TFVardel::BuildDatesPanel() {
    auto* box = new QGroupBox(QStringLiteral("Dates"));
    auto* grid = new QGridLayout(box);
    day_ = DateSpin(this, "SpinJour", 1, 31);
    // Months start at 0, while days start at 1. FillForm treats a stored month of 0 as "no date"
    // and leaves the boxes unchanged.
    month_ = DateSpin(this, "SpinMois", 0, 12);
    year_ = DateSpin(this, "SpinAnnee", 1, 9999);
    night_ = NamedEdit(this, "EditJN", 1);
    night_->setMaximumWidth(40);
    auto* dateLabel = new QLabel(QStringLiteral("Date civile (jour, mois, année)"));
    dateLabel->setBuddy(day_);
    month_->setAccessibleName(QStringLiteral("Mois"));
    year_->setAccessibleName(QStringLiteral("Année"));
    auto* nightLabel = new QLabel(QStringLiteral("J/N"));
    nightLabel->setBuddy(night_);
    nightLabel->setMinimumWidth(70);
    // Kept so that SetKind can relabel the box as "J/N" or "Nuit (O/N)".
    nightLabel_ = nightLabel;
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(day_, 0, 1);
    grid->addWidget(month_, 0, 2);
    grid->addWidget(year_, 0, 3);
    grid->addWidget(nightLabel, 0, 4);
    grid->addWidget(night_, 0, 5);
    hebrewDate_ = new QLabel;
    hebrewDate_->setObjectName("LabelDateHebraique");
    hebrewDate_->setMinimumWidth(260);
    grid->addWidget(hebrewDate_, 0, 6);
    grid->setColumnStretch(6, 1);

    // Burial date row, shown only for deaths; it spans all seven grid columns.
    burialPanel_ = new QWidget;
    auto* bl = new QHBoxLayout(burialPanel_);
    bl->setContentsMargins(0, 0, 0, 0);
    burialDay_ = DateSpin(this, "SpinJourInh", 1, 31);
    burialMonth_ = DateSpin(this, "SpinMoisInh", 0, 12);
    burialYear_ = DateSpin(this, "SpinAnneeInh", 1, 9999);
    burialNight_ = NamedEdit(this, "EditJNInh", 1);
    burialNight_->setMaximumWidth(40);
    auto* burialLabel = new QLabel(QStringLiteral("Inhumation (jour, mois, année)"));
    burialLabel->setBuddy(burialDay_);
    burialMonth_->setAccessibleName(QStringLiteral("Mois de l'inhumation"));
    burialYear_->setAccessibleName(QStringLiteral("Année de l'inhumation"));
    burialNight_->setAccessibleName(QStringLiteral("J/N de l'inhumation"));
    burialNight_->setToolTip(Hint("Répondre par J (Jour) ou N (Nuit, si l'inhumation ") + Hint(kNightHintEnd));
    burialHebrew_ = new QLabel;
    burialHebrew_->setObjectName("LabelInhumationHebraique");
    burialHebrew_->setMinimumWidth(260);
    for (QWidget* w : std::initializer_list<QWidget*>{burialLabel, burialDay_, burialMonth_, burialYear_,
                                                      burialNight_, burialHebrew_})
        bl->addWidget(w);
    bl->addStretch();
    grid->addWidget(burialPanel_, 1, 0, 1, 7);

    // Index 0 is Bar-Mitsva and index 1 is Bat-Mitsva; FillForm and RecordFromForm map index 1 to
    // the stored sex "F".
    birthPanel_ = new QWidget;
    auto* bp = new QHBoxLayout(birthPanel_);
    bp->setContentsMargins(0, 0, 0, 0);
    sex_ = new QComboBox;
    sex_->setObjectName("ComboBarBat");
    sex_->addItems({QStringLiteral("Bar-Mitsva"), QStringLiteral("Bat-Mitsva")});
    sex_->setAccessibleName(QStringLiteral("Bar-Mitsva ou Bat-Mitsva"));
    barMitsva_ = new QLabel;
    barMitsva_->setObjectName("LabelBarMitsva");
    barMitsva_->setMinimumWidth(240);
    reading_ = new QLabel;
    reading_->setObjectName("LabelParacha");
    reading_->setMinimumWidth(240);
    bp->addWidget(sex_);
    bp->addWidget(barMitsva_);
    bp->addWidget(reading_);
    bp->addStretch();
    grid->addWidget(birthPanel_, 2, 0, 1, 7);

    auto* nextCivilLabel = new QLabel(QStringLiteral("Anniversaire civil"));
    nextCivil_ = new QLabel;
    nextCivil_->setObjectName("LabelAnnivCivil");
    auto* nextHebrewLabel = new QLabel(QStringLiteral("Anniv. hébraïque"));
    nextHebrew_ = new QLabel;
    nextHebrew_->setObjectName("LabelAnnivHebraique");
    grid->addWidget(nextCivilLabel, 3, 0);
    grid->addWidget(nextCivil_, 3, 1, 1, 3);
    grid->addWidget(nextHebrewLabel, 3, 4);
    grid->addWidget(nextHebrew_, 3, 5, 1, 2);
    // Computed texts are shown as plain text, so no markup in them is ever interpreted.
    for (QLabel* l : {hebrewDate_, burialHebrew_, barMitsva_, reading_, nextCivil_, nextHebrew_})
        l->setTextFormat(Qt::PlainText);
    return box;
}

QWidget* TFVardel::BuildCommandPanel() {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    navigator_ = BuildNavigator();
    v->addWidget(navigator_);
    auto* numberRow = new QHBoxLayout;
    number_ = new QSpinBox;
    number_->setObjectName("SpinEdit1");
    // A value of 0 means no record is shown.
    number_->setRange(0, 90000);
    auto* numberLabel = new QLabel(QStringLiteral("Fiche N°"));
    numberLabel->setBuddy(number_);
    countLabel_ = new QLabel;
    countLabel_->setObjectName("LabelNombre");
    countLabel_->setMinimumWidth(110);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(number_);
    numberRow->addWidget(countLabel_);
    v->addLayout(numberRow);
    // Code elsewhere sets this spin box under a QSignalBlocker, so only changes made by the user
    // reach SpinEdit1Change.
    connect(number_, &QSpinBox::valueChanged, this, &TFVardel::SpinEdit1Change);

    // Creates a named button, connects it to a member handler and stacks it in the column.
    const auto button = [&](const char* name, const QString& caption, void (TFVardel::*handler)()) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, handler);
        v->addWidget(b);
        return b;
    };
    button("BtnNouvelle", QStringLiteral("Création d'une nouvelle fiche"), &TFVardel::NouvelleFicheClick);
    button("BtnEnregistrerNouvelle", QStringLiteral("Enregistrer nouvelle fiche"), &TFVardel::EnregistrerNouvelleClick);
    button("BtnEnregistrerModif", QStringLiteral("Enregistrer modifications"), &TFVardel::EnregistrerModifClick);
    button("BtnSupprimer", QStringLiteral("Supprimer cette fiche"), &TFVardel::SupprimerClick);
    button("BtnDupliquer", QStringLiteral("Dupliquer cette fiche"), &TFVardel::DupliquerClick);
    button("BtnOrdonner", QStringLiteral("Ordonner la base"), &TFVardel::OrdonnerClick);
    // Kept because SetKind sets its visibility and ToutRecalculerClick quotes its caption in the
    // confirmation question.
    recomputeAll_ = button("BtnToutRecalculer", QStringLiteral("Tout Recalculer"), &TFVardel::ToutRecalculerClick);
    recomputeAll_->setToolTip(Hint("Recalcule le prochain anniversaire\rpour toutes les fiches de la base de données\r"
                                   "à partir de la date d'aujourd'hui"));
    button("BtnCalculer", QStringLiteral("Calculer"), &TFVardel::CalculerClick);
    button("BtnEffacer", QStringLiteral("Effacer cette fiche"), &TFVardel::EffacerClick);
    button("BtnEnregistrerMemo", QStringLiteral("Enregistrer memo"), &TFVardel::EnregistrerMemoClick);
    button("BtnImprimerMemo", QStringLiteral("Imprimer memo"), &TFVardel::ImprimerMemoClick);
    button("BtnOuvrirTxt", QStringLiteral("Ouvrir les fichiers / txt"), &TFVardel::OuvrirTxtClick);
    button("BtnOuvrirExcel", QStringLiteral("Ouvrir les fichiers / Excel"), &TFVardel::OuvrirExcelClick);
    button("BtnAujourdhui", QStringLiteral("Retour à la date d'aujourd'hui"), &TFVardel::AujourdhuiClick);
    auto* close = new QPushButton(QStringLiteral("Fermer"));
    close->setObjectName("BtnFermer");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    v->addWidget(close);
    v->addStretch();
    return box;
}

// The left column holds the person panel, the dates panel, the memo box (stretch 3) and the
// footnote. The command column sits on the right.
void TFVardel::BuildLayout() {
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    left->addWidget(BuildPersonPanel());
    left->addWidget(BuildDatesPanel());

    auto* memoBox = new QGroupBox(QStringLiteral("Fiche"));
    auto* mv = new QVBoxLayout(memoBox);
    auto* options = new QHBoxLayout;
    // The four options are exclusive within the memo box. Fiche is checked at start and has no
    // connection of its own. Turning it on still refreshes the memo through the toggled(false) of
    // whichever option was checked before.
    showDates_ = new QRadioButton(QStringLiteral("Dates"));
    showDates_->setObjectName("RadioDates");
    showRecord_ = new QRadioButton(QStringLiteral("Fiche"));
    showRecord_->setObjectName("RadioFiche");
    showRecord_->setChecked(true);
    options->addWidget(showDates_);
    options->addWidget(showRecord_);
    showTehilim_ = new QRadioButton(QStringLiteral("Téhilim"));
    showTehilim_->setObjectName("RadioTehilim");
    showMichnayot_ = new QRadioButton(QStringLiteral("Michnayot"));
    showMichnayot_->setObjectName("RadioMichnayot");
    options->addWidget(showTehilim_);
    options->addWidget(showMichnayot_);
    options->addStretch();
    connect(showTehilim_, &QRadioButton::toggled, this, [this] { ShowMemo(); });
    connect(showMichnayot_, &QRadioButton::toggled, this, [this] { ShowMemo(); });
    mv->addLayout(options);
    connect(showDates_, &QRadioButton::toggled, this, [this] { ShowMemo(); });
    memo_ = new QPlainTextEdit;
    memo_->setObjectName("Memo1");
    memo_->setAccessibleName(QStringLiteral("Fiche"));
    memo_->setReadOnly(true);
    memo_->setFont(TableFont(9));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A right click opens memoMenu_ instead of the standard edit menu; see the connection at the
    // end of this method.
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);
    mv->addWidget(memo_);
    left->addWidget(memoBox, 3);
    footnote_ = new QLabel;
    footnote_->setObjectName("LabelFootnote");
    footnote_->setTextFormat(Qt::PlainText);
    left->addWidget(footnote_);

    memoMenu_ = new QMenu(this);
    // Adds a menu action whose triggered signal runs the given lambda.
    const auto item = [&](const QString& text, auto handler) {
        QAction* a = memoMenu_->addAction(text);
        connect(a, &QAction::triggered, this, handler);
    };
    item(QStringLiteral("Trier selon le Nom"), [this] { TrierSelon(SortField::Surname); });
    item(QStringLiteral("Trier selon le  Prenom"), [this] { TrierSelon(SortField::FirstName); });
    item(QStringLiteral("Trier selon le  Prénom hébraïque"), [this] { TrierSelon(SortField::HebrewFirstName); });
    item(QStringLiteral("Trier selon la Ville"), [this] { TrierSelon(SortField::Town); });
    item(QStringLiteral("Trier selon le Département"), [this] { TrierSelon(SortField::Postcode); });
    item(QStringLiteral("Trier selon la date de Naissance"), [this] { TrierSelon(SortField::EventDate); });
    // The object name lets SetKind find this action and change its wording for births.
    memoMenu_->actions().last()->setObjectName("TrierDateNaissance");
    item(QStringLiteral("Trier selon la date d'anniversaire"), [this] { TrierSelon(SortField::NextAnniversary); });
    memoMenu_->addSeparator();
    item(QStringLiteral("Rechercher une fiche selon le Nom"), [this] { RechercherNomClick(); });
    item(QStringLiteral("Select Fiches/anniv"), [this] { SelectAnnivClick(); });
    item(QStringLiteral("Anniv. mois courant"), [this] { AnnivMoisCourantClick(); });
    item(QStringLiteral("Présentation de toutes les fiches"), [this] { PresentationClick(); });
    // ShowMemo is called directly because checking an already-checked Fiche emits nothing.
    item(QStringLiteral("Visualiser le détails d'une fiche"), [this] {
        showRecord_->setChecked(true);
        ShowMemo();
    });
    connect(memo_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { memoMenu_->popup(memo_->mapToGlobal(p)); });

    top->addWidget(BuildCommandPanel());
    resize(1280, 720);
}

// The event register gets a fixed heading. The other registers choose the correspondent's heading
// from the title box, and the deceased heading from its own box, even when the deceased panel is
// hidden.
void TFVardel::ApplyKindLabels() {
    const FamilyRecordKind kind = reg_.kind;
    if (kind == FamilyRecordKind::Anniversaire) {
        heading_->setText(QStringLiteral("EVENEMENT A MEMORISER"));
    } else {
        QString text = IsFeminine(title_->text()) ? QStringLiteral("CORRESPONDANTE") : QStringLiteral("CORRESPONDANT");
        heading_->setText(text);
        deceasedHeading_->setText(IsFeminine(deceasedTitle_->text()) ? QStringLiteral("DEFUNTE")
                                                                       : QStringLiteral("DEFUNT"));
    }
}

// Reopens the register for the kind and store. A failure is reported, but the window carries on
// with whatever reg_ now holds. It then clears the selection, shows the panels and texts for the
// kind, and displays the first record or an empty form.
void TFVardel::SetKind(FamilyRecordKind kind, StoreKind store) {
    const bool text = store == StoreKind::Text;
    if (!OpenRegisterForWindow(this, reg_, context_.programFolder, kind, store))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Le registre n'a pas pu être ouvert :\r") + Q(reg_.error));
    selection_.clear();
    const bool birth = kind == FamilyRecordKind::Naissance, death = kind == FamilyRecordKind::Deces,
               event = kind == FamilyRecordKind::Anniversaire;
    personPanel_->setVisible(!event);
    deceasedPanel_->setVisible(death);
    burialPanel_->setVisible(death);
    birthPanel_->setVisible(birth);
    description_->setVisible(event);
    recomputeAll_->setVisible(true);
    // Record navigation is offered only for the dBase store.
    navigator_->setVisible(!text);
    showTehilim_->setVisible(death);
    showMichnayot_->setVisible(death);
    // The reading views are hidden outside deaths, so a checked one falls back to Fiche.
    if (!death && (showTehilim_->isChecked() || showMichnayot_->isChecked())) showRecord_->setChecked(true);
    // In the dBase store the J_N field reads as the question "at night?".
    nightColumn_ = !text;
    nightLabel_->setText(text ? QStringLiteral("J/N") : QStringLiteral("Nuit (O/N)"));
    if (text)
        setWindowTitle(birth ? QStringLiteral("Dates de Bar-Mitva")
                             : death ? QStringLiteral("Dates d'anniversaire de décès")
                                     : QStringLiteral("Dates d'anniversaire"));
    else
        setWindowTitle(birth ? QStringLiteral("Base de données - Naissances")
                             : death ? QStringLiteral("Base de données - Décès")
                                     : QStringLiteral("Base de données - Evénements"));
    // Text-store footnote naming the folder and files; for dBase it is replaced just below by the
    // table path.
    footnote_->setText(
        birth ? QStringLiteral("B.données sous BARMITSV\\ : base_bm_noms.txt  base_bm_dates.txt  BASE_BAR.xls")
        : death ? QStringLiteral("B.données sous DECES\\ : base_dc_noms.txt  base_dc_dates.txt  BASE_DC.xls")
                : QStringLiteral("B.données sous EVENT\\ : base_even_noms.txt  base_even_dates.txt  BASE_EVEN.xls"));
    if (!text) footnote_->setText(Q(reg_.tableFile.string()));
    night_->setToolTip((death ? Hint("Répondre par J (Jour) ou N (Nuit, si le décès ")
                              : Hint("Répondre par J (Jour) ou N (Nuit, si la naissance ")) +
                       Hint(kNightHintEnd));
    memo_->setToolTip(text ? QString()
                           : QStringLiteral("Un click sur le bouton droit de la souris permet de trier, "
                                            "rechercher et sélectionner les fiches"));
    if (QAction* byDate = memoMenu_->findChild<QAction*>("TrierDateNaissance"))
        byDate->setText(birth ? QStringLiteral("Trier selon la date de Naissances")
                              : QStringLiteral("Trier selon la date de Naissance"));
    // Recomputed here so the flag matches the register just opened.
    needsRecompute_ = NeedsFullRecompute(context_.programFolder, ContextToday(context_));
    ApplyKindLabels();
    // The event register always opens on an empty form, as does an empty register; otherwise the
    // first record in stored order is shown.
    if (event || reg_.records.empty()) {
        ShowRecord(0);
    } else {
        ShowRecord(reg_.records.front().number);
    }
    // The date boxes hold the shown record's own dates, so that saving it
    // unchanged never replaces them; an empty form starts from today.
    if (current_ == 0) AujourdhuiClick();
}

// Shows "shown number / record count", for example "3 / 12", with 0 on the left when no record is
// shown.
void TFVardel::UpdateCountLabel() {
    countLabel_->setText(QString::number(current_) + " / " + QString::number(RecordCount(reg_)));
}

// A number of zero or less, or one without a record, gives current_ 0 and a cleared form. The spin
// box is set under a blocker so that SpinEdit1Change is not re-entered. A found record is copied
// into the form and then Compute reads it back from there.
void TFVardel::ShowRecord(int number) {
    const FamilyRecord* r = number > 0 ? FindRecord(reg_, number) : nullptr;
    current_ = r ? number : 0;
    {
        const QSignalBlocker block(number_);
        number_->setValue(current_);
    }
    if (r) {
        FillForm(*r);
        Compute();
    } else {
        // EffacerClick leaves the date boxes as they were.
        EffacerClick();
        memo_->clear();
    }
    UpdateCountLabel();
}

// A number without a record only sets current_ to 0 and refreshes the count; the form keeps what
// it showed. With current_ 0, saving changes reports an empty file, and delete and duplicate do
// nothing.
void TFVardel::SpinEdit1Change(int number) {
    if (number < 0) number = 0;
    if (number == 0 || !FindRecord(reg_, number)) {
        current_ = 0;
        UpdateCountLabel();
        return;
    }
    ShowRecord(number);
}

// The night flag goes through NightBoxText, so a dBase value is shown in the box's own wording.
// Date boxes are set only when the stored month is above 0; otherwise they keep their previous
// values.
void TFVardel::FillForm(const FamilyRecord& r) {
    title_->setText(Q(r.title));
    surname_->setText(Q(r.surname));
    firstName_->setText(Q(r.firstName));
    hebrewName_->setText(Q(r.hebrewFirstName));
    careOf_->setText(Q(r.careOf));
    streetNumber_->setText(Q(r.streetNumber));
    street_->setText(Q(r.street));
    postcode_->setText(Q(r.postcode));
    town_->setText(Q(r.town));
    country_->setText(Q(r.country));
    phone_->setText(Q(r.phone));
    notes_->setText(Q(r.notes));
    night_->setText(NightBoxText(r.nightFlag));
    deceasedTitle_->setText(Q(r.deceasedTitle));
    deceasedSurname_->setText(Q(r.deceasedSurname));
    deceasedFirstName_->setText(Q(r.deceasedFirstName));
    deceasedHebrewName_->setText(Q(r.deceasedHebrewFirstName));
    burialNight_->setText(Q(r.burialNight));
    description_->setPlainText(Q(r.description));
    sex_->setCurrentIndex(r.sex == "F" ? 1 : 0);
    if (r.eventDate.month > 0) {
        day_->setValue(r.eventDate.day);
        month_->setValue(r.eventDate.month);
        year_->setValue(r.eventDate.year);
    }
    // A death stored without its burial is reckoned from the death's date:
    // the burial boxes show that date.
    const CivilDate burial = r.burialDate.month > 0 ? r.burialDate : r.eventDate;
    if (burial.month > 0) {
        burialDay_->setValue(burial.day);
        burialMonth_->setValue(burial.month);
        burialYear_->setValue(burial.year);
    }
}

// Starts from the stored copy of the current record, so fields the form lacks, such as the
// anniversary words, survive. With current_ 0 it starts from a default FamilyRecord. Kind-specific
// fields are overwritten only for their own kind.
FamilyRecord TFVardel::RecordFromForm() const {
    FamilyRecord r;
    if (const FamilyRecord* stored = FindRecord(reg_, current_)) r = *stored;  // keeps fields the form lacks
    r.number = current_;
    r.title = S(title_->text().trimmed());
    r.surname = S(surname_->text());
    r.firstName = S(firstName_->text());
    r.hebrewFirstName = S(hebrewName_->text());
    r.careOf = S(careOf_->text());
    r.streetNumber = S(streetNumber_->text());
    r.street = S(street_->text());
    r.postcode = S(postcode_->text());
    r.town = S(town_->text());
    r.country = S(country_->text());
    r.phone = S(phone_->text());
    r.notes = S(notes_->text());
    r.nightFlag = NightFromBox(night_->text());
    // CivilDate is brace-initialized as year, month, day.
    r.eventDate = {year_->value(), month_->value(), day_->value()};
    if (reg_.kind == FamilyRecordKind::Naissance) r.sex = sex_->currentIndex() == 1 ? "F" : "G";
    if (reg_.kind == FamilyRecordKind::Deces) {
        r.deceasedTitle = S(deceasedTitle_->text().trimmed());
        r.deceasedSurname = S(deceasedSurname_->text());
        r.deceasedFirstName = S(deceasedFirstName_->text());
        r.deceasedHebrewFirstName = S(deceasedHebrewName_->text());
        r.burialDate = {burialYear_->value(), burialMonth_->value(), burialDay_->value()};
        r.burialNight = S(burialNight_->text().trimmed());
    }
    if (reg_.kind == FamilyRecordKind::Anniversaire)
        r.description = S(description_->toPlainText().replace('\n', ' '));
    return r;
}

// CheckEventCivilDate returns a checked date and an optional message. All three values are written
// back under signal blockers, even when unchanged, and any message is shown. The burial date is
// checked only for deaths.
void TFVardel::CheckTypedDates() {
    const auto check = [&](QSpinBox* day, QSpinBox* month, QSpinBox* year) {
        const CivilDateCheck c = CheckEventCivilDate({year->value(), month->value(), day->value()});
        for (auto [box, value] : {std::pair{year, c.date.year}, std::pair{month, c.date.month}, std::pair{day, c.date.day}}) {
            const QSignalBlocker block(box);
            box->setValue(value);
        }
        if (!c.message.empty()) ShowMessage(this, MessageKind::Information, Q(c.message));
    };
    check(day_, month_, year_);
    if (reg_.kind == FamilyRecordKind::Deces) check(burialDay_, burialMonth_, burialYear_);
}

// Checks the typed dates, snapshots the form into shown_, and computes against the context's
// today. On failure, only a non-empty message reaches the memo and the earlier labels stay. On
// success it fills the Hebrew date, the burial date if computed, and the bar mitsva fields. The
// next-anniversary labels read shown_.
void TFVardel::Compute() {
    CheckTypedDates();
    shown_ = RecordFromForm();
    computation_ = ComputeRecord(shown_, reg_.kind, ContextToday(context_));
    if (!computation_.ok) {
        if (!computation_.message.empty()) memo_->setPlainText(Q(computation_.message));
        return;
    }
    const EventDate& e = computation_.event;
    hebrewDate_->setText(Q(HebrewWords(e.hebrew, e.hebrewWeekday)));
    if (computation_.burial)
        burialHebrew_->setText(Q(HebrewWords(computation_.burial->hebrew, computation_.burial->hebrewWeekday)));
    if (computation_.barMitsva) {
        barMitsva_->setText(Q(computation_.barMitsva->civilWords));
        reading_->setText(Q(computation_.barMitsva->reading));
        // Sets the combo from the computation without emitting currentIndexChanged.
        const QSignalBlocker block(sex_);
        sex_->setCurrentIndex(computation_.barMitsva->bat ? 1 : 0);
    }
    nextCivil_->setText(Q(shown_.nextCivilWords));
    nextHebrew_->setText(Q(shown_.nextHebrewWords));
    ShowMemo();
}

// Reads the file from the program folder as UTF-8 and drops the '\r' of CRLF lines. A missing
// file, or an empty deceased Hebrew name, gives a single explanatory line. Otherwise each letter
// of the name gets a heading, its passages and a blank line.
QStringList TFVardel::ReadingsLines(const char* file) const {
    QStringList lines;
    QFile f(Q((context_.programFolder / file).string()));
    if (!f.open(QIODevice::ReadOnly)) {
        lines << QStringLiteral("Le fichier ") + file + QStringLiteral(" est introuvable.");
        return lines;
    }
    std::vector<std::string> fileLines;
    for (QString l : QString::fromUtf8(f.readAll()).split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        fileLines.push_back(S(l));
    }
    const std::string name = S(deceasedHebrewName_->text().trimmed());
    if (name.empty()) {
        lines << QStringLiteral("Le prénom hébraïque du défunt n'est pas renseigné.");
        return lines;
    }
    constexpr int kWidth = 60;  // the letter heading is right-aligned over the passages
    for (const LetterReadings& r : ReadingsByLetters(name, fileLines)) {
        const QString letter = HebrewText(std::string(1, r.letter));
        // The heading is padded on the left to end at column 60; a one-character letter gets 59
        // spaces, and a longer one never gets negative padding.
        lines << QString(std::max(0, kWidth - int(letter.size())), ' ') + letter;
        for (const std::string& l : r.lines) lines << Q(l);
        lines << QString();
    }
    return lines;
}

// There are three views. Deaths with Téhilim or Michnayot checked get the readings in 14-point
// type. Dates, when the computation succeeded, gives fifteen days around a centre date. Otherwise
// the record text is shown when the computation succeeded or left a message. In any remaining case
// the memo is emptied.
void TFVardel::ShowMemo() {
    QStringList lines;
    const bool readings = reg_.kind == FamilyRecordKind::Deces &&
                          (showTehilim_->isChecked() || showMichnayot_->isChecked());
    memo_->setFont(TableFont(readings ? 14 : 9));
    if (readings) {
        lines = ReadingsLines(showTehilim_->isChecked() ? "tehilim.dta" : "michna.dta");
    } else if (showDates_->isChecked() && computation_.ok) {
        // The centre is the next anniversary, or for a birth the bar mitsva date.
        CivilDate center = computation_.anniversaries.next.civil;
        if (computation_.barMitsva) center = computation_.barMitsva->civil;
        const bool death = reg_.kind == FamilyRecordKind::Deces;
        // "Bat Mitsva" is used only when the computation marks a bat mitsva.
        const QString what = computation_.barMitsva && computation_.barMitsva->bat ? QStringLiteral("Bat Mitsva")
                                                                                   : QStringLiteral("Bar Mitsva");
        if (death) {
            lines << QStringLiteral("Date du prochain anniversaire du décès")
                  << QStringLiteral("Les 15 jours autour du prochain anniversaire du décès :");
        } else if (reg_.kind == FamilyRecordKind::Naissance) {
            lines << QStringLiteral("Date de ") + what << QStringLiteral("Les 15 jours autour de la ") + what + " :";
        } else {
            lines << QStringLiteral("Date de l'événement")
                  << QStringLiteral("Les 15 jours autour du prochain anniversaire de l'événement :");
        }
        for (const DatedLine& d : FifteenDaysAround(center, context_.diaspora)) lines << Q(d.text);
    } else if (computation_.ok || !computation_.message.empty()) {
        for (const std::string& l : RecordText(shown_, reg_.kind, computation_)) lines << Q(l);
    }
    memo_->setPlainText(lines.join('\n'));
}

// True only when the user answers Yes.
bool TFVardel::Ask(const QString& text) {
    return ShowMessage(this, MessageKind::Confirmation, text, MessageButtons::YesNo) == MessageAnswer::Yes;
}

// Refreshes the count, since the register may have changed, then shows the register's refusal with
// this message.
void TFVardel::ReportFailure() {
    UpdateCountLabel();
    ReportRegisterRefusal(this, reg_,
                          QStringLiteral("La fiche n'a pas été enregistrée : l'écriture du registre a échoué."));
}

// Returns LongLines::Refuse for a non-text store or when LongLineWarning is empty. It returns
// nullopt when the user declines the warning, and the callers then abandon the save. It returns
// Shorten when the user accepts.
std::optional<LongLines> TFVardel::AskLongLines(const FamilyRecord& record, int number) {
    if (reg_.store != StoreKind::Text) return LongLines::Refuse;
    const std::string warning = LongLineWarning(record, reg_.kind, number);
    if (warning.empty()) return LongLines::Refuse;
    if (ShowMessage(this, MessageKind::Warning, Q(warning), MessageButtons::YesNo) != MessageAnswer::Yes)
        return std::nullopt;
    return LongLines::Shorten;
}

// Clears to a blank form with no record. The titles become "M", replacing EffacerClick's "M.", and
// the dates become today's.
void TFVardel::NouvelleFicheClick() {
    current_ = 0;
    {
        const QSignalBlocker block(number_);
        number_->setValue(0);
    }
    EffacerClick();
    title_->setText(QStringLiteral("M"));
    deceasedTitle_->setText(QStringLiteral("M"));
    AujourdhuiClick();
    UpdateCountLabel();
}

void TFVardel::EnregistrerNouvelleClick() {
    if (!Ask(QStringLiteral("Etes-vous sûr de vouloir créer et enregistrer cette nouvelle fiche ?"))) return;
    // Forcing current_ to 0 makes RecordFromForm start from a blank record rather than from the
    // displayed one.
    current_ = 0;
    CheckTypedDates();
    FamilyRecord r = RecordFromForm();
    r.number = 0;
    const RecordComputation c = ComputeRecord(r, reg_.kind, ContextToday(context_));
    if (!c.ok) {
        ShowMessage(this, MessageKind::Error, Q(c.message));
        title_->setFocus();
        return;
    }
    // The warning is worded with the number the new record will receive.
    const auto longLines = AskLongLines(r, NextRecordNumber(reg_));
    if (!longLines) return;
    if (!AddRecord(reg_, r, *longLines)) return ReportFailure();
    ShowRegisterNotices(this, reg_);
    // Shows r.number as AddRecord left it.
    ShowRecord(r.number);
    ShowMessage(this, MessageKind::Information,
                QStringLiteral("La fiche N° ") + QString::number(r.number) + QStringLiteral(" a été enregistrée"));
}

// Needs a shown record. After saving, it shows reg_.changedNumber as set by SaveRecord.
void TFVardel::EnregistrerModifClick() {
    if (RecordCount(reg_) == 0 || current_ == 0) {
        ShowMessage(this, MessageKind::Information, QStringLiteral("Le fichier ne contient aucune fiche"));
        return;
    }
    if (!Ask(QStringLiteral("Etes-vous sûr de vouloir enregistrer les modifictions de la fiche N° ") +
             QString::number(current_) + " ?"))
        return;
    CheckTypedDates();
    FamilyRecord r = RecordFromForm();
    const RecordComputation c = ComputeRecord(r, reg_.kind, ContextToday(context_));
    if (!c.ok) {
        ShowMessage(this, MessageKind::Error, Q(c.message));
        title_->setFocus();
        return;
    }
    const auto longLines = AskLongLines(r, r.number);
    if (!longLines) return;
    if (!SaveRecord(reg_, r, *longLines)) return ReportFailure();
    ShowRegisterNotices(this, reg_);
    ShowRecord(reg_.changedNumber);
}

// On success the number box and current_ return to 0, while the form keeps the deleted record's
// values.
void TFVardel::SupprimerClick() {
    if (current_ == 0) return;
    const int number = current_;
    if (!Ask(QStringLiteral("Etes-vous sûr de vouloir supprimer la fiche n° ") + QString::number(number) + " ?"))
        return;
    if (!DeleteRecord(reg_, number)) {
        UpdateCountLabel();
        ReportRegisterRefusal(this, reg_,
                              QStringLiteral("La fiche n'a pas été supprimée : l'écriture du registre a échoué."));
        return;
    }
    ShowRegisterNotices(this, reg_);
    current_ = 0;
    {
        const QSignalBlocker block(number_);
        number_->setValue(0);
    }
    UpdateCountLabel();
    ShowMessage(this, MessageKind::Information,
                QStringLiteral("La fiche N° ") + QString::number(number) + QStringLiteral(" a été supprimée"));
}

void TFVardel::DupliquerClick() {
    if (current_ == 0) return;
    const int old = current_;
    if (!Ask(QStringLiteral("Etes-vous sûr de vouloir dupliquer la fiche N° ") + QString::number(old) + " ?")) return;
    // DuplicateRecord returns 0 on failure, or the new record's number.
    const int fresh = DuplicateRecord(reg_, old);
    if (fresh == 0) return ReportFailure();
    ShowRecord(fresh);
    ShowMessage(this, MessageKind::Information,
                QStringLiteral("La fiche numéro ") + QString::number(old).left(5) +
                    QStringLiteral(" a été dupliquée. La nouvelle fiche porte le numéro ") + QString::number(fresh));
}

// Asks for confirmation twice. Recomputing runs first, and the || skips ordering when it fails.
// After renumbering, record 1 is shown.
void TFVardel::OrdonnerClick() {
    if (!Ask(QStringLiteral("Etes-vous sûr de vouloir tout recalculer et réaffecter des numéros de fiches pour "
                            "combler les numéros manquants ?")))
        return;
    if (!Ask(QStringLiteral("Confirmez"))) return;
    if (!RecomputeAll(reg_, context_.programFolder, ContextToday(context_)) || !OrderRegister(reg_)) {
        ShowMessage(this, MessageKind::Error,
                    QStringLiteral("Le registre n'a pas été réordonné : l'écriture a échoué.\r") + Q(reg_.error));
        return;
    }
    const int count = RecordCount(reg_);
    ShowRecord(count > 0 ? 1 : 0);
    ShowMessage(this, MessageKind::Information,
                QStringLiteral("Les fiches comportent les numéros de 1 à ") + QString::number(count));
}

// The question quotes the button's caption. Success clears needsRecompute_ and reshows the current
// record so its labels take the new values.
void TFVardel::ToutRecalculerClick() {
    if (!Ask(QStringLiteral("Etes-vous sûr de vouloir ") + recomputeAll_->text() + " ?" + "\r\r" +
             QStringLiteral("Cela prendra plusieurs minutes") + "\r" + QStringLiteral("environ 2 min par 1000 lignes")))
        return;
    if (!RecomputeAll(reg_, context_.programFolder, ContextToday(context_))) {
        ShowMessage(this, MessageKind::Error,
                    QStringLiteral("Le recalcul n'a pas été enregistré : l'écriture a échoué.\r") + Q(reg_.error));
        return;
    }
    needsRecompute_ = false;
    ShowRecord(current_);
}

void TFVardel::CalculerClick() { Compute(); }

// Clears every text box and computed label and resets both titles to "M.". The date boxes, the sex
// combo and the memo stay as they are.
void TFVardel::EffacerClick() {
    for (QLineEdit* e : {surname_, firstName_, hebrewName_, careOf_, streetNumber_, street_, postcode_, town_,
                         country_, phone_, notes_, night_, deceasedSurname_, deceasedFirstName_,
                         deceasedHebrewName_, burialNight_})
        e->clear();
    title_->setText(QStringLiteral("M."));
    deceasedTitle_->setText(QStringLiteral("M."));
    description_->clear();
    for (QLabel* l : {hebrewDate_, burialHebrew_, barMitsva_, reading_, nextCivil_, nextHebrew_}) l->clear();
}

// Proposes a file name from the kind, the typed surname and the date boxes, in a folder of the
// program folder. Day and month are not zero-padded, so an event on day 3 of month 5 gives
// "EVEN_3_5_<year>". The suffix follows the Dates option.
void TFVardel::EnregistrerMemoClick() {
    const CivilDate d{year_->value(), month_->value(), day_->value()};
    const QString date = QString::number(d.day) + "_" + QString::number(d.month) + "_" + QString::number(d.year);
    QString folder, name;
    switch (reg_.kind) {
    case FamilyRecordKind::Naissance:
        folder = "barmitsv", name = "NAI_" + surname_->text().trimmed() + "_" + date;
        break;
    case FamilyRecordKind::Deces:
        folder = "deces", name = "DC_" + surname_->text().trimmed() + "_" + date;
        break;
    case FamilyRecordKind::Anniversaire:
        folder = "events", name = "EVEN_" + date;
        break;
    }
    // A surname typed by the user stays a plain file name of its folder.
    name.replace(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N} _'.-]")), QStringLiteral("_"));
    while (name.startsWith('.')) name.remove(0, 1);
    name += showDates_->isChecked() ? QStringLiteral("_Dates.txt") : QStringLiteral("_Fiche.txt");
    const QString dir = Q((context_.programFolder / S(folder)).string());
    // The folder is created before the dialog, so the dialog opens inside it.
    QDir().mkpath(dir);
    const QString path = AskSaveFileName(this, QStringLiteral("Enregistrer memo"), dir, name);
    if (path.isEmpty()) return;
    QFile f(path);
    // Truncates any existing file and writes the memo as UTF-8 with one trailing newline.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(memo_->toPlainText().toUtf8() + "\n") < 0) {
        ShowMessage(this, MessageKind::Error, QStringLiteral("Le fichier n'a pas pu être écrit : ") + path);
    }
}

void TFVardel::ImprimerMemoClick() {
    // Four lines of a single space head the page, and every memo line is indented by two spaces.
    QStringList lines{" ", " ", " ", " "};
    for (const QString& l : memo_->toPlainText().split('\n')) lines << "  " + l;
    PrintTextLines(this, lines, context_.printSize);
}

// Opens the register's names file and its dates file, each in its own program.
void TFVardel::OuvrirTxtClick() {
    StartDocument(this, Q(reg_.namesFile.string()));
    StartDocument(this, Q(reg_.datesFile.string()));
}

void TFVardel::OuvrirExcelClick() {
    // base.txt, base2.txt and the register's finished workbook, opened in
    // the spreadsheet program.
    OpenRegisterInSpreadsheet(this, reg_, context_.programFolder, ContextToday(context_));
}

// Sets both the event and burial date boxes to today and both night boxes to day. The event box
// goes through NightBoxText, so dBase shows it in its own wording, while the burial box gets a
// plain "J". Both Hebrew labels show today's daytime Hebrew date.
void TFVardel::AujourdhuiClick() {
    const CivilDate today = ContextToday(context_);
    for (auto [d, m, y] : {std::tuple{day_, month_, year_}, std::tuple{burialDay_, burialMonth_, burialYear_}}) {
        d->setValue(today.day);
        m->setValue(today.month);
        y->setValue(today.year);
    }
    night_->setText(NightBoxText("J"));
    burialNight_->setText(QStringLiteral("J"));
    const EventDate e = HebrewDateOfEvent(today, false);
    hebrewDate_->setText(Q(HebrewWords(e.hebrew, e.hebrewWeekday)));
    burialHebrew_->setText(Q(HebrewWords(e.hebrew, e.hebrewWeekday)));
}

// Keeps the numbers as the selection and lists a count line followed by rows: the number
// right-justified to five, the names and the next civil anniversary. Numbers without a record are
// counted but get no row. The first record is then shown; its Compute rewrites the memo, so the
// listing is saved and put back.
void TFVardel::ShowSelection(const std::vector<int>& numbers) {
    selection_ = numbers;
    QStringList lines;
    lines << QString::number(numbers.size()) + QStringLiteral(" fiches sélectionnées");
    for (int n : numbers)
        if (const FamilyRecord* r = FindRecord(reg_, n))
            lines << QString::number(n).rightJustified(5) + "  " + Q(r->surname) + " " + Q(r->firstName) + "  " +
                         Q(r->nextCivilWords);
    memo_->setPlainText(lines.join('\n'));
    if (!numbers.empty()) {
        const QString text = memo_->toPlainText();
        ShowRecord(numbers.front());
        memo_->setPlainText(text);
    }
}

// Sorting works only in the dBase store.
void TFVardel::TrierSelon(SortField field) {
    if (reg_.store != StoreKind::DBase) return;
    ShowSelection(SortedNumbers(reg_, field));
}

void TFVardel::RechercherNomClick() {
    if (reg_.store != StoreKind::DBase) return;
    // This prompt stays in the memo when the register has no surnames or the choice is cancelled.
    memo_->setPlainText(QStringLiteral("Choisisez un patronyme dans la liste"));
    QStringList names;
    for (const std::string& n : DistinctSurnames(reg_)) names << Q(n);
    if (names.isEmpty()) return;
    bool ok = false;
    const QString name = QInputDialog::getItem(this, QStringLiteral("Rechercher une fiche selon le Nom"),
                                               QStringLiteral("Choisisez un patronyme dans la liste"), names, 0,
                                               false, &ok);
    if (!ok) return;
    const std::vector<int> found = NumbersWithSurname(reg_, S(name));
    ShowSelection(found);
    ShowMessage(this, MessageKind::Information,
                found.empty() ? QStringLiteral("Fiche non trouvée") : QStringLiteral("Fiche trouvée"));
}

// Uses the installed hook if there is one, otherwise the dialog, both with the same starting
// values. A refusal or cancel leaves the selection unchanged.
void TFVardel::SelectAnnivClick() {
    const CivilDate today = ContextToday(context_);
    DateInterval chosen;
    if (IntervalAnswerHook()) {
        if (!IntervalAnswerHook()(ChoixDInterval(1, 1, today.year, 1), chosen)) return;
    } else {
        TFChoixD dialog(1, 1, today.year, 1, this);
        if (dialog.exec() != QDialog::Accepted) return;
        chosen = {dialog.From(), dialog.To()};
    }
    ShowSelection(NumbersWithNextAnniversaryBetween(reg_, chosen.from, chosen.to));
}

void TFVardel::AnnivMoisCourantClick() {
    const CivilDate today = ContextToday(context_);
    // The interval runs from 1 January to 31 December of today's year.
    ShowSelection(NumbersWithNextAnniversaryBetween(reg_, {today.year, 1, 1}, {today.year, 12, 31}));
}

// Re-runs SetKind with the same kind and store: it reopens the register, clears the selection and
// shows the first record.
void TFVardel::PresentationClick() {
    if (reg_.store != StoreKind::DBase) return;
    SetKind(reg_.kind, reg_.store);
}

}  // namespace almavor

namespace almavor {

void TFVardel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // FormActivate runs each time this window becomes the active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TFVardel::FormActivate() {
    const CivilDate today = ContextToday(context_);
    // One integer per day: year Y, month 7, day 4 gives Y*10000+704. Storing it in noticedOn_
    // limits the notice to once a day. It is skipped when no recompute is needed or the register
    // is empty.
    const int day = today.year * 10000 + today.month * 100 + today.day;
    needsRecompute_ = NeedsFullRecompute(context_.programFolder, today);
    if (!needsRecompute_ || noticedOn_ == day || RecordCount(reg_) == 0) return;
    noticedOn_ = day;
    ShowMessage(this, MessageKind::Information,
                QStringLiteral("Les prochains anniversaires n'ont pas été recalculés aujourd'hui.\r"
                               "Cliquez sur \"Tout Recalculer\" pour les mettre à jour dans toutes les fiches."));
}

// In the dBase store, the stored flag is shown as the answer to "at night?"; the text store shows
// it as stored.
QString TFVardel::NightBoxText(const std::string& stored) const {
    return nightColumn_ ? Q(NightColumnText(stored)) : Q(stored);
}

// The reverse of NightBoxText, applied to the trimmed box text.
std::string TFVardel::NightFromBox(const QString& typed) const {
    return nightColumn_ ? NightFlagFromColumn(S(typed.trimmed())) : S(typed.trimmed());
}

// Five narrow buttons, each with the same text as its accessible name and tooltip; SetKind hides
// the row for the text store.
QWidget* TFVardel::BuildNavigator() {
    auto* nav = new QWidget;
    nav->setObjectName("DBNavigator1");
    auto* h = new QHBoxLayout(nav);
    h->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* name, const QString& caption, const QString& accessible,
                            void (TFVardel::*handler)()) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        b->setAccessibleName(accessible);
        b->setToolTip(accessible);
        b->setMaximumWidth(36);
        connect(b, &QPushButton::clicked, this, handler);
        h->addWidget(b);
    };
    button("NavPremier", QStringLiteral("|<"), QStringLiteral("Première fiche"), &TFVardel::NavPremierClick);
    button("NavPrecedent", QStringLiteral("<"), QStringLiteral("Fiche précédente"), &TFVardel::NavPrecedentClick);
    button("NavSuivant", QStringLiteral(">"), QStringLiteral("Fiche suivante"), &TFVardel::NavSuivantClick);
    button("NavDernier", QStringLiteral(">|"), QStringLiteral("Dernière fiche"), &TFVardel::NavDernierClick);
    button("NavInserer", QStringLiteral("+"), QStringLiteral("Insérer une fiche"), &TFVardel::NavInsererClick);
    h->addStretch();
    return nav;
}

// Positions are indexes in reg_.records, not record numbers. They are clamped, so with 10 records
// -1 gives 0 and 10 gives 9. An empty register does nothing.
void TFVardel::NavigateTo(int position) {
    if (reg_.records.empty()) return;
    position = std::clamp(position, 0, int(reg_.records.size()) - 1);
    ShowRecord(reg_.records[std::size_t(position)].number);
}

// Returns -1 when no record has that number, which includes current_ 0.
static int PositionOf(const Register& reg, int number) {
    for (std::size_t i = 0; i < reg.records.size(); ++i)
        if (reg.records[i].number == number) return int(i);
    return -1;
}

void TFVardel::NavPremierClick() { NavigateTo(0); }
// From an unknown position, -1 - 1 is raised to 0, so the first record is shown.
void TFVardel::NavPrecedentClick() { NavigateTo(std::max(0, PositionOf(reg_, current_) - 1)); }
void TFVardel::NavSuivantClick() {
    const int at = PositionOf(reg_, current_);
    // An unknown position also leads to the first record.
    NavigateTo(at < 0 ? 0 : at + 1);
}
// An empty register gives -1, but NavigateTo returns before clamping it.
void TFVardel::NavDernierClick() { NavigateTo(int(reg_.records.size()) - 1); }

// Only clears the form after confirmation; nothing is stored until "Enregistrer nouvelle fiche".
void TFVardel::NavInsererClick() {
    if (ShowMessage(this, MessageKind::Warning, QStringLiteral("Etes-vous sûr de vouloir créer une nouvelle fiche ?"),
                    MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    NouvelleFicheClick();
}

}  // namespace almavor
