// The home page's controls, one builder per group box: the title, the date
// entry, the day, the Hebrew year, the place, the times, the month grids,
// the anniversaries, the seasonal hours, the important days and the bottom
// bar; then the names a screen reader says and the handlers.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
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
#include <QVBoxLayout>
#include <algorithm>

#include "civil_calendar.h"
#include "date_checks.h"
#include "dialogs.h"
#include "document_texts.h"
#include "hebrew_calendar.h"
#include "month_grid.h"
#include "today_panel.h"

namespace almavor {
namespace {

// Style sheets for red text and bold text. They are plain declarations, so builders join them with
// `+` into one sheet, for example `kRed + kBold` for a red bold label.
const QString kRed = QStringLiteral("color: #b00000;");
const QString kBold = QStringLiteral("font-weight: bold;");

// Each builder gives its widgets a name through `setObjectName`. Style and text are set only when
// they are not empty, so the defaults leave the label unstyled and blank until it is filled.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& style = {}, const QString& text = {}) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);  // texts from files and users are never read as markup
    if (!style.isEmpty()) l->setStyleSheet(style);
    if (!text.isEmpty()) l->setText(text);
    return l;
}

// A zero width leaves the edit free to stretch with its layout. A positive width fixes it, so the
// date row keeps its columns whatever the text length.
QLineEdit* MakeEdit(QWidget* parent, const char* name, bool readOnly, int width = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    if (width > 0) e->setFixedWidth(width);
    return e;
}

// Read-only, in the table font, with no wrapping: each line of a times or list text stays one
// visual line. Scrolling sideways shows the rest of a long line.
QPlainTextEdit* MakeMemo(QWidget* parent, const char* name, int pointSize) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setFont(TableFont(pointSize));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

// The same helper builds push buttons, radio buttons and check boxes. `Button` must have a `(text,
// parent)` constructor, which all three Qt classes share.
template <class Button>
Button* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new Button(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// `minimumChars` is the number of characters the closed combo keeps room for, whatever its longest
// item is.
QComboBox* MakeCombo(QWidget* parent, const char* name, int minimumChars) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Shrinks to a readable width rather than widening its column.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(minimumChars);
    return c;
}

// A memo that holds a known number of short lines, sized to show them whole.
void SizeToLines(QPlainTextEdit* memo, int lines) {
    // Both scroll bars are off because the height below already fits the lines, and a bar would
    // take room from them.
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A document margin of 2 on each side gives the 4 pixels added to the height below.
    memo->document()->setDocumentMargin(2);
    // The height is the lines, plus the document margins, plus the frame on both sides, plus 2
    // spare pixels. For example, two lines at a line spacing of 13 with a 1-pixel frame: 2×13 + 4
    // + 2 + 2 = 34 pixels.
    memo->setFixedHeight(lines * QFontMetrics(memo->font()).lineSpacing() + 4 + 2 * memo->frameWidth() + 2);
}

// The civil year of the date as history counts it: down from 1 comes -1, and
// 0 is never shown nor taken.
class HistoricalYearBox : public QSpinBox {
public:
    // The upper bound is 25000. The lower bound is the first supported civil date's year, passed
    // through `HistoricalYear`.
    HistoricalYearBox(QWidget* parent, const char* name) : QSpinBox(parent) {
        setObjectName(QString::fromLatin1(name));
        setRange(HistoricalYear(FirstCivilDate().year), 25000);
        // With keyboard tracking off, `valueChanged` fires only when typing ends. Typing 2024
        // therefore does not send 2, 20 and 202 to the date handler on the way.
        setKeyboardTracking(false);
    }
    // The arrows and the keys step over 0. From 1, one step down gives -1, and from -1 one step up
    // gives 1. From 2, three steps down give -1 and then -2, because the skipped 0 uses up one
    // step.
    void stepBy(int steps) override {
        int year = value() + steps;
        // The test uses the value before the step, so only a step that crosses or lands on 0 is
        // shifted by one.
        if (value() > 0 && year <= 0) --year;
        else if (value() < 0 && year >= 0) ++year;
        // The clamp keeps a large step inside the range instead of leaving it to `setValue` at an
        // unexpected bound.
        setValue(std::clamp(year, minimum(), maximum()));
    }

protected:
    QValidator::State validate(QString& text, int& position) const override {
        // A typed 0 is never Acceptable: as Intermediate it cannot be committed. When editing
        // ends, the spin box falls back to the last valid value.
        if (text.trimmed() == QStringLiteral("0")) return QValidator::Intermediate;
        return QSpinBox::validate(text, position);
    }
};

// Hidden widgets with this policy keep their room in the layout. Showing or hiding them then never
// moves the widgets around them.
void KeepRoomWhenHidden(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
}

}  // namespace

void TodayPanel::BuildLayout() {
    // Only the window colour changes, to white. `autoFillBackground` makes the panel paint it,
    // instead of showing its parent through.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The day on the left, the times in the middle, the lists on the right.
    auto* left = new QVBoxLayout;
    left->addLayout(BuildTitle());
    left->addWidget(BuildDateBox());
    left->addWidget(BuildDayBox());
    left->addWidget(BuildYearBox());
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(BuildPlaceBox());
    // Stretch 1 gives the times box any extra height of the middle column, so the times table
    // grows first.
    middle->addWidget(BuildTimesBox(), 1);
    auto* right = new QVBoxLayout;
    // These three boxes are kept together as the widgets the list of important days covers when it
    // is made tall. The list itself is added after them.
    coveredByImportantDays_ = {BuildMonthBox(), BuildAnniversaryBox(), BuildSeasonalBox()};
    for (QWidget* box : coveredByImportantDays_) right->addWidget(box);
    right->addWidget(BuildImportantDaysBox(), 1);
    auto* columns = new QHBoxLayout;
    // Equal stretch factors of 3 share the width evenly between the three columns.
    columns->addLayout(left, 3);
    columns->addLayout(middle, 3);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    for (QVBoxLayout* column : {left, middle, right}) column->setSpacing(4);
    layout->addLayout(columns, 1);
    layout->addWidget(BuildBottomBar());

    // Both calls go through the control pointers the builders just set. Run before the builders,
    // they would reach pointers that are still unset or null.
    NameInputs();
    ConnectHandlers();
}

QLayout* TodayPanel::BuildTitle() {
    label27_ = MakeLabel(this, "Label27", QStringLiteral("color: maroon; font: bold 29px 'Times New Roman';"),
                         QStringLiteral("ALMAVOR"));
    label29_ = MakeLabel(this, "Label29", QStringLiteral("color: maroon; font-size: 22px;"), HebrewText("hnc jwl"));
    // Right-to-left direction for the Hebrew title.
    label29_->setLayoutDirection(Qt::RightToLeft);
    auto* title = new QHBoxLayout;
    title->addWidget(label27_);
    title->addStretch();
    title->addWidget(label29_);
    return title;
}

// The date in both calendars, one row per calendar: day, day as text, month,
// month name, year, weekday; then the way back to today and the error texts.
QGroupBox* TodayPanel::BuildDateBox() {
    auto* dates = new QGroupBox(this);
    label9_ = MakeLabel(dates, "Label9");
    // The two red bold labels and their neighbours take whole rows above the date fields. They are
    // filled elsewhere.
    label7_ = MakeLabel(dates, "Label7", kRed + QStringLiteral("font: bold 15px;"));
    label8_ = MakeLabel(dates, "Label8", kRed + QStringLiteral("font: bold 15px;"));
    label46_ = MakeLabel(dates, "Label46");
    // The ranges reach 0 and 32 for the day and 0 and 13 for the month, one step past any valid
    // value. `CivilFieldChange` can therefore receive out-of-range values from the arrows.
    civilDay_ = NamedSpinBox(dates, "SpinEdit3", 0, 32);
    edit5_ = MakeEdit(dates, "Edit5", true, 40);
    civilMonth_ = NamedSpinBox(dates, "SpinEdit9", 0, 13);
    edit13_ = MakeEdit(dates, "Edit13", true, 100);
    civilYear_ = new HistoricalYearBox(dates, "SpinEdit5");
    edit7_ = MakeEdit(dates, "Edit7", true, 100);
    hebrewDay_ = NamedSpinBox(dates, "SpinEdit6", 0, 32);
    edit6_ = MakeEdit(dates, "Edit6", true, 40);
    // The Hebrew month range runs from -1 to 14, beyond any month number. `HebrewFieldChange` sees
    // those values too.
    hebrewMonth_ = NamedSpinBox(dates, "SpinEdit10", -1, 14);
    edit14_ = MakeEdit(dates, "Edit14", true, 100);
    hebrewYear_ = NamedSpinBox(dates, "SpinEdit8", 1, 25000);
    edit11_ = MakeEdit(dates, "Edit11", true, 100);
    label31_ = MakeLabel(dates, "Label31", {}, QStringLiteral("Dates d'aujourd'hui"));
    label57_ = MakeLabel(dates, "Label57", QStringLiteral("color: #1f4e9b; text-decoration: underline;"));
    // Rich text is set after `MakeLabel` made the label plain, so the anchor becomes a clickable
    // link.
    label57_->setTextFormat(Qt::RichText);  // our own link, no outside text
    // The href is never read. `linkActivated` is connected to `ReturnToToday` whatever the link
    // holds.
    label57_->setText(QStringLiteral("<a href=\"today\">Cliquez pour revenir à la date d'aujourd'hui</a>"));
    label57_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label55_ = MakeLabel(dates, "Label55", kRed, QStringLiteral("Cette date hébraïque est incorrecte"));
    label56_ = MakeLabel(dates, "Label56", kRed, QStringLiteral("Cette date civile est incorrecte"));
    speedButton2_ = MakeButton<QPushButton>(dates, "SpeedButton2", QStringLiteral("Aujourd'hui"));
    speedButton3_ = MakeButton<QPushButton>(dates, "SpeedButton3", QStringLiteral("Aujourd'hui"));

    auto* dg = new QGridLayout(dates);
    dg->addWidget(label9_, 0, 0, 1, 6);
    dg->addWidget(label7_, 1, 0, 1, 6);
    dg->addWidget(label8_, 2, 0, 1, 6);
    dg->addWidget(label46_, 3, 0, 1, 6);
    // Row 4 holds the civil date and row 5 the Hebrew date. Both have the same six columns: day
    // field, day text, month field, month name, year field and weekday.
    QWidget* const rows[2][6] = {{civilDay_, edit5_, civilMonth_, edit13_, civilYear_, edit7_},
                                 {hebrewDay_, edit6_, hebrewMonth_, edit14_, hebrewYear_, edit11_}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 6; ++column) dg->addWidget(rows[row][column], 4 + row, column);
    // Two widgets share row 6: the "today" caption and the link back to today. Both keep their
    // room when hidden, so switching between them leaves the grid unchanged.
    dg->addWidget(label31_, 6, 0, 1, 6);
    dg->addWidget(label57_, 6, 0, 1, 6);
    // The two error texts share columns 0 to 3 of row 7, beside the two return buttons.
    dg->addWidget(label55_, 7, 0, 1, 4);
    dg->addWidget(label56_, 7, 0, 1, 4);
    dg->addWidget(speedButton2_, 7, 4);
    dg->addWidget(speedButton3_, 7, 5);
    // The return controls and the error texts keep their room while hidden:
    // nothing moves under the pointer when they appear.
    KeepRoomWhenHidden({label31_, label57_, speedButton2_, speedButton3_, label55_, label56_});
    return dates;
}

// The feast label, the notes of the day, the moon, the coming Chabbat, the
// week and the Hebrew line.
QGroupBox* TodayPanel::BuildDayBox() {
    auto* day = new QGroupBox(QStringLiteral("La journée"), this);
    // Word-wrapped labels report their height for the width they get. A minimum width keeps them
    // from being measured narrow and growing very tall.
    day->setMinimumWidth(420);  // the wrapped feast and Chabbat lines are measured at this width at least
    label13_ = MakeLabel(day, "Label13", kRed + kBold);
    label6_ = MakeLabel(day, "Label6", kRed);
    label5_ = MakeLabel(day, "Label5", kRed);
    label3_ = MakeLabel(day, "Label3", kBold);
    label4_ = MakeLabel(day, "Label4");
    label30_ = MakeLabel(day, "Label30");
    label10_ = MakeLabel(day, "Label10", kBold);
    const char* weekNames[5] = {"Label11", "Label21", "Label22", "Label23", "Label24"};
    for (int i = 0; i < 5; ++i) weekLabels_[i] = MakeLabel(day, weekNames[i]);
    label20_ = MakeLabel(day, "Label20", QStringLiteral("color: maroon; font-size: 20px;"));
    label20_->setLayoutDirection(Qt::RightToLeft);
    label28_ = MakeLabel(day, "Label28");
    // The event filter sends this label's events to `TodayPanel::eventFilter` first. The pointing
    // cursor shows that it is clickable.
    label28_->installEventFilter(this);
    label28_->setCursor(Qt::PointingHandCursor);
    image2_ = MakeLabel(day, "Image2");
    // The picture is loaded from the program folder. If the file cannot be read, the pixmap is
    // null and the label shows nothing.
    image2_->setPixmap(QPixmap(QString::fromStdString((context_.programFolder / "bougie.bmp").string())));
    panel7_ = MakeLabel(day, "Panel7", QStringLiteral("color: #1f4e9b; font-size: 20px; font-weight: bold;"),
                        HebrewText("tbc"));
    // Long day texts wrap rather than widen their column.
    for (QLabel* l : {label13_, label3_}) l->setWordWrap(true);

    // The frame gives the fixed-size picture its own cell, so its 64×64 size does not stretch the
    // text rows around it.
    auto* panel3 = new QFrame(day);
    panel3->setObjectName(QStringLiteral("Panel3"));
    image4_ = MakeLabel(panel3, "Image4");
    image4_->installEventFilter(this);
    image4_->setCursor(Qt::PointingHandCursor);
    image4_->setFixedSize(64, 64);
    auto* p3 = new QVBoxLayout(panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->addWidget(image4_);

    auto* dl = new QGridLayout(day);
    dl->setVerticalSpacing(3);
    // Only column 0 stretches, so the texts take the width and the pictures in column 1 stay at
    // their own size against the right edge.
    dl->setColumnStretch(0, 1);
    dl->addWidget(label13_, 0, 0);
    // The picture spans rows 0 to 2, beside the first three text rows. The labels below span both
    // columns, so they can run under the pictures placed in column 1.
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
    // The five week labels take rows 7 to 11, and the Hebrew line comes after them at row 12.
    for (int i = 0; i < 5; ++i) dl->addWidget(weekLabels_[i], 7 + i, 0, 1, 2);
    dl->addWidget(label20_, 12, 0, 1, 2, Qt::AlignRight);
    return day;
}

QGroupBox* TodayPanel::BuildYearBox() {
    auto* year = new QGroupBox(QStringLiteral("L'année hébraïque"), this);
    auto* yl = new QVBoxLayout(year);
    yl->setSpacing(2);
    const char* yearNames[8] = {"Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label41", "Label47"};
    for (int i = 0; i < 8; ++i) {
        yearLabels_[i] = MakeLabel(year, yearNames[i], QStringLiteral("color: #00707a;"));
        // Of the eight year labels, only indices 2 and 6 are laid out right to left.
        if (i == 2 || i == 6) yearLabels_[i]->setLayoutDirection(Qt::RightToLeft);
        yl->addWidget(yearLabels_[i]);
    }
    return year;
}

// Country, city, coordinates, summer or winter time, places file, opinion.
QGroupBox* TodayPanel::BuildPlaceBox() {
    auto* place = new QGroupBox(QStringLiteral("Lieu"), this);
    auto* label38 = MakeLabel(place, "Label38", {}, QStringLiteral("Pays        Ville"));
    auto* label35 = MakeLabel(place, "Label35", {}, QStringLiteral("Latitude      Longitude    gmt"));
    for (QLabel* caption : {label35, label38}) caption->setStyleSheet(QStringLiteral("color: gray; font-size: 10px;"));
    // Up to 26 countries show in the open list before it scrolls.
    comboBox1_ = MakeCombo(place, "ComboBox1", 12);
    comboBox1_->setMaxVisibleItems(26);
    comboBox2_ = MakeCombo(place, "ComboBox2", 16);
    label38->setBuddy(comboBox1_);
    edit1_ = MakeEdit(place, "Edit1", false, 80);
    edit2_ = MakeEdit(place, "Edit2", false, 80);
    edit3_ = MakeEdit(place, "Edit3", false, 40);
    edit4_ = MakeEdit(place, "Edit4", false, 30);
    // The coordinate and offset edits are editable, unlike the date texts. The yellow background
    // below marks them as inputs.
    edit4_->setToolTip(QStringLiteral("0 en hiver et 1 en été, en France"));
    for (QLineEdit* e : {edit1_, edit2_, edit3_, edit4_}) e->setStyleSheet(QStringLiteral("background: #fff9c4;"));
    label35->setBuddy(edit1_);
    // The two radio buttons are the only ones in this box. As siblings they are exclusive to each
    // other, but not to the other radio pairs of the page.
    radio3_ = MakeButton<QRadioButton>(place, "RadioButton3", QStringLiteral("h. d'été"));
    radio4_ = MakeButton<QRadioButton>(place, "RadioButton4", QStringLiteral("h. d'hiver"));
    checkBox2_ = MakeButton<QCheckBox>(place, "CheckBox2", QStringLiteral("1300v"));
    checkBox3_ = MakeButton<QCheckBox>(place, "CheckBox3", QStringLiteral("13000v"));
    label39_ = MakeLabel(place, "Label39", {}, QStringLiteral("Horaires selon l'opinion :"));
    label40_ = MakeLabel(place, "Label40", kBold);
    label44_ = MakeLabel(place, "Label44");
    // The times section is always on; its switch and the recompute button stay hidden.
    auto* checkBox1 = MakeButton<QCheckBox>(place, "CheckBox1", QStringLiteral("Horaires"));
    checkBox1->setChecked(true);
    checkBox1->hide();
    auto* button1 = MakeButton<QPushButton>(place, "Button1", QStringLiteral("OK"));
    button1->hide();
    connect(button1, &QPushButton::clicked, this, [this] { RecomputePanel(); });

    auto* pl = new QGridLayout(place);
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
    return place;
}

// The date and clock, the times table with its star column and the entry and
// exit stars, the next moment and the current seasonal hour.
QGroupBox* TodayPanel::BuildTimesBox() {
    auto* times = new QGroupBox(QStringLiteral("Horaires"), this);
    times->setObjectName(QStringLiteral("Panel10"));
    // The two top labels use the same table font as the times memo, so their columns line up with
    // it.
    memo3_ = MakeLabel(times, "Memo3");
    memo3_->setFont(TableFont(10));
    memo4_ = MakeLabel(times, "Memo4");
    memo4_->setFont(TableFont(10));
    memo5_ = MakeMemo(times, "memo5", 10);
    // The star column is 28 pixels wide and has no frame or bars, so its lines sit level with the
    // times table beside it.
    memo5_->setFixedWidth(28);
    memo5_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo5_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo5_->setFrameShape(QFrame::NoFrame);
    memo5_->setToolTip(QStringLiteral("L'étoile rouge précède le moment attendu"));
    memo2_ = MakeMemo(times, "Memo2", 10);
    memo2_->setFrameShape(QFrame::NoFrame);
    memo2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for the whole table: a blank line, up to 17 rows and the
    // count-down line under the row of the next moment.
    memo2_->setMinimumSize(320, 19 * QFontMetrics(memo2_->font()).lineSpacing() + 12);
    // Scrolling the table moves the star column by the same value, so each star stays on its row.
    // The link works in this direction only.
    connect(memo2_->verticalScrollBar(), &QScrollBar::valueChanged, memo5_->verticalScrollBar(), &QScrollBar::setValue);
    // The star is a child of the star column's viewport, so it is clipped to that column. It stays
    // hidden until a next moment is placed.
    nextStar_ = MakeLabel(memo5_->viewport(), "Memo5Star", QStringLiteral("color: red; font-size: 16px; background: transparent;"),
                          QStringLiteral("★"));
    nextStar_->hide();
    // The two stars are children of the table's viewport, so they are drawn over the times text
    // and clipped to it.
    memo6_ = MakeLabel(memo2_->viewport(), "Memo6", QStringLiteral("color: red; font-size: 16px;"), QStringLiteral("★"));
    memo7_ = MakeLabel(memo2_->viewport(), "Memo7", QStringLiteral("color: red; font-size: 16px;"), QStringLiteral("★"));
    label36_ = MakeLabel(times, "Label36", kBold);
    // The count-down stands in the table, on the line left free under the row
    // it counts down to.
    memo9_ = MakeMemo(memo2_->viewport(), "Memo9", 9);
    memo9_->setToolTip(QStringLiteral("Prochain moment significatif de la journée juive"));
    memo9_->setFrameShape(QFrame::NoFrame);
    memo10_ = MakeMemo(times, "Memo10", 8);
    memo9_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo9_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo9_->document()->setDocumentMargin(0);
    // Its fixed height is exactly one line of the table's font, so it fills the free line under
    // its row and covers no other row.
    memo9_->setFixedHeight(QFontMetrics(memo2_->font()).lineSpacing());
    memo9_->hide();
    SizeToLines(memo10_, 2);

    auto* tl = new QGridLayout(times);
    tl->setVerticalSpacing(3);
    tl->addWidget(memo3_, 0, 0, 1, 3);
    tl->addWidget(memo4_, 0, 3);
    tl->addWidget(memo5_, 1, 0);
    tl->addWidget(memo2_, 1, 1, 1, 3);
    tl->addWidget(label36_, 2, 0, 1, 4);
    tl->addWidget(memo10_, 3, 0, 1, 4);
    return times;
}

QGroupBox* TodayPanel::BuildMonthBox() {
    auto* grids = new QGroupBox(QStringLiteral("Mois"), this);
    gcalendar_ = new TGCalendar(grids);
    gcalendar_->setObjectName(QStringLiteral("GCalendar1"));
    hcalendar_ = new THCalend(grids);
    hcalendar_->setObjectName(QStringLiteral("HCalend1"));
    // The two grids have different classes. Listing them as `MonthGrid*` gives one element type
    // for the loop, so both are fixed at 232×150.
    for (MonthGrid* g : std::initializer_list<MonthGrid*>{gcalendar_, hcalendar_}) g->setFixedSize(232, 150);
    edit9_ = MakeEdit(grids, "Edit9", true);
    auto* gl = new QGridLayout(grids);
    gl->addWidget(gcalendar_, 0, 0);
    gl->addWidget(hcalendar_, 0, 1);
    gl->addWidget(edit9_, 1, 0, 1, 2);
    return grids;
}

// The next civil anniversaries of the date and the Bar/Bat-Mitsva of a child born that day.
QGroupBox* TodayPanel::BuildAnniversaryBox() {
    auto* anniversaries = new QGroupBox(QStringLiteral("Anniversaires"), this);
    spinEdit7_ = NamedSpinBox(anniversaries, "SpinEdit7", 1, 100);
    // The count of civil anniversaries runs from 1 to 100 and starts at 15.
    spinEdit7_->setValue(15);
    edit10_ = MakeEdit(anniversaries, "Edit10", true);
    comboBox3_ = MakeCombo(anniversaries, "ComboBox3", 30);
    comboBox3_->setFont(TableFont(9));
    comboBox3_->setEditable(true);  // its text is the first line, after three blanks
    // The line edit is read-only and the insert policy is `NoInsert`. The user can neither type
    // over the first line nor add an item by pressing Enter.
    comboBox3_->lineEdit()->setReadOnly(true);
    comboBox3_->setInsertPolicy(QComboBox::NoInsert);
    radio5_ = MakeButton<QRadioButton>(anniversaries, "RadioButton5", QStringLiteral("Bar-Mitsva"));
    radio5_->setToolTip(QStringLiteral("Treize ans révolus pour un garçon"));
    // Bar-Mitsva is checked at start. It and Bat-Mitsva are the only radio buttons of this box, so
    // they exclude each other.
    radio5_->setChecked(true);
    radio6_ = MakeButton<QRadioButton>(anniversaries, "RadioButton6", QStringLiteral("Bat-Mitsva"));
    radio6_->setToolTip(QStringLiteral("Douze ans révolus pour une fille"));
    label26_ = MakeLabel(anniversaries, "Label26");
    label37_ = MakeLabel(anniversaries, "Label37", {}, QStringLiteral("Date de"));
    panel8_ = MakeLabel(anniversaries, "Panel8", kBold);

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
    return anniversaries;
}

QGroupBox* TodayPanel::BuildSeasonalBox() {
    auto* seasonal = new QGroupBox(QString::fromUtf8("Heures saisonnières, durées du jour et de la nuit"), this);
    memo11_ = MakeMemo(seasonal, "Memo11", 8);
    SizeToLines(memo11_, 6);
    auto* sl = new QVBoxLayout(seasonal);
    sl->setSpacing(3);
    sl->addWidget(memo11_);
    return seasonal;
}

QGroupBox* TodayPanel::BuildImportantDaysBox() {
    auto* important = new QGroupBox(QStringLiteral("Jours importants de l'année"), this);
    // The Hebrew year runs over the supported range. The civil year beside it runs over the same
    // range shifted by 3760: the Hebrew year 1 becomes the civil year -3759.
    spinEdit1_ = NamedSpinBox(important, "SpinEdit1", kFirstHebrewYear, kLastHebrewYear);
    spinEdit2_ = NamedSpinBox(important, "SpinEdit2", -3759, kLastHebrewYear - 3760);
    label32_ = MakeLabel(important, "Label32");
    memo1_ = MakeMemo(important, "Memo1", 8);
    // This least height is the height the list has when it is not made tall over the boxes above
    // it.
    memo1_->setMinimumHeight(kSmallMemo1);
    memo1_->setToolTip(QStringLiteral("F au début de ligne indiquent les jours fériés"));
    auto* il = new QGridLayout(important);
    il->addWidget(spinEdit1_, 0, 0);
    il->addWidget(spinEdit2_, 0, 1);
    il->addWidget(label32_, 0, 2);
    il->addWidget(memo1_, 1, 0, 1, 3);
    return important;
}

// The Diaspora/Israel choice, the print size, the version and "Fermer".
QWidget* TodayPanel::BuildBottomBar() {
    auto* panel4 = new QFrame(this);
    panel4->setObjectName(QStringLiteral("Panel4"));
    radio1_ = MakeButton<QRadioButton>(panel4, "RadioButton1", QStringLiteral(" Diaspora"));
    radio2_ = MakeButton<QRadioButton>(panel4, "RadioButton2", QStringLiteral(" Israel"));
    auto* printSize = new QLabel(QStringLiteral("Taille d'impression"), panel4);
    // The print size is an offset from the standard size, from -8 to +10. The tooltip gives 0 as
    // the standard.
    spinEdit4_ = NamedSpinBox(panel4, "SpinEdit4", -8, 10);
    spinEdit4_->setToolTip(QStringLiteral(
        "Si 0, taille d'impression standard.\nSelon le Driver de l'imprimante utilisée, il est quelques fois "
        "nécessaire\nd'augmenter ou de diminuer la taille de la police d'impression. Faire un essai."));
    printSize->setBuddy(spinEdit4_);
    label2_ = MakeLabel(panel4, "Label2", {}, QString::fromStdString(VersionText(CurrentRelease())));
    button5_ = MakeButton<QPushButton>(panel4, "Button5", QStringLiteral("Fermer"));
    auto* print = MakeButton<QPushButton>(panel4, "SpeedButton4", QStringLiteral("Imprimer la page"));
    print->setToolTip(QStringLiteral("Cliquez pour imprimer cette page en mode ligne"));
    auto* page = MakeButton<QPushButton>(panel4, "SpeedButton5", QStringLiteral("Page en mode ligne"));
    page->setToolTip(QStringLiteral("Cliquez pour visualiser et enregister cette page en mode ligne"));
    // These connections link a signal to a signal. A click re-emits the panel's own signal, and
    // whoever is connected to the panel does the printing or the display.
    connect(print, &QPushButton::clicked, this, &TodayPanel::printPageRequested);
    connect(page, &QPushButton::clicked, this, &TodayPanel::showPageRequested);
    // The year calendars of the important days' year, for the place shown.
    auto* bitBtn1 = MakeButton<QPushButton>(panel4, "BitBtn1", QString::fromUtf8("Calendrier civil hébr"));
    auto* bitBtn2 = MakeButton<QPushButton>(panel4, "BitBtn2", QString::fromUtf8("Calendrier hébr cvil"));
    // The flag sent with each signal says which calendar the year calendar starts from: false for
    // the civil-first button, true for the Hebrew-first one.
    connect(bitBtn1, &QPushButton::clicked, this, [this] { emit yearCalendarRequested(false); });
    connect(bitBtn2, &QPushButton::clicked, this, [this] { emit yearCalendarRequested(true); });
    auto* bottom = new QHBoxLayout(panel4);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(radio1_);
    bottom->addWidget(radio2_);
    bottom->addSpacing(20);
    bottom->addWidget(printSize);
    bottom->addWidget(spinEdit4_);
    bottom->addSpacing(20);
    bottom->addWidget(page);
    bottom->addWidget(print);
    bottom->addSpacing(20);
    bottom->addWidget(bitBtn1);
    bottom->addWidget(bitBtn2);
    bottom->addStretch();
    bottom->addWidget(label2_);
    bottom->addWidget(button5_);
    return panel4;
}

// What a screen reader says of each input.
void TodayPanel::NameInputs() {
    // Every entry is a control set by a builder. Running this before `BuildLayout` fills them
    // would call into null memos or unset pointers.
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

void TodayPanel::ConnectHandlers() {
    // Each factory returns a slot bound to one field number: 1 for the day, 2 for the month and 3
    // for the year. Both calendars' spin boxes share a single handler per calendar.
    const auto civil = [this](int element) { return [this, element](int v) { CivilFieldChange(element, v); }; };
    const auto hebrew = [this](int element) { return [this, element](int v) { HebrewFieldChange(element, v); }; };
    connect(civilDay_, &QSpinBox::valueChanged, this, civil(1));
    connect(civilMonth_, &QSpinBox::valueChanged, this, civil(2));
    connect(civilYear_, &QSpinBox::valueChanged, this, civil(3));
    connect(hebrewDay_, &QSpinBox::valueChanged, this, hebrew(1));
    connect(hebrewMonth_, &QSpinBox::valueChanged, this, hebrew(2));
    connect(hebrewYear_, &QSpinBox::valueChanged, this, hebrew(3));
    connect(gcalendar_, &MonthGrid::changed, this, [this] {
        // While `guard_` is set, changes to the grid are ignored. Then a date the panel writes
        // into the grid does not come back to it as a user choice.
        if (guard_) return;
        const GridDate g = gcalendar_->Date();
        // The picked day is passed as a day-field change to the first of the grid's month.
        // `PanelCivilChange` then gives both calendars' dates.
        const PanelEntry e = PanelCivilChange({g.year, g.month, 1}, 1, g.day);
        ShowDate(e.civil, e.hebrew, true);
    });
    connect(hcalendar_, &MonthGrid::changed, this, [this] {
        if (guard_) return;
        const GridDate g = hcalendar_->Date();
        // A fresh state is used for the conversion only. `HebrewToCivil` fills its civil fields,
        // and the shared `CalendarState` of the context is left untouched.
        CalendarState st;
        HebrewToCivil(st, g.year, g.month, g.day);
        ShowDate({st.civilYear, st.civilMonth, st.civilDay}, {g.year, g.month, g.day}, true);
    });
    connect(speedButton2_, &QPushButton::clicked, this, &TodayPanel::ReturnToToday);
    connect(speedButton3_, &QPushButton::clicked, this, &TodayPanel::ReturnToToday);
    connect(label57_, &QLabel::linkActivated, this, [this] { ReturnToToday(); });
    // Events on the visible text areas of the important days and the times table go through
    // `eventFilter`.
    memo1_->viewport()->installEventFilter(this);
    memo2_->viewport()->installEventFilter(this);
    connect(memo2_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceCountDown(); });
    connect(spinEdit7_, &QSpinBox::valueChanged, this, [this] { BuildAnniversaries(); });
    // `activated` fires only on a choice by the user, not when the code sets the combo. Any pick
    // rebuilds the list, so its first line comes back at the top.
    connect(comboBox3_, &QComboBox::activated, this, [this] { BuildAnniversaries(); });
    connect(radio5_, &QRadioButton::clicked, this, [this] { BuildBarMitsva(); });
    connect(radio6_, &QRadioButton::clicked, this, [this] { BuildBarMitsva(); });
    connect(spinEdit1_, &QSpinBox::valueChanged, this, [this](int h) {
        if (guard_) return;
        BuildImportantDays(h);
    });
    connect(spinEdit2_, &QSpinBox::valueChanged, this, [this](int c) {
        if (guard_) return;
        // A civil year becomes a Hebrew year by adding 3760, kept within the supported range. For
        // example, 2024 gives 5784, and -3759 gives 1 before the clamp.
        BuildImportantDays(std::clamp(c + 3760, kFirstHebrewYear, kLastHebrewYear));
    });
    // `textActivated` fires only on a choice by the user, so filling the combos does not start a
    // country or city change.
    connect(comboBox1_, &QComboBox::textActivated, this, &TodayPanel::CountryChange);
    connect(comboBox2_, &QComboBox::textActivated, this, &TodayPanel::CityChange);
    connect(radio3_, &QRadioButton::clicked, this, [this] { SummerClick(true); });
    connect(radio4_, &QRadioButton::clicked, this, [this] { SummerClick(false); });
    connect(checkBox2_, &QCheckBox::clicked, this, [this] { CityFileClick(false); });
    connect(checkBox3_, &QCheckBox::clicked, this, [this] { CityFileClick(true); });
    connect(radio1_, &QRadioButton::clicked, this, [this] { SetDiaspora(true); });
    connect(radio2_, &QRadioButton::clicked, this, [this] { SetDiaspora(false); });
    connect(button5_, &QPushButton::clicked, this, &TodayPanel::closeRequested);
    // `editingFinished` fires on Enter or when the edit loses focus. Each change of latitude,
    // longitude or GMT offset recomputes the whole panel.
    for (QLineEdit* e : {edit1_, edit2_, edit3_}) connect(e, &QLineEdit::editingFinished, this, [this] { RecomputePanel(); });
    connect(edit4_, &QLineEdit::editingFinished, this, [this] {
        summerOffset_ = edit4_->text().toDouble();
        if (edit4_->text().isEmpty()) edit4_->setText(QStringLiteral("0"));
        RecomputePanel();
    });
}

}  // namespace almavor
