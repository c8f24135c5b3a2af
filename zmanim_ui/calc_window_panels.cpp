// The groups of controls of the zmanim calculation window, one builder each.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "calc_window.h"
#include "dialogs.h"
#include "widgets.h"

namespace almavor {
namespace {

// Sets the Qt object name and returns the same pointer, so a widget can be created and named in
// one expression. The name is read as Latin-1, so only plain ASCII names are passed here.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label that names the control next to it, for screen readers too.
QLabel* Buddy(const QString& text, QWidget* control, QWidget* parent) {
    // The label's parent is the given parent, not the control. The label is plain text, so
    // characters that look like markup are shown as typed.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // The buddy lets the label's shortcut move focus to the control.
    label->setBuddy(control);
    // The caption is trimmed for the accessible name, so padded captions such as the preset
    // buttons' are read without their spaces.
    control->setAccessibleName(text.trimmed());
    return label;
}

// Adds one item per integer from low to high inclusive, so item index i shows low + i. For
// example, 1..31 gives 31 items, and index 0 shows "1". A range with low above high gives an empty
// list.
QComboBox* NumberList(QWidget* parent, const char* name, int low, int high, const QString& accessible) {
    auto* combo = Named(new QComboBox(parent), name);
    for (int i = low; i <= high; ++i) combo->addItem(QString::number(i));
    combo->setAccessibleName(accessible);
    return combo;
}

}  // namespace

// Builds the dates group on a six-column grid (columns 0 to 5, rows 0 to 9). Every control is
// created and given its initial state before any signal is connected, so building calls no
// handler.
QGroupBox* TFcalcH::BuildDates() {
    auto* box = Named(new QGroupBox(Q("Années et dates"), this), "GroupDates");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    hebrewMode_ = Named(new QRadioButton(Q(" Calcul de l'année hébraïque"), box), "RadioHebrewYear");
    civilMode_ = Named(new QRadioButton(Q(" Calcul de l'année civile"), box), "RadioCivilYear");
    // Both mode radios have the same parent box and are auto-exclusive, so checking the civil one
    // leaves the Hebrew one unchecked. This default matches the "Calcul année civile" caption
    // given to the run button.
    civilMode_->setChecked(true);
    hebrewYear_ = NumberList(box, "ComboHebrewYear", kFirstListHebrewYear, kLastListHebrewYear, Q("Année hébraïque"));
    thisYear_ = Named(new QPushButton(Q("Cette année"), box), "ButtonThisYear");
    grid->addWidget(hebrewMode_, 0, 0, 1, 4);
    grid->addWidget(hebrewYear_, 0, 4, 1, 2);
    grid->addWidget(civilMode_, 1, 0, 1, 4);
    grid->addWidget(thisYear_, 1, 4, 1, 2);

    // The day lists always hold 1 to 31 whatever the month, so a day such as 31 in February can be
    // chosen here and is not checked in this builder.
    fromDay_ = NumberList(box, "ComboFromDay", 1, 31, Q("Jour de début"));
    fromMonth_ = NumberList(box, "ComboFromMonth", 1, 12, Q("Mois de début"));
    fromYear_ = NumberList(box, "ComboFromYear", kFirstListCivilYear, kLastListCivilYear, Q("Année de début"));
    toDay_ = NumberList(box, "ComboToDay", 1, 31, Q("Jour de fin"));
    toMonth_ = NumberList(box, "ComboToMonth", 1, 12, Q("Mois de fin"));
    toYear_ = NumberList(box, "ComboToYear", kFirstListCivilYear, kLastListCivilYear, Q("Année de fin"));
    // These two labels only get a buddy. Unlike Buddy, they set no accessible name on the day
    // combos.
    auto* fromLabel = new QLabel(Q("Du"), box);
    fromLabel->setBuddy(fromDay_);
    auto* toLabel = new QLabel(Q("Au"), box);
    toLabel->setBuddy(toDay_);
    grid->addWidget(fromLabel, 2, 0);
    grid->addWidget(fromDay_, 2, 1);
    grid->addWidget(fromMonth_, 2, 2);
    grid->addWidget(fromYear_, 2, 3, 1, 2);
    grid->addWidget(toLabel, 3, 0);
    grid->addWidget(toDay_, 3, 1);
    grid->addWidget(toMonth_, 3, 2);
    grid->addWidget(toYear_, 3, 3, 1, 2);

    // The shift runs from -12 to 12 hours.
    hourShift_ = NamedSpinBox(box, "SpinHourShift", -12, 12);
    grid->addWidget(Buddy(Q("Heures ajoutées aux résultats"), hourShift_, box), 4, 0, 1, 4);
    grid->addWidget(hourShift_, 4, 4, 1, 2);
    increment_ = NamedSpinBox(box, "SpinIncrement", 1, 31);
    // Set before any connection, and equal to the minimum anyway, so no handler runs.
    increment_->setValue(1);
    grid->addWidget(Buddy(Q("Incrément en jours"), increment_, box), 5, 0, 1, 4);
    grid->addWidget(increment_, 5, 4, 1, 2);
    summerDates_ = Named(new QCheckBox(Q(" Dates ci-dessus avec heure été / hiver"), box), "CheckSummerDates");
    withFeasts_ = Named(new QCheckBox(Q(" Prise en compte des fêtes"), box), "CheckFeasts");
    fullDate_ = Named(new QCheckBox(Q(" Affichage de la date complète dans le tableau"), box), "CheckFullDate");
    grid->addWidget(summerDates_, 6, 0, 1, 6);
    grid->addWidget(withFeasts_, 7, 0, 1, 6);
    grid->addWidget(fullDate_, 8, 0, 1, 6);
    // Shown with the summer/winter box; their rows keep their place so that
    // nothing moves when they appear.
    auto policy = withFeasts_->sizePolicy();
    // The feast and full-date boxes keep their grid rows while hidden.
    policy.setRetainSizeWhenHidden(true);
    withFeasts_->setSizePolicy(policy);
    fullDate_->setSizePolicy(policy);
    withFeasts_->hide();
    fullDate_->hide();
    // The notice is at least two lines tall, so text appearing or growing to two lines does not
    // shift the rows.
    notice_ = Named(new QLabel(box), "LabelSummerNotice");
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setMinimumHeight(2 * notice_->fontMetrics().height());
    notice_->setStyleSheet(QStringLiteral("color: #a00000;"));
    grid->addWidget(notice_, 9, 0, 1, 6);

    // A switch between the two radios emits toggled on both, once with false and once with true,
    // so both mode handlers run for every switch.
    connect(hebrewMode_, &QRadioButton::toggled, this, &TFcalcH::HebrewModeClick);
    connect(civilMode_, &QRadioButton::toggled, this, &TFcalcH::CivilModeClick);
    // activated is emitted only for a user's choice, not for setCurrentIndex, so filling the
    // combos from a state does not reach HebrewYearChange or DateChange.
    connect(hebrewYear_, &QComboBox::activated, this, &TFcalcH::HebrewYearChange);
    connect(thisYear_, &QPushButton::clicked, this, &TFcalcH::ThisYearClick);
    // All six date combos share one handler. It receives only the chosen index of whichever combo
    // changed, not which combo it was.
    for (QComboBox* c : {fromDay_, fromMonth_, fromYear_, toDay_, toMonth_, toYear_})
        connect(c, &QComboBox::activated, this, &TFcalcH::DateChange);
    // Unlike activated, valueChanged and toggled also fire on programmatic changes. Setting these
    // controls from a state therefore reaches their handlers, while updating_ is the flag that
    // tells such calls apart.
    connect(hourShift_, &QSpinBox::valueChanged, this, &TFcalcH::HourShiftChange);
    connect(increment_, &QSpinBox::valueChanged, this, [this](int) { Changed(); });
    connect(summerDates_, &QCheckBox::toggled, this, &TFcalcH::SummerDatesClick);
    // The feast and full-date boxes have no handler of their own. They go through the shared
    // OptionClick.
    connect(withFeasts_, &QCheckBox::toggled, this, &TFcalcH::OptionClick);
    connect(fullDate_, &QCheckBox::toggled, this, &TFcalcH::OptionClick);
    return box;
}

QGroupBox* TFcalcH::BuildOpinion() {
    auto* box = Named(new QGroupBox(Q("Opinion"), this), "GroupOpinion");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    opinion_ = Named(new QComboBox(box), "ComboOpinion");
    // Item index i of the opinion combo is entry i of kOpinionTexts<kZmanimWindowList>, in order.
    for (const char* name : kOpinionTexts<kZmanimWindowList>) opinion_->addItem(Q(name));
    layout->addWidget(Buddy(Q("Selon l'opinion de :"), opinion_, box));
    layout->addWidget(opinion_);
    connect(opinion_, &QComboBox::activated, this, &TFcalcH::OpinionChange);
    return box;
}

QGroupBox* TFcalcH::BuildDays() {
    auto* box = Named(new QGroupBox(Q("Jours et présentation"), this), "GroupDays");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    days_ = Named(new QComboBox(box), "ComboDays");
    for (const char* name : kDayChoiceNames) days_->addItem(Q(name));
    layout->addWidget(Buddy(Q("Choix du jour de la semaine"), days_, box));
    layout->addWidget(days_);
    // The object names follow kLayoutNames: index 0 is the tables layout and 1 and 2 are the two
    // grids. The three radios share the box and exclude each other.
    static constexpr const char* kNames[] = {"RadioTables", "RadioGrid13", "RadioGrid12"};
    for (int i = 0; i < 3; ++i) {
        layouts_[i] = Named(new QRadioButton(Q(kLayoutNames[i]), box), kNames[i]);
        layout->addWidget(layouts_[i]);
        connect(layouts_[i], &QRadioButton::toggled, this, &TFcalcH::LayoutClick);
    }
    // This runs after the radios are connected, so LayoutClick(true) is called once during
    // building, while updating_ is still true.
    layouts_[0]->setChecked(true);
    allEntries_ = Named(new QCheckBox(Q("Affiche toutes les entrées de Chab."), box), "CheckAllEntries");
    layout->addWidget(allEntries_);
    connect(days_, &QComboBox::activated, this, &TFcalcH::DaysChange);
    connect(allEntries_, &QCheckBox::toggled, this, &TFcalcH::OptionClick);
    return box;
}

QGroupBox* TFcalcH::BuildPlace() {
    auto* box = Named(new QGroupBox(Q("Localité"), this), "GroupPlace");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    country_ = Named(new QComboBox(box), "ComboCountry");
    city_ = Named(new QComboBox(box), "ComboCity");
    // Country and city can be typed into, but NoInsert means typed text is never added as a new
    // item. The lists show up to 20 rows before scrolling.
    for (QComboBox* c : {country_, city_}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(20);
    }
    // The placeholder shows only while the edit text is empty.
    country_->lineEdit()->setPlaceholderText(Q("Selectionner_un_pays"));
    city_->lineEdit()->setPlaceholderText(Q("Selectionner_une_ville"));
    // The three fields start from the default place's texts, converted from std::string.
    latitude_ = Named(new QLineEdit(Q(kTypedDefaultPlace.latitudeText.c_str()), box), "EditLatitude");
    longitude_ = Named(new QLineEdit(Q(kTypedDefaultPlace.longitudeText.c_str()), box), "EditLongitude");
    gmt_ = Named(new QLineEdit(Q(kTypedDefaultPlace.gmtText.c_str()), box), "EditGmt");
    grid->addWidget(Buddy(Q("Pays"), country_, box), 0, 0);
    grid->addWidget(country_, 0, 1, 1, 3);
    grid->addWidget(Buddy(Q("Ville"), city_, box), 1, 0);
    grid->addWidget(city_, 1, 1, 1, 3);
    grid->addWidget(Buddy(Q("Latitude"), latitude_, box), 2, 0);
    grid->addWidget(latitude_, 2, 1);
    grid->addWidget(Buddy(Q("Longitude"), longitude_, box), 2, 2);
    grid->addWidget(longitude_, 2, 3);
    grid->addWidget(Buddy(Q("GMT"), gmt_, box), 3, 0);
    grid->addWidget(gmt_, 3, 1);
    savePlace_ = Named(new QPushButton(Q("Enregistrer cette localité"), box), "ButtonSavePlace");
    deletePlace_ = Named(new QPushButton(Q("Supprimer cette localité"), box), "ButtonDeletePlace");
    grid->addWidget(savePlace_, 4, 0, 1, 2);
    grid->addWidget(deletePlace_, 4, 2, 1, 2);
    connect(country_, &QComboBox::activated, this, &TFcalcH::CountryChange);
    connect(city_, &QComboBox::activated, this, &TFcalcH::CityChange);
    // textEdited fires only on typing, not on setText, so writing a place's coordinates from code
    // calls no Changed.
    for (QLineEdit* e : {latitude_, longitude_, gmt_}) connect(e, &QLineEdit::textEdited, this, [this] { Changed(); });
    connect(savePlace_, &QPushButton::clicked, this, &TFcalcH::SavePlaceClick);
    connect(deletePlace_, &QPushButton::clicked, this, &TFcalcH::DeletePlaceClick);
    return box;
}

QGroupBox* TFcalcH::BuildColumns() {
    auto* box = Named(new QGroupBox(Q("Colonnes"), this), "GroupColumns");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    // The boxes are named CheckColumn1 to CheckColumnN, starting from 1. They are created without
    // any text.
    for (int i = 0; i < kTimeColumnCount; ++i) {
        const QByteArray name = "CheckColumn" + QByteArray::number(i + 1);
        columns_[i] = new QCheckBox(box);
        columns_[i]->setObjectName(QString::fromLatin1(name));
        // All columns start checked, before the connection below, so building triggers no
        // OptionClick.
        columns_[i]->setChecked(true);
        auto policy = columns_[i]->sizePolicy();
        // A hidden column box keeps its slot, so the boxes below it do not move up.
        policy.setRetainSizeWhenHidden(true);
        columns_[i]->setSizePolicy(policy);
        layout->addWidget(columns_[i]);
        connect(columns_[i], &QCheckBox::toggled, this, &TFcalcH::OptionClick);
    }
    auto* row = new QHBoxLayout;
    auto* all = Named(new QPushButton(Q("Tout sélectionner"), box), "ButtonSelectAll");
    auto* none = Named(new QPushButton(Q("Désélectionner"), box), "ButtonDeselect");
    row->addWidget(all);
    row->addWidget(none);
    layout->addLayout(row);
    tenthHour_ = Named(new QCheckBox(Q("Début de la 10 ème heure"), box), "CheckTenthHour");
    hamets_ = Named(new QCheckBox(Q("Heures du 'Hamets de Pessa'h"), box), "CheckHamets");
    // The item index is the position in kHametsBoundsNames. The combo starts hidden but keeps its
    // room in the layout.
    hametsBounds_ = Named(new QComboBox(box), "ComboHametsBounds");
    for (const char* name : kHametsBoundsNames) hametsBounds_->addItem(Q(name));
    hametsBounds_->setAccessibleName(Q("Limites du jour pour le 'Hamets"));
    auto policy = hametsBounds_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    hametsBounds_->setSizePolicy(policy);
    hametsBounds_->hide();
    layout->addWidget(tenthHour_);
    layout->addWidget(hamets_);
    layout->addWidget(hametsBounds_);
    connect(all, &QPushButton::clicked, this, &TFcalcH::SelectAllClick);
    connect(none, &QPushButton::clicked, this, &TFcalcH::DeselectClick);
    connect(tenthHour_, &QCheckBox::toggled, this, &TFcalcH::TenthHourClick);
    connect(hamets_, &QCheckBox::toggled, this, &TFcalcH::HametsClick);
    // Only a user's choice of bounds reaches Changed. Setting the index from code does not.
    connect(hametsBounds_, &QComboBox::activated, this, [this](int) { Changed(); });
    return box;
}

QGroupBox* TFcalcH::BuildOptions() {
    auto* box = Named(new QGroupBox(Q("Paramètres spécifiques"), this), "GroupOptions");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(0);
    activation_ = Named(new QPushButton(Q("ACTIVATION du choix des paramètres spécifiques"), box), "ButtonActivation");
    conformes_ = Named(new QLabel(Q("Choix conformes"), box), "LabelConformes");
    // Despite their Label object names, these two are push buttons wired to HalakhaClick and
    // BureauClick.
    halakha_ = Named(new QPushButton(Q(" à la HALAKHA "), box), "LabelHalakha");
    bureau_ = Named(new QPushButton(Q("      au B d L      "), box), "LabelBdL");
    houmra_ = Named(new QCheckBox(Q("Houmra - arrondis à 1/59 ou 29/30 sec"), box), "CheckHoumra");
    round2930_ = Named(new QCheckBox(Q("Arrondis 29/30 sec"), box), "CheckRound2930");
    seconds_ = Named(new QCheckBox(Q("Affiche les secondes"), box), "CheckSeconds");
    decimal_ = Named(new QCheckBox(Q("Affiche en décimal"), box), "CheckDecimal");
    sunCentre_ = Named(new QCheckBox(Q("Centre du soleil"), box), "CheckSunCentre");
    trace_ = Named(new QCheckBox(Q("Trace"), box), "CheckTrace");
    iteration_ = Named(new QCheckBox(Q("Itération"), box), "CheckIteration");
    refraction_ = Named(new QComboBox(box), "ComboRefraction");
    // The refraction items come from RefractionItems() in order, so the combo index is the
    // position in that list.
    for (const std::string& item : RefractionItems()) refraction_->addItem(QString::fromStdString(item));
    grid->addWidget(activation_, 0, 0, 1, 2);
    grid->addWidget(conformes_, 1, 0);
    auto* presets = new QHBoxLayout;
    presets->addWidget(halakha_);
    presets->addWidget(bureau_);
    grid->addLayout(presets, 1, 1);
    grid->addWidget(houmra_, 2, 0, 1, 2);
    grid->addWidget(round2930_, 3, 0);
    grid->addWidget(seconds_, 3, 1);
    grid->addWidget(decimal_, 4, 0);
    grid->addWidget(sunCentre_, 4, 1);
    grid->addWidget(trace_, 5, 0);
    grid->addWidget(iteration_, 5, 1);
    auto* refractionRow = new QHBoxLayout;
    refractionRow->addWidget(Buddy(Q("Réfraction"), refraction_, box));
    refractionRow->addWidget(refraction_);
    refractionRow->addStretch();
    grid->addLayout(refractionRow, 6, 0, 1, 2);
    connect(activation_, &QPushButton::clicked, this, &TFcalcH::ActivationClick);
    connect(halakha_, &QPushButton::clicked, this, &TFcalcH::HalakhaClick);
    connect(bureau_, &QPushButton::clicked, this, &TFcalcH::BureauClick);
    connect(houmra_, &QCheckBox::toggled, this, &TFcalcH::HoumraClick);
    connect(round2930_, &QCheckBox::toggled, this, &TFcalcH::Round2930Click);
    connect(seconds_, &QCheckBox::toggled, this, &TFcalcH::SecondsClick);
    for (QCheckBox* c : {decimal_, sunCentre_, trace_, iteration_})
        connect(c, &QCheckBox::toggled, this, &TFcalcH::OptionClick);
    // The combo has no checked state of its own, so it calls OptionClick with a fixed true.
    connect(refraction_, &QComboBox::activated, this, [this](int) { OptionClick(true); });
    return box;
}

QGroupBox* TFcalcH::BuildTossefet() {
    auto* box = Named(new QGroupBox(Q("Entrée du Chabbat"), this), "GroupTossefet");
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    // The tossefet runs from 4 to 40, and 18 is set before the connection, so it reaches no
    // handler.
    tossefet_ = NamedSpinBox(box, "SpinTossefet", 4, 40);
    tossefet_->setValue(18);
    tossefetDefault_ = Named(new QRadioButton(Q("déf"), box), "RadioTossefetDefault");
    tossefetDefault_->setAccessibleName(Q("Tossefet par défaut"));
    layout->addWidget(Buddy(Q("Tossefet entrée Chabbat"), tossefet_, box));
    layout->addWidget(tossefet_);
    layout->addWidget(tossefetDefault_);
    layout->addStretch();
    // Changed runs on every value change, including ones set from code.
    connect(tossefet_, &QSpinBox::valueChanged, this, [this](int) {
        // Only a change made outside an update clears the "déf" radio. While the form is filled
        // from a state, the radio is left as the state put it.
        if (!updating_) tossefetDefault_->setChecked(false);
        Changed();
    });
    // clicked fires only on user clicks, including a click on the radio while it is already
    // checked. toggled would also fire on setChecked from code.
    connect(tossefetDefault_, &QRadioButton::clicked, this, &TFcalcH::TossefetDefaultClick);
    return box;
}

QGroupBox* TFcalcH::BuildUserAngles() {
    anglesGroup_ = Named(new QGroupBox(Q("Angles choisis (degrés)"), this), "GroupUserAngles");
    auto* grid = new QGridLayout(anglesGroup_);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(1);
    // Row i ties together kCaptions[i], kDefaultUserAngles[i], angles_[i], angleDefaults_[i] and
    // the index given to UserAngleEdit and UserAngleDefaultClick.
    static constexpr const char* kCaptions[] = {"Aube", "Téphilin", "Sortie des étoiles", "Sortie du Chabbat", "Nuit"};
    for (int i = 0; i < 5; ++i) {
        angles_[i] = new QLineEdit(Q(kDefaultUserAngles[i]), anglesGroup_);
        angles_[i]->setObjectName(QStringLiteral("EditAngle%1").arg(i + 1));
        angles_[i]->setMaximumWidth(60);
        angleDefaults_[i] = new QRadioButton(Q("déf"), anglesGroup_);
        angleDefaults_[i]->setObjectName(QStringLiteral("RadioAngleDefault%1").arg(i + 1));
        // Without this, the five "déf" radios in one group box would exclude each other and only
        // one could be checked. Each row needs its own independent state.
        angleDefaults_[i]->setAutoExclusive(false);
        // Every angle starts at its default, with its radio checked before the connections below.
        angleDefaults_[i]->setChecked(true);
        angleDefaults_[i]->setAccessibleName(Q(kCaptions[i]) + Q(" par défaut"));
        angles_[i]->setMaximumWidth(50);
        grid->addWidget(Buddy(Q(kCaptions[i]), angles_[i], anglesGroup_), i, 0);
        grid->addWidget(angles_[i], i, 1);
        grid->addWidget(angleDefaults_[i], i, 2);
        // i is captured by value, so each edit and each radio reports its own row to the handler.
        connect(angles_[i], &QLineEdit::textEdited, this, [this, i] { UserAngleEdit(i); });
        connect(angleDefaults_[i], &QRadioButton::clicked, this, [this, i] { UserAngleDefaultClick(i); });
    }
    // The warning is a label used as a button. It has a pointing cursor and strong focus so the
    // keyboard can reach it. Since a QLabel has no click signal, its events go to this window's
    // eventFilter.
    angleWarning_ = Named(new QLabel(anglesGroup_), "MemoAngleWarning");
    angleWarning_->setTextFormat(Qt::PlainText);
    angleWarning_->setWordWrap(true);
    angleWarning_->setText(Q("ATTENTION ! Un angle au moins diffère de sa valeur par défaut. "
                             "Pour revenir aux valeurs par défaut, cliquer ici."));
    angleWarning_->setAccessibleName(Q("Revenir aux angles par défaut"));
    angleWarning_->setStyleSheet(QStringLiteral("color: white; background: #c00000; padding: 2px;"));
    angleWarning_->setCursor(Qt::PointingHandCursor);
    angleWarning_->setFocusPolicy(Qt::StrongFocus);
    angleWarning_->installEventFilter(this);
    // Keeps its room while hidden. It starts hidden, and its maximum width of 190 makes the long
    // text wrap over several lines.
    auto policy = angleWarning_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    angleWarning_->setSizePolicy(policy);
    angleWarning_->hide();
    angleWarning_->setMaximumWidth(190);
    grid->addWidget(angleWarning_, 5, 0, 1, 3);
    // Shown with its opinion only; its room is kept so that nothing moves.
    auto groupPolicy = anglesGroup_->sizePolicy();
    groupPolicy.setRetainSizeWhenHidden(true);
    anglesGroup_->setSizePolicy(groupPolicy);
    return anglesGroup_;
}

QGroupBox* TFcalcH::BuildHomeOpinion() {
    auto* box = Named(new QGroupBox(Q("Page d'accueil"), this), "GroupHomeOpinion");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    homeOpinion_ = Named(new QComboBox(box), "ComboHomeOpinion");
    // The home opinion items come from kOpinionTexts<kHomePageList>, a different list from the
    // main opinion combo, so the two indexes need not match.
    for (const char* name : kOpinionTexts<kHomePageList>) homeOpinion_->addItem(Q(name));
    layout->addWidget(Buddy(Q("Sélection de l'opinion pour la page d'accueil"), homeOpinion_, box));
    layout->addWidget(homeOpinion_);
    connect(homeOpinion_, &QComboBox::activated, this, &TFcalcH::HomeOpinionChange);
    return box;
}

QWidget* TFcalcH::BuildButtons() {
    auto* panel = Named(new QWidget(this), "PanelButtons");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    run_ = Named(new QPushButton(Q("Calcul année civile"), panel), "ButtonRun");
    // As the default button, the run button is triggered by Enter in the window.
    run_->setDefault(true);
    auto* back = Named(new QPushButton(Q("Retour à la grille"), panel), "ButtonBackToGrid");
    auto* save = Named(new QPushButton(Q("Enregister"), panel), "ButtonSave");
    auto* print = Named(new QPushButton(Q("Imprimer"), panel), "ButtonPrint");
    auto* close = Named(new QPushButton(Q("Fermer"), panel), "ButtonClose");
    ledra_ = Named(new QPushButton(Q("Calcul horaires est-ouest-secondes pour ledra"), panel), "ButtonLedra");
    grid->addWidget(run_, 0, 0);
    grid->addWidget(back, 0, 1);
    grid->addWidget(save, 0, 2);
    grid->addWidget(print, 0, 3);
    grid->addWidget(close, 0, 4);
    grid->addWidget(ledra_, 0, 5);
    // Only the last column stretches, so the ledra button takes the spare width and the other
    // buttons keep their natural size.
    grid->setColumnStretch(5, 1);
    connect(run_, &QPushButton::clicked, this, &TFcalcH::RunClick);
    connect(back, &QPushButton::clicked, this, &TFcalcH::BackToGridClick);
    connect(save, &QPushButton::clicked, this, &TFcalcH::SaveClick);
    connect(print, &QPushButton::clicked, this, &TFcalcH::PrintClick);
    connect(close, &QPushButton::clicked, this, &TFcalcH::CloseClick);
    connect(ledra_, &QPushButton::clicked, this, &TFcalcH::LedraClick);
    return panel;
}

QGroupBox* TFcalcH::BuildBatch() {
    auto* box = Named(new QGroupBox(Q("Tableaux en série"), this), "GroupBatch");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(0);
    // kCaptions[i] is the caption of batchKinds_[i], whose object name is RadioBatch(i + 1).
    static constexpr const char* kCaptions[] = {
        "Memo", "Page Web pour Paris", "Page Web selon liste de villes", "Livre", "Livre RT", "toutes latitudes",
        "Web liste monde", "Lst plaq. av chéma", "Lst plaqu. ss chéma", "Liste hamets (selon fic willefr.cal)",
        "Zemanim du jour pour liste de villes (villactu.cal)"};
    for (int i = 0; i < 11; ++i) {
        batchKinds_[i] = new QRadioButton(Q(kCaptions[i]), box);
        batchKinds_[i]->setObjectName(QStringLiteral("RadioBatch%1").arg(i + 1));
        // The first ten radios fill two columns of five: row i % 5, column i / 5, so i = 7 goes to
        // row 2, column 1. The eleventh (i = 10) sits alone on row 5 across four columns, and row
        // 6 is left for the button row.
        grid->addWidget(batchKinds_[i], i < 10 ? i % 5 : 5, i < 10 ? i / 5 : 0, 1, i < 10 ? 1 : 4);
    }
    // The eleven radios share the box and exclude each other, with the first checked by default.
    // No signal is connected to them, because CheckedBatchKind reads them when a series is run.
    batchKinds_[0]->setChecked(true);
    web_ = Named(new QCheckBox(Q("Web"), box), "CheckWeb");
    actuj_ = Named(new QCheckBox(Q("Actuj"), box), "CheckActuj");
    auto* build = Named(new QPushButton(Q("Contruit 4 fic + plaq"), box), "ButtonBatch");
    // The evening Shema angle starts as the text "8", and only typing in it reaches Changed.
    shemaAngle_ = Named(new QLineEdit(Q("8"), box), "EditShemaAngle");
    shemaAngle_->setMaximumWidth(50);
    auto* row = new QHBoxLayout;
    row->addWidget(web_);
    row->addWidget(actuj_);
    row->addWidget(build);
    row->addStretch();
    row->addWidget(Buddy(Q("Angle du Chéma du soir"), shemaAngle_, box));
    row->addWidget(shemaAngle_);
    grid->addLayout(row, 6, 0, 1, 4);
    connect(build, &QPushButton::clicked, this, &TFcalcH::BatchClick);
    connect(shemaAngle_, &QLineEdit::textEdited, this, [this] { Changed(); });
    return box;
}

}  // namespace almavor
