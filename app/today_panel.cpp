#include "today_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "anniversaries.h"
#include "civil_calendar.h"
#include "day_times.h"
#include "dialogs.h"
#include "engine_tables.h"
#include "entry_exit.h"
#include "feast_names.h"
#include "hebrew_calendar.h"
#include "molad.h"
#include "month_grid.h"
#include "summer_time.h"
#include "text_file.h"
#include "text_pad.h"

namespace almavor {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& style = {}) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);  // texts from files and users are never read as markup
    if (!style.isEmpty()) l->setStyleSheet(style);
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, bool readOnly, int width = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    if (width > 0) e->setFixedWidth(width);
    return e;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, int pointSize) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setFont(TableFont(pointSize));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

constexpr int kSmallMemo1 = 76;
constexpr const char* kChooseAPlace = "    Choisir une localité";  // height of the list of important days before a click enlarges it

const char* kColours[] = {
    "color: black; background: #ececec;",  // ordinary day
    "color: black; background: #fff59d;",  // minor feast
    "color: white; background: #1f4e9b;",  // feast or fast ending today
    "color: white; background: #7a1f1f;",  // fast
    "color: black; background: #b9f6a8;",  // eve of a feast
    "color: black; background: #a8ecf0;",  // Chabbat
};

std::string Trimmed(std::string_view s) { return TrimBlanks(s); }

// "Adar I" in a 13-month year, "Adar" in a 12-month year, the other names as in the table.
std::string MonthNameOf(int year, int month) {
    CalendarState st;
    HebrewToCivil(st, year, month, 1);
    return month == kAdarI && st.monthsInYear == 13 ? std::string("Adar I") : TrimBlanks(st.hebrewMonthNames[month]);
}

}  // namespace

TodayPanel::TodayPanel(const Context& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("Panel1"));
    if (!context_.now) context_.now = [] { return QDateTime::currentDateTime(); };
    BuildLayout();
    // What an incorrect date hides keeps its room: nothing moves when the error shows.
    for (bool civilSide : {true, false})
        for (QWidget* w : HiddenByAnIncorrectDate(civilSide)) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
    timer4_ = new QTimer(this);
    timer4_->setObjectName(QStringLiteral("Timer4"));
    timer4_->setInterval(1000);
    connect(timer4_, &QTimer::timeout, this, &TodayPanel::ClockTick);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(60000);
    connect(timer1_, &QTimer::timeout, this, &TodayPanel::IdleMinute);
    ShowToday();
    timer4_->start();
}

void TodayPanel::BuildLayout() {
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    const QString red = QStringLiteral("color: #b00000;");
    const QString teal = QStringLiteral("color: #00707a;");
    label27_ = MakeLabel(this, QStringLiteral("Label27"), QStringLiteral("color: maroon; font: bold 29px 'Times New Roman';"));
    label27_->setText(QStringLiteral("ALMAVOR"));
    label29_ = MakeLabel(this, QStringLiteral("Label29"), QStringLiteral("color: maroon; font-size: 22px;"));
    label29_->setText(HebrewText("hnc jwl"));
    label29_->setLayoutDirection(Qt::RightToLeft);
    image4_ = MakeLabel(this, QStringLiteral("Image4"));
    image4_->setFixedSize(64, 64);
    label28_ = MakeLabel(this, QStringLiteral("Label28"));
    label13_ = MakeLabel(this, QStringLiteral("Label13"), red + QStringLiteral("font-weight: bold;"));
    label20_ = MakeLabel(this, QStringLiteral("Label20"), QStringLiteral("color: maroon; font-size: 20px;"));
    label20_->setLayoutDirection(Qt::RightToLeft);
    label9_ = MakeLabel(this, QStringLiteral("Label9"));
    label7_ = MakeLabel(this, QStringLiteral("Label7"), red + QStringLiteral("font: bold 15px;"));
    label8_ = MakeLabel(this, QStringLiteral("Label8"), red + QStringLiteral("font: bold 15px;"));
    label46_ = MakeLabel(this, QStringLiteral("Label46"));
    label6_ = MakeLabel(this, QStringLiteral("Label6"), red);
    label5_ = MakeLabel(this, QStringLiteral("Label5"), red);
    label3_ = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("font-weight: bold;"));
    label4_ = MakeLabel(this, QStringLiteral("Label4"));
    label30_ = MakeLabel(this, QStringLiteral("Label30"));
    label10_ = MakeLabel(this, QStringLiteral("Label10"), QStringLiteral("font-weight: bold;"));
    const char* weekNames[5] = {"Label11", "Label21", "Label22", "Label23", "Label24"};
    for (int i = 0; i < 5; ++i) weekLabels_[i] = MakeLabel(this, QString::fromLatin1(weekNames[i]));
    const char* yearNames[8] = {"Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label41", "Label47"};
    for (int i = 0; i < 8; ++i) {
        yearLabels_[i] = MakeLabel(this, QString::fromLatin1(yearNames[i]), teal);
        if (i == 2 || i == 6) yearLabels_[i]->setLayoutDirection(Qt::RightToLeft);
    }

    // Date entry.
    civilDay_ = NamedSpinBox(this, "SpinEdit3", 0, 32);
    civilMonth_ = NamedSpinBox(this, "SpinEdit9", 0, 13);
    civilYear_ = NamedSpinBox(this, "SpinEdit5", -3760, 25000);
    hebrewDay_ = NamedSpinBox(this, "SpinEdit6", 0, 32);
    hebrewMonth_ = NamedSpinBox(this, "SpinEdit10", -1, 14);
    hebrewYear_ = NamedSpinBox(this, "SpinEdit8", 1, 25000);
    edit5_ = MakeEdit(this, "Edit5", true, 40);
    edit13_ = MakeEdit(this, "Edit13", true, 100);
    edit7_ = MakeEdit(this, "Edit7", true, 100);
    edit6_ = MakeEdit(this, "Edit6", true, 40);
    edit14_ = MakeEdit(this, "Edit14", true, 100);
    edit11_ = MakeEdit(this, "Edit11", true, 100);
    label31_ = MakeLabel(this, QStringLiteral("Label31"));
    label31_->setText(QStringLiteral("Dates d'aujourd'hui"));
    label57_ = MakeLabel(this, QStringLiteral("Label57"), QStringLiteral("color: #1f4e9b; text-decoration: underline;"));
    label57_->setText(QStringLiteral("<a href=\"today\">Cliquez pour revenir à la date d'aujourd'hui</a>"));
    label57_->setTextFormat(Qt::RichText);  // our own link, no outside text
    label57_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    speedButton2_ = new QPushButton(QStringLiteral("Aujourd'hui"), this);
    speedButton2_->setObjectName(QStringLiteral("SpeedButton2"));
    speedButton3_ = new QPushButton(QStringLiteral("Aujourd'hui"), this);
    speedButton3_->setObjectName(QStringLiteral("SpeedButton3"));
    label55_ = MakeLabel(this, QStringLiteral("Label55"), red);
    label55_->setText(QStringLiteral("Cette date hébraïque est incorrecte"));
    label56_ = MakeLabel(this, QStringLiteral("Label56"), red);
    label56_->setText(QStringLiteral("Cette date civile est incorrecte"));

    gcalendar_ = new TGCalendar(this);
    gcalendar_->setObjectName(QStringLiteral("GCalendar1"));
    hcalendar_ = new THCalend(this);
    hcalendar_->setObjectName(QStringLiteral("HCalend1"));
    for (MonthGrid* g : std::initializer_list<MonthGrid*>{gcalendar_, hcalendar_}) g->setFixedSize(232, 150);
    edit9_ = MakeEdit(this, "Edit9", true);

    // Anniversaries, Bar/Bat-Mitsva, important days.
    spinEdit7_ = NamedSpinBox(this, "SpinEdit7", 1, 100);
    spinEdit7_->setValue(15);
    edit10_ = MakeEdit(this, "Edit10", true);
    comboBox3_ = new QComboBox(this);
    comboBox3_->setObjectName(QStringLiteral("ComboBox3"));
    comboBox3_->setFont(TableFont(9));
    comboBox3_->setEditable(true);  // its text is the first line, after three blanks
    comboBox3_->lineEdit()->setReadOnly(true);
    comboBox3_->setInsertPolicy(QComboBox::NoInsert);
    radio5_ = new QRadioButton(QStringLiteral("Bar-Mitsva"), this);
    radio5_->setObjectName(QStringLiteral("RadioButton5"));
    radio5_->setToolTip(QStringLiteral("Treize ans révolus pour un garçon"));
    radio5_->setChecked(true);
    radio6_ = new QRadioButton(QStringLiteral("Bat-Mitsva"), this);
    radio6_->setObjectName(QStringLiteral("RadioButton6"));
    radio6_->setToolTip(QStringLiteral("Douze ans révolus pour une fille"));
    label37_ = MakeLabel(this, QStringLiteral("Label37"));
    label37_->setText(QStringLiteral("Date de"));
    panel8_ = MakeLabel(this, QStringLiteral("Panel8"), QStringLiteral("font-weight: bold;"));
    label26_ = MakeLabel(this, QStringLiteral("Label26"));
    memo1_ = MakeMemo(this, "Memo1", 8);
    memo1_->setMinimumHeight(kSmallMemo1);
    memo1_->setToolTip(QStringLiteral("F au début de ligne indiquent les jours fériés"));
    spinEdit1_ = NamedSpinBox(this, "SpinEdit1", kFirstHebrewYear, kLastHebrewYear);
    spinEdit2_ = NamedSpinBox(this, "SpinEdit2", -3759, kLastHebrewYear - 3760);
    label32_ = MakeLabel(this, QStringLiteral("Label32"));

    // Place and times.
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setMaxVisibleItems(26);
    comboBox2_ = new QComboBox(this);
    comboBox2_->setObjectName(QStringLiteral("ComboBox2"));
    const QString yellow = QStringLiteral("background: #fff9c4;");
    edit1_ = MakeEdit(this, "Edit1", false, 80);
    edit2_ = MakeEdit(this, "Edit2", false, 80);
    edit3_ = MakeEdit(this, "Edit3", false, 40);
    edit4_ = MakeEdit(this, "Edit4", false, 30);
    edit4_->setToolTip(QStringLiteral("0 en hiver et 1 en été, en France"));
    for (QLineEdit* e : {edit1_, edit2_, edit3_, edit4_}) e->setStyleSheet(yellow);
    radio3_ = new QRadioButton(QStringLiteral("h. d'été"), this);
    radio3_->setObjectName(QStringLiteral("RadioButton3"));
    radio4_ = new QRadioButton(QStringLiteral("h. d'hiver"), this);
    radio4_->setObjectName(QStringLiteral("RadioButton4"));
    checkBox2_ = new QCheckBox(QStringLiteral("1300v"), this);
    checkBox2_->setObjectName(QStringLiteral("CheckBox2"));
    checkBox3_ = new QCheckBox(QStringLiteral("13000v"), this);
    checkBox3_->setObjectName(QStringLiteral("CheckBox3"));
    label39_ = MakeLabel(this, QStringLiteral("Label39"));
    label39_->setText(QStringLiteral("Horaires selon l'opinion :"));
    label40_ = MakeLabel(this, QStringLiteral("Label40"), QStringLiteral("font-weight: bold;"));
    label44_ = MakeLabel(this, QStringLiteral("Label44"));
    memo3_ = MakeLabel(this, QStringLiteral("Memo3"));
    memo3_->setFont(TableFont(10));
    memo4_ = MakeLabel(this, QStringLiteral("Memo4"));
    memo4_->setFont(TableFont(10));
    memo2_ = MakeMemo(this, "Memo2", 10);
    memo2_->setFrameShape(QFrame::NoFrame);
    memo2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for the whole table: a blank line and up to 17 rows.
    memo2_->setMinimumSize(320, 18 * QFontMetrics(memo2_->font()).lineSpacing() + 12);
    memo5_ = MakeMemo(this, "memo5", 10);
    memo5_->setFixedWidth(28);
    memo5_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo5_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(memo2_->verticalScrollBar(), &QScrollBar::valueChanged, memo5_->verticalScrollBar(), &QScrollBar::setValue);
    memo5_->setFrameShape(QFrame::NoFrame);
    memo5_->setToolTip(QStringLiteral("L'étoile rouge précède le moment attendu"));
    memo5_->setStyleSheet(QStringLiteral("color: red;"));
    memo6_ = MakeLabel(memo2_->viewport(), QStringLiteral("Memo6"), QStringLiteral("color: red; font-size: 16px;"));
    memo6_->setText(QStringLiteral("★"));
    memo7_ = MakeLabel(memo2_->viewport(), QStringLiteral("Memo7"), QStringLiteral("color: red; font-size: 16px;"));
    memo7_->setText(QStringLiteral("★"));
    memo9_ = MakeMemo(this, "Memo9", 9);
    memo9_->setToolTip(QStringLiteral("Prochain moment significatif de la journée juive"));
    label36_ = MakeLabel(this, QStringLiteral("Label36"), QStringLiteral("font-weight: bold;"));
    memo10_ = MakeMemo(this, "Memo10", 8);
    memo11_ = MakeMemo(this, "Memo11", 8);
    // These hold a known number of short lines: sized to show them whole.
    for (auto [memo, lines] : {std::pair{memo9_, 1}, std::pair{memo10_, 2}, std::pair{memo11_, 6}}) {
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->document()->setDocumentMargin(2);
        memo->setFixedHeight(lines * QFontMetrics(memo->font()).lineSpacing() + 4 + 2 * memo->frameWidth() + 2);
    }
    image2_ = MakeLabel(this, QStringLiteral("Image2"));
    image2_->setPixmap(QPixmap(Q((context_.programFolder / "bougie.bmp").string())));
    panel7_ = MakeLabel(this, QStringLiteral("Panel7"), QStringLiteral("color: #1f4e9b; font-size: 20px; font-weight: bold;"));
    panel7_->setText(HebrewText("tbc"));

    // Bottom bar.
    radio1_ = new QRadioButton(QStringLiteral(" Diaspora"), this);
    radio1_->setObjectName(QStringLiteral("RadioButton1"));
    radio2_ = new QRadioButton(QStringLiteral(" Israel"), this);
    radio2_->setObjectName(QStringLiteral("RadioButton2"));
    spinEdit4_ = NamedSpinBox(this, "SpinEdit4", -8, 10);
    spinEdit4_->setToolTip(QStringLiteral(
        "Si 0, taille d'impression standard.\nSelon le Driver de l'imprimante utilisée, il est quelques fois "
        "nécessaire\nd'augmenter ou de diminuer la taille de la police d'impression. Faire un essai."));
    button5_ = new QPushButton(QStringLiteral("Fermer"), this);
    button5_->setObjectName(QStringLiteral("Button5"));
    label2_ = MakeLabel(this, QStringLiteral("Label2"));
    label2_->setText(QStringLiteral("Version 8.2 - du 3 avril 2022"));

    // Long day texts wrap rather than widen their column; combos shrink to a readable width.
    for (QLabel* l : {label13_, label3_}) l->setWordWrap(true);
    for (auto [combo, chars] : {std::pair{comboBox1_, 12}, std::pair{comboBox2_, 16}, std::pair{comboBox3_, 30}}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(chars);
    }

    // Layout: the day on the left, the times in the middle, the lists on the right.
    auto* title = new QHBoxLayout;
    title->addWidget(label27_);
    title->addStretch();
    title->addWidget(label29_);
    auto* dates = new QGroupBox(this);
    auto* dg = new QGridLayout(dates);
    // One row per calendar: day, day as text, month, month name, year, weekday.
    dg->addWidget(label9_, 0, 0, 1, 6);
    dg->addWidget(label7_, 1, 0, 1, 6);
    dg->addWidget(label8_, 2, 0, 1, 6);
    dg->addWidget(label46_, 3, 0, 1, 6);
    dg->addWidget(civilDay_, 4, 0);
    dg->addWidget(edit5_, 4, 1);
    dg->addWidget(civilMonth_, 4, 2);
    dg->addWidget(edit13_, 4, 3);
    dg->addWidget(civilYear_, 4, 4);
    dg->addWidget(edit7_, 4, 5);
    dg->addWidget(hebrewDay_, 5, 0);
    dg->addWidget(edit6_, 5, 1);
    dg->addWidget(hebrewMonth_, 5, 2);
    dg->addWidget(edit14_, 5, 3);
    dg->addWidget(hebrewYear_, 5, 4);
    dg->addWidget(edit11_, 5, 5);
    dg->addWidget(label31_, 6, 0, 1, 6);
    dg->addWidget(label57_, 6, 0, 1, 6);
    dg->addWidget(label55_, 7, 0, 1, 4);
    dg->addWidget(label56_, 7, 0, 1, 4);
    dg->addWidget(speedButton2_, 7, 4);
    dg->addWidget(speedButton3_, 7, 5);
    // The return controls and the error texts keep their room while hidden:
    // nothing moves under the pointer when they appear.
    for (QWidget* w : std::initializer_list<QWidget*>{label31_, label57_, speedButton2_, speedButton3_, label55_, label56_}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    auto* day = new QGroupBox(QStringLiteral("La journée"), this);
    day->setMinimumWidth(420);  // the wrapped feast and Chabbat lines are measured at this width at least
    auto* dl = new QGridLayout(day);
    dl->setVerticalSpacing(3);
    dl->setColumnStretch(0, 1);
    dl->addWidget(label13_, 0, 0);
    auto* panel3 = new QFrame(day);
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QVBoxLayout(panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->addWidget(image4_);
    dl->addWidget(panel3, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignRight);
    dl->addWidget(label6_, 1, 0);
    dl->addWidget(label5_, 2, 0);
    dl->addWidget(label28_, 3, 1, Qt::AlignRight);
    dl->addWidget(image2_, 4, 1, 3, 1, Qt::AlignTop | Qt::AlignRight);
    dl->addWidget(panel7_, 7, 1, 2, 1, Qt::AlignTop | Qt::AlignRight);
    dl->addWidget(label3_, 3, 0);
    dl->addWidget(label4_, 4, 0, 1, 2);
    dl->addWidget(label30_, 5, 0, 1, 2);
    dl->addWidget(label10_, 6, 0, 1, 2);
    for (int i = 0; i < 5; ++i) dl->addWidget(weekLabels_[i], 7 + i, 0, 1, 2);
    dl->addWidget(label20_, 12, 0, 1, 2, Qt::AlignRight);
    auto* year = new QGroupBox(QStringLiteral("L'année hébraïque"), this);
    auto* yl = new QVBoxLayout(year);
    yl->setSpacing(2);
    for (QLabel* l : yearLabels_) yl->addWidget(l);
    auto* left = new QVBoxLayout;
    left->addLayout(title);
    left->addWidget(dates);
    left->addWidget(day);
    left->addWidget(year);
    left->addStretch();

    auto* place = new QGroupBox(QStringLiteral("Lieu"), this);
    auto* pl = new QGridLayout(place);
    auto* label38 = MakeLabel(place, QStringLiteral("Label38"));
    label38->setText(QStringLiteral("Pays        Ville"));
    auto* label35 = MakeLabel(place, QStringLiteral("Label35"));
    label35->setText(QStringLiteral("Latitude      Longitude    gmt"));
    for (QLabel* caption : {label35, label38}) caption->setStyleSheet(QStringLiteral("color: gray; font-size: 10px;"));
    pl->setVerticalSpacing(3);
    pl->addWidget(label38, 0, 0, 1, 4);
    pl->addWidget(comboBox1_, 1, 0, 1, 2);
    pl->addWidget(comboBox2_, 1, 2, 1, 2);
    pl->addWidget(label35, 2, 0, 1, 4);
    pl->addWidget(edit1_, 3, 0);
    pl->addWidget(edit2_, 3, 1);
    pl->addWidget(edit3_, 3, 2);
    pl->addWidget(edit4_, 3, 3);
    pl->addWidget(radio3_, 4, 0);
    pl->addWidget(radio4_, 4, 1);
    pl->addWidget(checkBox2_, 4, 2);
    pl->addWidget(checkBox3_, 4, 3);
    pl->addWidget(label39_, 5, 0, 1, 2);
    pl->addWidget(label40_, 5, 2, 1, 2);
    pl->addWidget(label44_, 6, 0, 1, 4);
    // The times section is always on; its switch and the recompute button stay hidden.
    auto* checkBox1 = new QCheckBox(QStringLiteral("Horaires"), place);
    checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1->setChecked(true);
    checkBox1->hide();
    auto* button1 = new QPushButton(QStringLiteral("OK"), place);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->hide();
    connect(button1, &QPushButton::clicked, this, [this] { RecomputePanel(); });
    auto* times = new QGroupBox(QStringLiteral("Horaires"), this);
    times->setObjectName(QStringLiteral("Panel10"));
    auto* tl = new QGridLayout(times);
    tl->setVerticalSpacing(3);
    tl->addWidget(memo3_, 0, 0, 1, 3);
    tl->addWidget(memo4_, 0, 3);
    tl->addWidget(memo5_, 1, 0);
    tl->addWidget(memo2_, 1, 1, 1, 3);
    tl->addWidget(label36_, 2, 0, 1, 4);
    tl->addWidget(memo9_, 3, 0, 1, 4);
    tl->addWidget(memo10_, 4, 0, 1, 4);
    auto* middle = new QVBoxLayout;
    middle->addWidget(place);
    middle->addWidget(times, 1);

    auto* grids = new QGroupBox(QStringLiteral("Mois"), this);
    auto* gl = new QGridLayout(grids);
    gl->addWidget(gcalendar_, 0, 0);
    gl->addWidget(hcalendar_, 0, 1);
    gl->addWidget(edit9_, 1, 0, 1, 2);
    auto* anniversaries = new QGroupBox(QStringLiteral("Anniversaires"), this);
    auto* al = new QGridLayout(anniversaries);
    al->setVerticalSpacing(3);
    al->addWidget(spinEdit7_, 0, 0);
    al->addWidget(edit10_, 0, 1);
    al->addWidget(comboBox3_, 1, 0, 1, 2);
    auto* barMitsva = new QHBoxLayout;
    barMitsva->addWidget(radio5_);
    barMitsva->addWidget(radio6_);
    barMitsva->addSpacing(12);
    barMitsva->addWidget(label26_, 1);
    al->addLayout(barMitsva, 2, 0, 1, 2);
    al->addWidget(label37_, 3, 0);
    al->addWidget(panel8_, 3, 1);
    auto* important = new QGroupBox(QStringLiteral("Jours importants de l'année"), this);
    auto* il = new QGridLayout(important);
    il->addWidget(spinEdit1_, 0, 0);
    il->addWidget(spinEdit2_, 0, 1);
    il->addWidget(label32_, 0, 2);
    il->addWidget(memo1_, 1, 0, 1, 3);
    auto* seasonal = new QGroupBox(QString::fromUtf8("Heures saisonnières, durées du jour et de la nuit"), this);
    auto* sl = new QVBoxLayout(seasonal);
    sl->setSpacing(3);
    sl->addWidget(memo11_);
    auto* right = new QVBoxLayout;
    right->addWidget(grids);
    right->addWidget(anniversaries);
    right->addWidget(seasonal);
    right->addWidget(important, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(middle, 3);
    columns->addLayout(right, 3);
    auto* panel4 = new QFrame(this);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* bottom = new QHBoxLayout(panel4);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(radio1_);
    bottom->addWidget(radio2_);
    bottom->addSpacing(20);
    auto* printSize = new QLabel(QStringLiteral("Taille d'impression"), panel4);
    printSize->setBuddy(spinEdit4_);
    bottom->addWidget(printSize);
    bottom->addWidget(spinEdit4_);
    bottom->addStretch();
    bottom->addWidget(label2_);
    bottom->addWidget(button5_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    for (QVBoxLayout* column : {left, middle, right}) column->setSpacing(4);
    layout->addLayout(columns, 1);
    layout->addWidget(panel4);

    NameInputs();

    // Handlers.
    const auto civil = [this](int element) { return [this, element](int v) { CivilFieldChange(element, v); }; };
    const auto hebrew = [this](int element) { return [this, element](int v) { HebrewFieldChange(element, v); }; };
    connect(civilDay_, &QSpinBox::valueChanged, this, civil(1));
    connect(civilMonth_, &QSpinBox::valueChanged, this, civil(2));
    connect(civilYear_, &QSpinBox::valueChanged, this, civil(3));
    connect(hebrewDay_, &QSpinBox::valueChanged, this, hebrew(1));
    connect(hebrewMonth_, &QSpinBox::valueChanged, this, hebrew(2));
    connect(hebrewYear_, &QSpinBox::valueChanged, this, hebrew(3));
    connect(gcalendar_, &MonthGrid::changed, this, [this] {
        if (guard_) return;
        const GridDate g = gcalendar_->Date();
        const PanelEntry e = PanelCivilChange({g.year, g.month, 1}, 1, g.day);
        ShowDate(e.civil, e.hebrew, true);
    });
    connect(hcalendar_, &MonthGrid::changed, this, [this] {
        if (guard_) return;
        const GridDate g = hcalendar_->Date();
        CalendarState st;
        HebrewToCivil(st, g.year, g.month, g.day);
        ShowDate({st.civilYear, st.civilMonth, st.civilDay}, {g.year, g.month, g.day}, true);
    });
    connect(speedButton2_, &QPushButton::clicked, this, &TodayPanel::ReturnToToday);
    connect(label57_, &QLabel::linkActivated, this, [this] { ReturnToToday(); });
    memo1_->viewport()->installEventFilter(this);
    connect(speedButton3_, &QPushButton::clicked, this, &TodayPanel::ReturnToToday);
    connect(spinEdit7_, &QSpinBox::valueChanged, this, [this] { BuildAnniversaries(); });
    connect(comboBox3_, &QComboBox::activated, this, [this] { BuildAnniversaries(); });
    connect(radio5_, &QRadioButton::clicked, this, [this] { BuildBarMitsva(); });
    connect(radio6_, &QRadioButton::clicked, this, [this] { BuildBarMitsva(); });
    connect(spinEdit1_, &QSpinBox::valueChanged, this, [this](int h) {
        if (guard_) return;
        BuildImportantDays(h);
    });
    connect(spinEdit2_, &QSpinBox::valueChanged, this, [this](int c) {
        if (guard_) return;
        BuildImportantDays(std::clamp(c + 3760, kFirstHebrewYear, kLastHebrewYear));
    });
    connect(comboBox1_, &QComboBox::textActivated, this, &TodayPanel::CountryChange);
    connect(comboBox2_, &QComboBox::textActivated, this, &TodayPanel::CityChange);
    connect(radio3_, &QRadioButton::clicked, this, [this] { SummerClick(true); });
    connect(radio4_, &QRadioButton::clicked, this, [this] { SummerClick(false); });
    connect(checkBox2_, &QCheckBox::clicked, this, [this] { CityFileClick(false); });
    connect(checkBox3_, &QCheckBox::clicked, this, [this] { CityFileClick(true); });
    connect(radio1_, &QRadioButton::clicked, this, [this] { SetDiaspora(true); });
    connect(radio2_, &QRadioButton::clicked, this, [this] { SetDiaspora(false); });
    connect(button5_, &QPushButton::clicked, this, &TodayPanel::closeRequested);
    for (QLineEdit* e : {edit1_, edit2_, edit3_}) connect(e, &QLineEdit::editingFinished, this, [this] { RecomputePanel(); });
    connect(edit4_, &QLineEdit::editingFinished, this, [this] {
        summerOffset_ = edit4_->text().toDouble();
        if (edit4_->text().isEmpty()) edit4_->setText(QStringLiteral("0"));
        RecomputePanel();
    });
}

// What a screen reader says of each input.
void TodayPanel::NameInputs() {
    const std::pair<QWidget*, const char*> names[] = {
        {civilDay_, "Jour civil"},
        {civilMonth_, "Mois civil"},
        {civilYear_, "Année civile"},
        {edit5_, "Jour civil affiché"},
        {edit13_, "Nom du mois civil"},
        {edit7_, "Jour de la semaine"},
        {hebrewDay_, "Jour hébraïque"},
        {hebrewMonth_, "Mois hébraïque"},
        {hebrewYear_, "Année hébraïque"},
        {edit6_, "Jour hébraïque affiché"},
        {edit14_, "Nom du mois hébraïque"},
        {edit11_, "Jour de la semaine (calendrier hébraïque)"},
        {gcalendar_, "Mois civil du jour affiché"},
        {hcalendar_, "Mois hébraïque du jour affiché"},
        {edit9_, "Mois affichés"},
        {spinEdit7_, "Nombre d'anniversaires civils"},
        {edit10_, "Titre des anniversaires civils"},
        {comboBox3_, "Prochains anniversaires civils"},
        {memo1_, "Jours importants de l'année"},
        {spinEdit1_, "Année hébraïque des jours importants"},
        {spinEdit2_, "Année civile des jours importants"},
        {comboBox1_, "Pays"},
        {comboBox2_, "Ville"},
        {edit1_, "Latitude"},
        {edit2_, "Longitude"},
        {edit3_, "Décalage GMT"},
        {edit4_, "Correction heure d'été"},
        {memo2_, "Horaires du jour"},
        {memo5_, "Repère du prochain moment"},
        {memo9_, "Prochain moment significatif"},
        {memo10_, "Heure saisonnière actuelle"},
        {memo11_, "Heures saisonnières et durées du jour et de la nuit"},
        {spinEdit4_, "Taille d'impression"},
    };
    for (const auto& [w, name] : names) w->setAccessibleName(QString::fromUtf8(name));
}

bool TodayPanel::eventFilter(QObject* watched, QEvent* event) {
    // A click on the list of important days makes it taller, or shorter again.
    if (watched == memo1_->viewport() && event->type() == QEvent::MouseButtonPress) {
        memo1_->setMinimumHeight(memo1_->minimumHeight() >= 500 ? kSmallMemo1 : 500);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

int TodayPanel::PrintSize() const { return 8 + spinEdit4_->value(); }

bool TodayPanel::ShowingToday() const {
    const QDate d = context_.now().date();
    return civil_ == CivilDate{d.year(), d.month(), d.day()};
}

double TodayPanel::GmtHours() const { return ParseAngleText(edit3_->text().toStdString(), true).value_or(0); }

double TodayPanel::NowHours() const {
    const QTime t = context_.now().time();
    return t.hour() + t.minute() / 60.0 + t.second() / 3600.0;
}

void TodayPanel::ShowToday() {
    current_ = ReadCurrentPlace(context_.programFolder);
    checkBox2_->setChecked(current_.placesFile != kAllPlacesFile);
    checkBox3_->setChecked(current_.placesFile == kAllPlacesFile);
    LoadCities();
    guard_ = true;
    // The stored place is shown as it is, even when the places file lacks it.
    if (comboBox1_->findText(Q(current_.place.country)) < 0) comboBox1_->addItem(Q(current_.place.country));
    comboBox1_->setCurrentText(Q(current_.place.country));
    comboBox2_->clear();
    for (const std::string& c : PlaceCities(places_, current_.place.country)) comboBox2_->addItem(Q(c));
    if (comboBox2_->findText(Q(current_.place.city)) < 0) comboBox2_->addItem(Q(current_.place.city));
    comboBox2_->setCurrentText(Q(current_.place.city));
    edit1_->setText(Q(current_.place.latitudeText));
    edit2_->setText(Q(current_.place.longitudeText));
    edit3_->setText(Q(current_.place.gmtText));
    summerOffset_ = current_.place.summerHours;
    edit4_->setText(QString::number(summerOffset_));
    label40_->setText(Q(current_.place.opinion));
    guard_ = false;
    // The mode follows the place: Israel for a country named "Israël", else the Diaspora.
    SetMode(Utf8Copy(current_.place.country, 1, 6) != "Israël");
    edit10_->setText(QStringLiteral("   %1  Prochains anniversaires civils").arg(spinEdit7_->value()));
    const QDate d = context_.now().date();
    const PanelEntry today = PanelCivilChange({d.year(), d.month(), 1}, 1, d.day());
    ShowDate(today.civil, today.hebrew, false);
    BuildImportantDays(today.hebrew.year);
    ShowClock(context_.now().time());  // the first tick is a second away
    lastHour_ = context_.now().time().hour();
    started_ = true;
}

void TodayPanel::LoadCities() {
    places_ = ReadPlacesFile(context_.programFolder / current_.placesFile);
    comboBox1_->clear();
    for (const std::string& c : PlaceCountries(places_)) comboBox1_->addItem(Q(c));
}

void TodayPanel::ShowDate(const CivilDate& civil, const HebrewDate& hebrew, bool byUser) {
    civil_ = civil;
    hebrew_ = hebrew;
    incorrect_ = false;
    label55_->hide();
    label56_->hide();
    for (QWidget* w : HiddenByAnIncorrectDate(true)) w->show();
    for (QWidget* w : HiddenByAnIncorrectDate(false)) w->show();
    FillDateFields();
    if (byUser && started_) {
        UserChangedDate(idle_);
        timer1_->start();
    }
    BuildAnniversaries();
    RecomputePanel();
    const bool today = ShowingToday();
    label31_->setVisible(today);
    label57_->setVisible(!today);
    speedButton2_->setVisible(!today);
    speedButton3_->setVisible(!today);
}

void TodayPanel::FillDateFields() {
    guard_ = true;
    CalendarState st;
    HebrewToCivil(st, hebrew_.year, hebrew_.month, hebrew_.day);
    civilDay_->setValue(civil_.day);
    civilMonth_->setValue(civil_.month);
    civilYear_->setValue(civil_.year);
    hebrewDay_->setValue(hebrew_.day);
    hebrewMonth_->setValue(hebrew_.month);
    hebrewYear_->setValue(hebrew_.year);
    edit5_->setText(QString::number(civil_.day));
    edit6_->setText(QString::number(hebrew_.day));
    edit13_->setText(Q(std::string(civilMonthNames[civil_.month])));
    edit14_->setText(Q(MonthNameOf(hebrew_.year, hebrew_.month)));
    edit7_->setText(Q(Trimmed(weekdayNames[st.weekday])));
    edit11_->setText(Q(Trimmed(weekdayNames[st.weekday])));
    gcalendar_->SetCalendarDate(civil_.year, civil_.month, civil_.day);
    hcalendar_->SetCalendarDate(hebrew_.year, hebrew_.month, hebrew_.day);
    edit9_->setText(QString(10, QLatin1Char(' ')) + Q(std::string(civilMonthNames[civil_.month])) + QStringLiteral("  ") +
                    QString::number(civil_.year) + QString(27, QLatin1Char(' ')) +
                    Q(Trimmed(st.hebrewMonthNames[hebrew_.month])) + QStringLiteral("  ") + QString::number(hebrew_.year));
    guard_ = false;
}

std::vector<QWidget*> TodayPanel::HiddenByAnIncorrectDate(bool civilSide) const {
    // The other calendar's fields, the anniversaries, the Bar-Mitsva panel, the
    // times, and every text that names a date.
    std::vector<QWidget*> w{comboBox3_, panel8_, label26_, memo2_,  memo5_, memo9_, label36_, memo6_,
                            memo7_,     label7_, label8_,  label3_, memo3_, label28_, image4_};
    if (civilSide) w.insert(w.end(), {hebrewDay_, hebrewMonth_, hebrewYear_, edit6_, edit14_, edit11_});
    else w.insert(w.end(), {civilDay_, civilMonth_, civilYear_, edit5_, edit13_, edit7_});
    return w;
}

// A date that does not exist is kept as typed, so that the next change starts
// from it; every text that describes a date is emptied until it is corrected,
// and the way back to today is offered.
void TodayPanel::ShowIncorrectDate(bool civilSide) {
    incorrect_ = true;
    (civilSide ? label56_ : label55_)->show();
    for (QWidget* w : HiddenByAnIncorrectDate(civilSide)) w->hide();
    guard_ = true;
    if (civilSide) {
        civilDay_->setValue(civil_.day);
        civilMonth_->setValue(civil_.month);
        civilYear_->setValue(civil_.year);
        edit5_->setText(QString::number(civil_.day));
        edit13_->setText(Q(std::string(civilMonthNames[civil_.month])));
        edit7_->clear();
    } else {
        hebrewDay_->setValue(hebrew_.day);
        hebrewMonth_->setValue(hebrew_.month);
        hebrewYear_->setValue(hebrew_.year);
        edit6_->setText(QString::number(hebrew_.day));
        edit14_->setText(Q(MonthNameOf(hebrew_.year, hebrew_.month)));
        edit11_->clear();
    }
    guard_ = false;
    ClearDayInformation(info_);
    info_.hebrewLine.clear();
    info_.dateHeading = "Date  :";
    RefreshDayLabels();  // the year's texts stay: the year exists
    label13_->hide();
    label31_->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{label57_, speedButton2_, speedButton3_}) w->show();
    if (started_) {
        UserChangedDate(idle_);
        timer1_->start();
    }
}

void TodayPanel::CivilFieldChange(int element, int value) {
    if (guard_) return;
    const PanelEntry e = PanelCivilChange(civil_, element, value);
    if (e.incorrect) {
        civil_ = e.civil;
        ShowIncorrectDate(true);
        return;
    }
    ShowDate(e.civil, e.hebrew, true);
}

void TodayPanel::HebrewFieldChange(int element, int value) {
    if (guard_) return;
    const PanelEntry e = PanelHebrewChange(hebrew_, element, value);
    if (e.incorrect) {
        hebrew_ = e.hebrew;
        ShowIncorrectDate(false);
        return;
    }
    ShowDate(e.civil, e.hebrew, true);
}


Place TodayPanel::PanelPlace() const {
    Place p;
    p.city = comboBox2_->currentText().toStdString();
    p.country = comboBox1_->currentText().toStdString();
    p.latitudeText = edit1_->text().toStdString();
    p.longitudeText = edit2_->text().toStdString();
    p.gmtText = edit3_->text().toStdString();
    p.opinion = current_.place.opinion;
    return p;
}

void TodayPanel::StyleChoice(QRadioButton* chosen, QRadioButton* other) {
    chosen->setChecked(true);
    other->setChecked(false);
    chosen->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    other->setStyleSheet(QStringLiteral("color: blue;"));
}

void TodayPanel::RecomputePanel() {
    if (incorrect_) return;  // nothing is computed for a date that does not exist
    DayPageRequest request;
    request.programFolder = context_.programFolder;
    request.date = civil_;
    const QDate d = context_.now().date();
    request.today = {d.year(), d.month(), d.day()};
    request.diaspora = context_.diaspora;
    request.summerTimeMode = context_.summerTimeMode;
    request.dravel = context_.dravel;
    request.place = PanelPlace();
    request.userSummerHours = summerOffset_;
    page_ = BuildDayPage(request);
    label28_->setText(Q(page_.moonWord));
    image4_->setPixmap(MoonPicture(context_.programFolder, hebrew_.day));

    // Summer or winter time of the date.
    summerOffset_ = page_.summer.summerOffset;
    edit4_->setText(QString::number(summerOffset_));
    if (summerOffset_ > 0) StyleChoice(radio3_, radio4_);
    else StyleChoice(radio4_, radio3_);
    label44_->setText(summerOffset_ > 0 ? QStringLiteral("Ce tableau est actuellement à l'heure d'été")
                                        : QStringLiteral("Ce tableau est actuellement à l'heure d'hiver"));
    label44_->setToolTip(Q(page_.summer.hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));

    // The times of the day.
    timesComputed_ = page_.timesComputed;
    table_ = page_.table;
    if (!page_.placeComplete) {
        memo2_->setPlainText(QStringLiteral("\n   Choisissez une ville en ") + comboBox1_->currentText());
    } else if (!timesComputed_) {
        // A polar day or night: the message in lines as wide as the table.
        const int width = std::max(20, memo2_->minimumWidth() / QFontMetrics(memo2_->font()).horizontalAdvance(
                                                                     QLatin1Char('M')) - 5);
        QStringList lines{QString()};
        for (const std::string& part : SplitFields(page_.result.message, '\r'))
            for (const std::string& l : WrapWords(part, width)) lines << QStringLiteral("   ") + Q(l);
        memo2_->setPlainText(lines.join(QLatin1Char('\n')));
    } else {
        current_.place = PanelPlace();
        current_.place.summerHours = summerOffset_;
        WriteCurrentPlace(context_.programFolder, current_);
    }
    memo2_->setStyleSheet(QString::fromLatin1(kColours[static_cast<int>(table_.colour)]));
    DrawTimes();
    const bool shown = !page_.timesHidden;
    for (QWidget* w : std::initializer_list<QWidget*>{memo2_, memo5_, memo9_, label39_, label40_}) w->setVisible(shown);

    // Day information and the year.
    info_ = page_.info;
    label3_->setText(Q(page_.chabbatLine));
    RefreshLabels();
    label13_->setText(Q(page_.feastLabel));
    label13_->setVisible(!page_.feastLabel.empty());
    PlaceRowStar(memo6_, shown && page_.st.weekday == 6, QString::fromUtf8("Entrée de Chabbat"));
    PlaceRowStar(memo7_, shown && page_.st.weekday == 7, QStringLiteral("Sortie de Chabbat"));
    BuildBarMitsva();
    UpdateNextMoment();
}

// The entry and exit stars sit at the end of their row of the times table.
void TodayPanel::PlaceRowStar(QLabel* star, bool shown, const QString& rowStart) {
    star->hide();
    if (!shown || !timesComputed_) return;
    for (QTextBlock b = memo2_->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().trimmed().startsWith(rowStart)) continue;
        QTextCursor end(b);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect r = memo2_->cursorRect(end);
        star->adjustSize();
        star->move(r.right() + 6, r.center().y() - star->height() / 2);
        star->show();
        return;
    }
}

void TodayPanel::DrawTimes() {
    if (!page_.cityChosen) {
        memo10_->setPlainText(QString::fromUtf8(kChooseAPlace));
        memo11_->setPlainText(QString::fromUtf8(kChooseAPlace));
    } else if (!timesComputed_) {
        memo10_->clear();
        memo11_->clear();
    }
    if (!timesComputed_) {
        memo3_->clear();
        return;
    }
    QStringList lines{QString()};
    for (const TimesRow& r : table_.rows) lines << Q(r.text);
    memo2_->setPlainText(lines.join(QLatin1Char('\n')));
    memo3_->setText(QStringLiteral(" ") + edit7_->text() + QStringLiteral(" ") + QString::number(civil_.day) +
                    QStringLiteral(" ") + edit13_->text() + QStringLiteral(" ") + QString::number(civil_.year));
    QStringList hours;
    for (const std::string& l : page_.seasonalLines) hours << Q(l);
    memo11_->setPlainText(hours.join(QLatin1Char('\n')));
}

void TodayPanel::RefreshLabels() {
    CalendarState st;
    HebrewToCivil(st, hebrew_.year, hebrew_.month, hebrew_.day);
    label7_->setText(Q(CivilDateText(st)));
    label8_->setText(Q(HebrewDateText(st)));
    RefreshDayLabels();
    st.hebrewYear = hebrew_.year;
    const YearTypeLines y = YearTypeTexts(st);
    const std::string texts[8] = {y.typeLine, y.monthsLongLine, "", y.lunarCycleLine, y.solarCycleLine, y.shemitaLine, "",
                                  y.birkatHahamaLine};
    for (int i = 0; i < 8; ++i) yearLabels_[i]->setText(Q(Utf8Copy(texts[i], 1, 45)));
    yearLabels_[2]->setText(HebrewText(y.hebrewYearWord));
    yearLabels_[6]->setText(HebrewText(y.hebrewTypeCode));
    for (QLabel* l : yearLabels_) l->setVisible(!l->text().isEmpty());
}

void TodayPanel::RefreshDayLabels() {
    label9_->setText(QStringLiteral("Ville : ") + comboBox2_->currentText() + QStringLiteral("   ") + Q(info_.dateHeading));
    label6_->setText(Q(info_.dayNote));
    label5_->setText(Q(info_.secondaryNote));
    label4_->setText(Q(info_.readingLine));
    label30_->setText(Q(info_.chabbatNote));
    label10_->setText(Q(info_.weekHeading));
    for (int i = 0; i < 5; ++i) weekLabels_[i]->setText(Q(info_.weekNotes[i]));
    label20_->setText(HebrewText(info_.hebrewLine));
    // A line without text takes no room.
    for (QLabel* l : {label6_, label5_, label4_, label30_, label10_, label20_}) l->setVisible(!l->text().isEmpty());
    for (QLabel* l : weekLabels_) l->setVisible(!l->text().isEmpty());
}

void TodayPanel::UpdateNextMoment() {
    if (!timesComputed_ || !ShowingToday()) {
        memo5_->clear();
        memo9_->clear();
        label36_->clear();
        image2_->hide();
        panel7_->setVisible(false);
        if (page_.cityChosen) memo10_->clear();
        return;
    }
    const NextMoment next = FindNextMoment(table_, NowHours());
    QStringList stars;
    stars << QString();
    for (int i = 0; i < static_cast<int>(table_.rows.size()); ++i)
        stars << (i == next.row ? QStringLiteral("★") : QString());
    memo5_->setPlainText(stars.join(QLatin1Char('\n')));
    memo9_->setPlainText(Q(next.text));
    label36_->setText(Q(CollapseBlanks(next.text)));
    blink_ = !blink_;
    label36_->setStyleSheet(next.chabbatEntry ? (blink_ ? QStringLiteral("color: red; font-weight: bold;")
                                                       : QStringLiteral("color: blue; font-weight: bold;"))
                                              : QStringLiteral("font-weight: bold;"));
    const CalendarState st = [&] {
        CalendarState s;
        HebrewToCivil(s, hebrew_.year, hebrew_.month, hebrew_.day);
        return s;
    }();
    // Candle from ten minutes before the entry, the Chabbat mark after it.
    const double now = NowHours();
    const TimesRow& entry = table_.rows[11];
    image2_->setVisible(st.weekday == 6 && entry.clockHours >= 0 && now >= entry.clockHours - 10.0 / 60 &&
                        now < entry.clockHours + 1.0 / 60);
    const TimesRow& exit = table_.rows[15];
    panel7_->setVisible((st.weekday == 6 && entry.clockHours >= 0 && now >= entry.clockHours + 1.0 / 60) ||
                        (st.weekday == 7 && exit.clockHours >= 0 && now < exit.clockHours));
    memo10_->setPlainText(Q(CurrentSeasonalHours(page_.times, now, GmtHours(), summerOffset_)));
}

void TodayPanel::BuildAnniversaries() {
    const QDate d = context_.now().date();
    const std::vector<std::string> lines =
        NextCivilAnniversaries(hebrew_, {d.year(), d.month(), d.day()}, spinEdit7_->value());
    comboBox3_->clear();
    for (const std::string& l : lines) comboBox3_->addItem(Q(l));
    comboBox3_->setEditText(lines.empty() ? QString() : QStringLiteral("   ") + Q(lines.front()));
    edit10_->setText(QStringLiteral("   %1  Prochains anniversaires civils").arg(spinEdit7_->value()));
}

void TodayPanel::BuildBarMitsva() {
    const bool bat = radio6_->isChecked();
    QFont bold = radio5_->font(), plain = radio5_->font();
    bold.setBold(true);
    plain.setBold(false);
    radio5_->setFont(bat ? plain : bold);
    radio6_->setFont(bat ? bold : plain);
    const BarMitsvaPanel p = BarMitsvaOf(hebrew_, bat, context_.diaspora);
    panel8_->setText(Q(p.caption));
    label26_->setText(Q(p.reading));
}

void TodayPanel::BuildImportantDays(int hebrewYear) {
    guard_ = true;
    spinEdit1_->setValue(hebrewYear);
    spinEdit2_->setValue(hebrewYear - 3760);
    guard_ = false;
    label32_->setText(Q(ImportantDaysHeading(hebrewYear)));
    QStringList lines;
    for (const std::string& l : ImportantDaysOfYear(hebrewYear, context_.diaspora)) lines << Q(l);
    memo1_->setPlainText(lines.join(QLatin1Char('\n')));
    memo1_->moveCursor(QTextCursor::Start);
}

void TodayPanel::ReturnToToday() {
    const QDate d = context_.now().date();
    const PanelEntry today = PanelCivilChange({d.year(), d.month(), 1}, 1, d.day());
    timer1_->stop();
    idle_ = IdleReturn{};
    ShowDate(today.civil, today.hebrew, false);
}

void TodayPanel::ShowClock(const QTime& t) {
    memo4_->setText(QStringLiteral(" ") + t.toString(QStringLiteral("HH:mm:ss")));
    label46_->setText(Q(ClockWithHalakim(t.hour(), t.minute(), t.second())));
}

void TodayPanel::ClockTick() {
    if (busy_ || QApplication::activeModalWidget()) return;  // another computation or a modal box is running
    const QTime t = context_.now().time();
    ShowClock(t);
    if (HourChanged(lastHour_, t.hour())) {
        ReturnToToday();
        // A correction typed by the user (no table decides) is said as such.
        if (timesComputed_ && !page_.summer.fromTable && summerOffset_ > 0)
            label44_->setText(QStringLiteral("Correction manuelle heure été/hiver prise en compte"));
        emit hourStruck();
        return;
    }
    UpdateNextMoment();
}

void TodayPanel::IdleMinute() {
    if (busy_ || QApplication::activeModalWidget()) return;
    if (IdleTick(idle_)) {
        timer1_->stop();
        ReturnToToday();
    }
}

void TodayPanel::CountryChange(const QString& country) {
    if (comboBox1_->currentText() != country) comboBox1_->setCurrentText(country);
    comboBox2_->clear();
    for (const std::string& c : PlaceCities(places_, country.toStdString())) comboBox2_->addItem(Q(c));
    comboBox2_->setCurrentIndex(-1);
    edit1_->clear();
    edit2_->clear();
    edit3_->clear();
    SetMode(Utf8Copy(country.toStdString(), 1, 6) != "Israël");
    RecomputePanel();
}

void TodayPanel::CityChange(const QString& city) {
    if (comboBox2_->currentText() != city) comboBox2_->setCurrentText(city);
    const PlaceLine* p = FindPlace(places_, city.toStdString(), comboBox1_->currentText().toStdString());
    if (!p) return;
    edit1_->setText(Q(p->latitudeText));
    edit2_->setText(Q(p->longitudeText));
    edit3_->setText(Q(p->gmtText));
    if (!p->latitudeText.empty() && !p->longitudeText.empty() && !p->gmtText.empty()) {
        SetMode(Utf8Copy(p->country, 1, 6) != "Israël");
        RecomputePanel();
    }
}

void TodayPanel::SummerClick(bool summer) {
    summerOffset_ = summer ? 1 : 0;
    edit4_->setText(summer ? QStringLiteral("1") : QStringLiteral("0"));
    RecomputePanel();
}

void TodayPanel::CityFileClick(bool all) {
    checkBox2_->setChecked(!all);
    checkBox3_->setChecked(all);
    current_.placesFile = all ? kAllPlacesFile : kPlacesFile;
    RecomputePanel();
}

// The panel owns the mode: the radio buttons, the list of important days and
// the main window (menus, config.dta, other windows, through diasporaChanged)
// follow every change, whoever made it.
void TodayPanel::SetMode(bool diaspora) {
    const bool changed = diaspora != context_.diaspora || !modeShown_;
    context_.diaspora = diaspora;
    modeShown_ = true;
    if (diaspora) StyleChoice(radio1_, radio2_);
    else StyleChoice(radio2_, radio1_);
    if (!changed) return;
    if (started_) BuildImportantDays(spinEdit1_->value());
    emit diasporaChanged(diaspora);
}

void TodayPanel::SetDiaspora(bool diaspora) {
    SetMode(diaspora);
    RecomputePanel();
}

void TodayPanel::SetSummerTimeMode(const std::string& mode) {
    context_.summerTimeMode = mode;
    RecomputePanel();
}

}  // namespace almavor
