// The controls of the year-calendar window, one builder per group box.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "civhebr_window.h"
#include "dialogs.h"
#include "widgets.h"

namespace almavor {

namespace {

// Builds a control of type T from its caption and parent, so T needs a (text, parent) constructor.
// The object name is the control's name string, such as "CheckBox1", read as Latin-1, so it must
// stay ASCII.
template <typename T>
T* Named(QWidget* parent, const char* name, const QString& text = {}) {
    auto* w = new T(text, parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Plain-text format shows the caption as written, with no rich-text reading. The buddy, when
// given, is the control that takes the focus through the label's mnemonic.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QWidget* buddy = nullptr) {
    auto* l = Named<QLabel>(parent, name, text);
    l->setTextFormat(Qt::PlainText);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// Sizes the combo for at least twelve characters rather than its longest item, so a long list of
// names does not widen its group box.
QComboBox* Combo(QWidget* parent, const char* name, const QString& hint, bool editable = false) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->setToolTip(hint);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    return c;
}

// Adds the texts in array order. On an empty combo, item index i is therefore array entry i.
template <std::size_t N>
void AddItems(QComboBox* c, const std::array<const char*, N>& items) {
    for (const char* i : items) c->addItem(Q(i));
}

// The width is fixed in pixels, so the edit never stretches with its grid column. The accessible
// name stands in for a visible label.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& accessible, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(accessible);
    e->setFixedWidth(width);
    return e;
}

// A calendar text area: lines never wrap, so each day stays on one line. A tab stop is eight
// spaces of the memo's own font, so tab-separated columns line up.
QPlainTextEdit* CalendarMemo(QWidget* parent, const char* name) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setAccessibleName(QStringLiteral("Calendrier"));
    m->setFont(TableFont(8));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setTabStopDistance(QFontMetricsF(m->font()).horizontalAdvance(QLatin1Char(' ')) * 8);
    m->setMinimumWidth(640);
    return m;
}

}  // namespace

// The first year spin box counts in the direction's own calendar and the second in the other one,
// so the two ranges swap with the direction. The month spin boxes run from 1 to 12 for civil years
// and from 1 to 13 for Hebrew ones. The year count and the step both run from 1 to 10000.
QGroupBox* TFCivHebr::BuildYearBox() {
    auto* box = new QGroupBox(QStringLiteral("Années"), this);
    const bool civil = direction_ == CalendarDirection::CivilToHebrew;
    spinEdit5_ = NamedSpinBox(box, "SpinEdit5", civil ? kCalendarFirstCivilYear : kCalendarFirstHebrewYear,
                              civil ? kCalendarLastCivilYear : kCalendarLastHebrewYear);
    spinEdit6_ = NamedSpinBox(box, "SpinEdit6", civil ? kCalendarFirstHebrewYear : kCalendarFirstCivilYear,
                              civil ? kCalendarLastHebrewYear : kCalendarLastCivilYear);
    // The second year has no buttons and cannot be typed into, so it changes only when the code
    // sets it.
    spinEdit6_->setReadOnly(true);
    spinEdit6_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spinEdit3_ = NamedSpinBox(box, "SpinEdit3", 1, civil ? 12 : 13);
    spinEdit4_ = NamedSpinBox(box, "SpinEdit4", 1, civil ? 12 : 13);
    spinEdit1_ = NamedSpinBox(box, "SpinEdit1", 1, 10000);
    spinEdit1_->setToolTip(QStringLiteral("Nombre d'années calculées"));
    spinEdit2_ = NamedSpinBox(box, "SpinEdit2", 1, 10000);
    spinEdit2_->setToolTip(QStringLiteral("Calcul tous les x années"));
    speedButton1_ = Named<QPushButton>(box, "SpeedButton1", QStringLiteral("Aujourd'hui"));
    // Grid row 0 is left empty, and the rows start at 1. The "Aujourd'hui" button spans columns 4
    // and 5 of the first row.
    auto* l = new QGridLayout(box);
    l->setVerticalSpacing(3);
    l->addWidget(Label(box, "Label2", civil ? QStringLiteral("Année civile") : QStringLiteral("Année hébr"), spinEdit5_), 1, 0);
    l->addWidget(spinEdit5_, 1, 1);
    l->addWidget(Label(box, "Label5", civil ? QStringLiteral("Année hébr") : QStringLiteral("Année civile"), spinEdit6_), 1, 2);
    l->addWidget(spinEdit6_, 1, 3);
    l->addWidget(speedButton1_, 1, 4, 1, 2);
    l->addWidget(Label(box, "Label7", QStringLiteral("Nb d'années"), spinEdit1_), 2, 0);
    l->addWidget(spinEdit1_, 2, 1);
    l->addWidget(Label(box, "Label6", QStringLiteral("Tous les"), spinEdit2_), 2, 2);
    l->addWidget(spinEdit2_, 2, 3);
    l->addWidget(Label(box, "Label3", QString::fromUtf8("Mois début"), spinEdit3_), 3, 0);
    l->addWidget(spinEdit3_, 3, 1);
    l->addWidget(Label(box, "Label4", QStringLiteral("Mois fin"), spinEdit4_), 3, 2);
    l->addWidget(spinEdit4_, 3, 3);
    return box;
}

// Eight check boxes sit in two columns of four, column 0 first. The two gender boxes share a fifth
// row that spans both columns, with a stretch pushing them to the left.
QGroupBox* TFCivHebr::BuildOptionsBox() {
    auto* box = new QGroupBox(QStringLiteral("Options"), this);
    checkBox1_ = Named<QCheckBox>(box, "CheckBox1", QStringLiteral("Premiers du mois seuls"));
    checkBox2_ = Named<QCheckBox>(box, "CheckBox2", QString::fromUtf8("Uniquement Jours de Chabbat et fêtes"));
    checkBox3_ = Named<QCheckBox>(box, "CheckBox3", QStringLiteral("Indique les Parachiyot"));
    checkBox4_ = Named<QCheckBox>(box, "CheckBox4", QStringLiteral("Horaires"));
    checkBox4_->setToolTip(QStringLiteral("Affiche les horaires dans le calendrier"));
    checkBox7_ = Named<QCheckBox>(box, "CheckBox7", QStringLiteral("Indique les Hilloulot"));
    // The Levana caption comes from LevanaCaption(true) rather than from fixed text.
    checkBox8_ = Named<QCheckBox>(box, "CheckBox8", Q(LevanaCaption(true)));
    checkBox12_ = Named<QCheckBox>(box, "CheckBox12", QStringLiteral("Indique l'opinion sur les tables"));
    checkBox13_ = Named<QCheckBox>(box, "CheckBox13", QString::fromUtf8("Affiche toutes les entrées de Chabbat"));
    checkBox10_ = Named<QCheckBox>(box, "CheckBox10", QString::fromUtf8("Garçon"));
    checkBox11_ = Named<QCheckBox>(box, "CheckBox11", QStringLiteral("Fille"));
    auto* l = new QGridLayout(box);
    l->setVerticalSpacing(2);
    l->addWidget(checkBox1_, 0, 0);
    l->addWidget(checkBox2_, 1, 0);
    l->addWidget(checkBox3_, 2, 0);
    l->addWidget(checkBox4_, 3, 0);
    l->addWidget(checkBox7_, 0, 1);
    l->addWidget(checkBox8_, 1, 1);
    l->addWidget(checkBox12_, 2, 1);
    l->addWidget(checkBox13_, 3, 1);
    auto* gender = new QHBoxLayout;
    gender->addWidget(checkBox10_);
    gender->addWidget(checkBox11_);
    gender->addStretch();
    l->addLayout(gender, 4, 0, 1, 2);
    return box;
}

// Country and city are editable combos, so a name can be typed as well as picked. Latitude,
// longitude and hours from universal time are fixed-width edits. The opinion combo is filled from
// the calendar list's opinion texts. The headings line up with the columns through the spaces
// inside their text.
QGroupBox* TFCivHebr::BuildPlaceBox() {
    auto* box = new QGroupBox(QStringLiteral("Lieu"), this);
    comboBox1_ = Combo(box, "ComboBox1", QStringLiteral("Choisir un pays"), true);
    comboBox2_ = Combo(box, "ComboBox2", QStringLiteral("Choisir une ville"), true);
    comboBox1_->setAccessibleName(QStringLiteral("Pays"));
    comboBox2_->setAccessibleName(QStringLiteral("Ville"));
    edit3_ = Edit(box, "Edit3", QStringLiteral("Latitude"), 90);
    edit4_ = Edit(box, "Edit4", QStringLiteral("Longitude"), 90);
    edit5_ = Edit(box, "Edit5", QStringLiteral("Heures depuis le temps universel"), 50);
    comboBox3_ = Combo(box, "ComboBox3",
                       QString::fromUtf8("Sélection de l'opinion pour le calcul des horaires du calendrier"));
    comboBox3_->setAccessibleName(QStringLiteral("Avis"));
    AddItems(comboBox3_, kOpinionTexts<kCalendarList>);
    // The summer-time line is read-only and spans all four columns of the box's last row.
    edit1_ = Edit(box, "Edit1", QStringLiteral("Heures d'été"), 470);
    edit1_->setReadOnly(true);
    placeHeading1_ = Label(box, "Label8", QStringLiteral("Pays                          Ville"));
    placeHeading2_ =
        Label(box, "Label9", QStringLiteral("Latitude(N/S)   Longitude(E/W)    HTU(+/-)     Avis"));
    auto* l = new QGridLayout(box);
    l->setVerticalSpacing(3);
    l->addWidget(placeHeading1_, 0, 0, 1, 4);
    l->addWidget(comboBox1_, 1, 0, 1, 2);
    l->addWidget(comboBox2_, 1, 2, 1, 2);
    l->addWidget(placeHeading2_, 2, 0, 1, 4);
    l->addWidget(edit3_, 3, 0);
    l->addWidget(edit4_, 3, 1);
    l->addWidget(edit5_, 3, 2);
    l->addWidget(comboBox3_, 3, 3);
    l->addWidget(edit1_, 4, 0, 1, 4);
    // Only the opinion column stretches, so the extra width goes to the opinion combo.
    l->setColumnStretch(3, 1);
    return box;
}

// The Chabbat box holds three choice lists and two spin boxes. The tossefet, the minutes added
// before the Chabbat entry, runs from 4 to 40. The east/west angle runs from 0 to 60 minutes.
QGroupBox* TFCivHebr::BuildShabbatBox() {
    auto* box = new QGroupBox(QStringLiteral("Chabbat, étoiles et 'hamets"), this);
    comboBox4_ = Combo(box, "ComboBox4", {});
    comboBox4_->setAccessibleName(QString::fromUtf8("Heure d'entrée de Chabbat"));
    AddItems(comboBox4_, kEntryChoices);
    comboBox6_ = Combo(box, "ComboBox6", {});
    comboBox6_->setAccessibleName(QString::fromUtf8("Étoiles de la sortie"));
    AddItems(comboBox6_, kStarChoices);
    comboBox7_ = Combo(box, "ComboBox7", {});
    comboBox7_->setAccessibleName(QStringLiteral("Heure du 'hamets"));
    AddItems(comboBox7_, kHametsChoices);
    spinEdit7_ = NamedSpinBox(box, "SpinEdit7", 4, 40);
    estouest_ = NamedSpinBox(box, "estouest", 0, 60);
    estouest_->setToolTip(QStringLiteral("Nombre de minutes d'angle entre est / ouest"));
    // The east/west caption is kept in a member, unlike the other labels, which the box alone
    // owns.
    eastWestLabel_ = Label(box, "Label10", QStringLiteral("Minutes d'angle\nentre est / ouest"), estouest_);
    auto* l = new QGridLayout(box);
    l->setVerticalSpacing(3);
    l->addWidget(Label(box, "Label11", QString::fromUtf8("Entrée Chab."), comboBox4_), 0, 0);
    l->addWidget(comboBox4_, 0, 1, 1, 3);
    l->addWidget(Label(box, "Label12", QString::fromUtf8("Étoiles"), comboBox6_), 1, 0);
    l->addWidget(comboBox6_, 1, 1, 1, 3);
    l->addWidget(Label(box, "Label13", QStringLiteral("'Hamets"), comboBox7_), 2, 0);
    l->addWidget(comboBox7_, 2, 1, 1, 3);
    l->addWidget(Label(box, "Label14", QString::fromUtf8("Tossefet, entrée Chab."), spinEdit7_), 3, 0);
    l->addWidget(spinEdit7_, 3, 1);
    l->addWidget(eastWestLabel_, 3, 2);
    l->addWidget(estouest_, 3, 3);
    l->setColumnStretch(1, 1);
    return box;
}

// The calendar kind combo comes first, then a row with the Web box and the three destinations,
// then the iCalendar box.
QGroupBox* TFCivHebr::BuildOutputBox() {
    auto* box = new QGroupBox(QStringLiteral("Type de calendrier et sortie"), this);
    comboBox5_ = Combo(box, "ComboBox5", {});
    comboBox5_->setAccessibleName(QStringLiteral("Type de calendrier"));
    AddItems(comboBox5_, kCalendarKindNames);
    // Beside the phone calendars: a subscribed calendar shows the candles,
    // exits and fasts; the times of every day only when asked.
    checkBox14_ = Named<QCheckBox>(box, "CheckBox14", QString::fromUtf8("Horaires du jour dans l'iCalendar"));
    checkBox14_->setToolTip(QString::fromUtf8("Iphone kelvane : ajoute au fichier .ics les horaires de tous les jours"));
    // The iCalendar box starts disabled.
    checkBox14_->setEnabled(false);
    checkBox9_ = Named<QCheckBox>(box, "CheckBox9", QStringLiteral("Web"));
    radioButton1_ = Named<QRadioButton>(box, "RadioButton1", QStringLiteral("Fic ville ci-dessus"));
    radioButton2_ = Named<QRadioButton>(box, "RadioButton2", QStringLiteral("Memo"));
    radioButton3_ = Named<QRadioButton>(box, "RadioButton3", QStringLiteral("Fic liste Willefr.cal"));
    auto* l = new QVBoxLayout(box);
    l->setSpacing(3);
    l->addWidget(comboBox5_);
    auto* row = new QHBoxLayout;
    row->addWidget(checkBox9_);
    // The Memo destination comes first in the row, even though it is created after "Fic ville
    // ci-dessus".
    row->addWidget(radioButton2_);
    row->addWidget(radioButton1_);
    row->addWidget(radioButton3_);
    row->addStretch();
    l->addLayout(row);
    l->addWidget(checkBox14_);
    return box;
}

// A borderless bar of five buttons. "Calculer" is the default button, so Enter in the window
// presses it. The stretch pushes "Fermer" to the far right.
QWidget* TFCivHebr::BuildButtons() {
    auto* bar = new QWidget(this);
    button1_ = Named<QPushButton>(bar, "Button1", QStringLiteral("Calculer"));
    button2_ = Named<QPushButton>(bar, "Button2", QStringLiteral("Enregistrer"));
    button4_ = Named<QPushButton>(bar, "Button4", QStringLiteral("Imprimer"));
    button3_ = Named<QPushButton>(bar, "Button3", QStringLiteral("Fermer"));
    speedButton2_ = Named<QPushButton>(bar, "SpeedButton2", QString::fromUtf8("Valeurs par défaut"));
    button1_->setDefault(true);
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(button1_);
    l->addWidget(button2_);
    l->addWidget(button4_);
    l->addWidget(speedButton2_);
    l->addStretch();
    l->addWidget(button3_);
    return bar;
}

// The choices in two bands across the top, the calendar below them across
// the whole width: a day's line, its times included, reads without scrolling.
void TFCivHebr::BuildLayout() {
    // The heading label starts empty.
    label1_ = Label(this, "Label1", {});
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    first->addWidget(BuildYearBox());
    first->addWidget(BuildOptionsBox(), 1);
    auto* second = new QHBoxLayout;
    second->setSpacing(4);
    second->addWidget(BuildOutputBox());
    second->addWidget(BuildPlaceBox(), 1);
    second->addWidget(BuildShabbatBox(), 1);
    memo1_ = CalendarMemo(this, "Memo1");
    memo3_ = CalendarMemo(this, "Memo3");
    const bool civil = direction_ == CalendarDirection::CivilToHebrew;
    // Memo1 is shown for civil to Hebrew and Memo3 for Hebrew to civil, so only one of them is
    // ever shown. Both have stretch 1, and the hidden one takes no room.
    memo1_->setVisible(civil);
    memo3_->setVisible(!civil);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(4);
    main->addWidget(label1_);
    main->addLayout(first);
    main->addLayout(second);
    main->addWidget(memo1_, 1);
    main->addWidget(memo3_, 1);
    main->addWidget(BuildButtons());
    // A single-shot ten-second timer, owned by the window. It is only created here, not started.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(10000);
    timer1_->setSingleShot(true);
    // The starting size fits the two bands of choices above a calendar at least 640 pixels wide.
    resize(1340, 690);
}

}  // namespace almavor
