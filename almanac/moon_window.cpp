// TFLune: the moon turning around the Earth during one lunar month.
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "dialogs.h"
#include "year_windows.h"

namespace almavor {
namespace {

// Top-left corner of the moon of each day (1 ... 30).
constexpr int kMoonPlaces[MoonAnimation::kDays][2] = {
    {322, 122}, {314, 100}, {308, 74}, {288, 56}, {264, 46}, {242, 36}, {216, 28}, {196, 28}, {170, 36}, {148, 46},
    {128, 58},  {112, 78},  {106, 102}, {96, 126}, {90, 152}, {96, 178}, {106, 200}, {120, 220}, {134, 234}, {150, 248},
    {172, 258}, {194, 260}, {228, 260}, {248, 256}, {270, 244}, {292, 234}, {302, 214}, {316, 192}, {320, 170}, {326, 150}};

// Creates a plain-text label owned by the parent window and sized to its styled text at once. The
// constructor later reads that width to place the day box beside its caption.
QLabel* Text(QWidget* parent, const char* name, const QString& text, int x, int y, const QString& style) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Loads an image from the program folder. A missing or unreadable file gives a null pixmap,
// returned unscaled, so its label stays empty. Otherwise the image is stretched to exactly w×h,
// ignoring its aspect ratio.
QPixmap Picture(const std::filesystem::path& folder, const std::string& name, int w, int h) {
    const QPixmap p(QString::fromStdString((folder / name).string()));
    return p.isNull() ? p : p.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// Builds a fixed-size window with absolutely placed children, then wires the timer and buttons.
// WA_DeleteOnClose destroys the window, and with it its child timer, when it is closed.
TFLune::TFLune(const YearWindowContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("TFLune"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Phases de la lune au cours du cycle lunaire"));
    // These flags replace the ones passed to the base constructor. Qt::Window keeps it top-level,
    // and only the title, system menu and close button hints are asked for.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The size is fixed because every child is placed at fixed coordinates and no layout would
    // follow a resize.
    setFixedSize(625, 449);
    setAutoFillBackground(true);
    // Auto-fill plus the palette's Window colour is what paints the dark blue background behind
    // all labels.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 160));
    setPalette(pal);

    const QString aqua = QStringLiteral("color: #00ffff; font-weight: bold;");
    auto* sun = new QLabel(this);
    sun->setObjectName(QStringLiteral("Image1"));
    sun->setGeometry(503, 117, 100, 100);
    sun->setPixmap(Picture(context_.programFolder, "lune_soleil.png", 100, 100));
    sun->setAccessibleName(QStringLiteral("Soleil"));
    Text(this, "Label1", QStringLiteral("Soleil"), 533, 220, QStringLiteral("background: yellow; color: black; padding: 1px 4px;"));
    auto* earth = new QLabel(this);
    earth->setObjectName(QStringLiteral("Image2"));
    earth->setGeometry(198, 134, 63, 61);
    earth->setPixmap(Picture(context_.programFolder, "lune_terre.png", 63, 61));
    earth->setAccessibleName(QStringLiteral("Terre"));
    Text(this, "Label2", QStringLiteral("Terre"), 212, 196, QStringLiteral("color: white;"));

    // One label per day of the cycle, placed at its row of kMoonPlaces and hidden until ShowState
    // makes it visible. The file name is zero-padded, so day 3 loads "lune_03.png".
    for (int d = 1; d <= MoonAnimation::kDays; ++d) {
        auto* moon = new QLabel(this);
        moon->setObjectName(QStringLiteral("ImageLune%1").arg(d));
        moon->setGeometry(kMoonPlaces[d - 1][0], kMoonPlaces[d - 1][1], 35, 35);
        char name[16];
        std::snprintf(name, sizeof name, "lune_%02d.png", d);
        moon->setPixmap(Picture(context_.programFolder, name, 35, 35));
        moon->setAccessibleName(QStringLiteral("Lune du jour %1").arg(d));
        moon->hide();
        moons_[d - 1] = moon;
    }

    Text(this, "Label3", QStringLiteral("Nouvelle lune"), 369, 118, aqua);
    Text(this, "Label4", QStringLiteral("Pleine lune"), 15, 160, aqua);
    Text(this, "Label5", QStringLiteral("Premier quartier"), 180, 8, aqua);
    Text(this, "Label6", QStringLiteral("Dernier quartier"), 192, 302, aqua);
    Text(this, "Label7", QStringLiteral("Roch 'Hodech"), 369, 136, QStringLiteral("color: yellow;"));
    Text(this, "Label8", QStringLiteral("Conjonction"), 371, 159, QStringLiteral("color: white;"));
    Text(this, "Label9", QStringLiteral("Molad"), 454, 162, QStringLiteral("color: red; font-weight: bold;"));
    Text(this, "Label10", QStringLiteral("Forme de la lune visible de la terre"), 132, 328, QStringLiteral("color: lime;"));
    // The day caption is kept because the day box is placed just after its adjusted width.
    auto* dayLabel = Text(this, "Label11", QStringLiteral("Jour dans le mois"), 154, 100, QStringLiteral("color: white;"));
    Text(this, "Label12", QStringLiteral("<------"), 212, 122, QStringLiteral("color: white;"));
    auto* cycle = new QLabel(QStringLiteral("La lune tourne autour de la terre avec une durée moyenne de 29 jours 12 heures "
                                            "et 793 'halakim (c'est le cycle lunaire)"),
                             this);
    cycle->setObjectName(QStringLiteral("Label13"));
    cycle->setTextFormat(Qt::PlainText);
    cycle->setWordWrap(true);
    cycle->setStyleSheet(QStringLiteral("color: #00ffff;"));
    // A 10-pixel Arial font with word wrap lets the long sentence fit inside the fixed 185×45 box.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(10);
    cycle->setFont(arial);
    cycle->setGeometry(420, 242, 185, 45);

    dayBox_ = new QLineEdit(this);
    dayBox_->setObjectName(QStringLiteral("Edit1"));
    dayBox_->setReadOnly(true);
    // The box's x is the caption's x (154) plus the caption width plus a 4-pixel gap. This only
    // works because Text has already called adjustSize.
    dayBox_->setGeometry(154 + dayLabel->width() + 4, 97, 30, 20);
    dayBox_->setAlignment(Qt::AlignCenter);
    dayLabel->setBuddy(dayBox_);
    todayBox_ = new QLineEdit(this);
    todayBox_->setObjectName(QStringLiteral("Edit2"));
    todayBox_->setReadOnly(true);
    todayBox_->setGeometry(330, 28, 275, 22);
    QFont small = todayBox_->font();
    small.setPixelSize(10);
    todayBox_->setFont(small);
    todayBox_->setAccessibleName(QStringLiteral("Aujourd'hui"));
    // Starts hidden; ShowState shows it on the ticks where the animation reports the today box as
    // visible.
    positionBox_ = new QLineEdit(QStringLiteral("Position de la lune aujourd'hui"), this);
    positionBox_->setObjectName(QStringLiteral("Edit3"));
    positionBox_->setReadOnly(true);
    positionBox_->setAccessibleName(QStringLiteral("Position de la lune aujourd'hui"));
    positionBox_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    positionBox_->setGeometry(394, 64, 226, 22);
    positionBox_->hide();

    // The stop button acts while it is held. Its pressed signal stops the timer and its released
    // signal starts it again.
    auto* stop = new QPushButton(QStringLiteral("Arrêter le mouvement de la lune"), this);
    stop->setObjectName(QStringLiteral("Button1"));
    stop->setGeometry(330, 400, 205, 28);
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setObjectName(QStringLiteral("Button2"));
    close->setGeometry(545, 400, 60, 28);

    // The timer ticks every 300 ms but is not started here. It only runs while the window is
    // active, through FormActivate.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(300);

    connect(timer_, &QTimer::timeout, this, &TFLune::Timer1Timer);
    connect(stop, &QPushButton::pressed, this, &TFLune::Button1MouseDown);
    connect(stop, &QPushButton::released, this, &TFLune::Button1MouseUp);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Gives the animation a start state before the first activation, which restarts it again.
    animation_.Restart();
}

// Window activation drives the animation. Gaining focus restarts it and starts the timer, and
// losing focus stops the timer. The base call keeps Qt's own handling of the event.
void TFLune::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) FormActivate();
        else FormDeactivate();
    }
    QWidget::changeEvent(event);
}

// Every activation starts the cycle over. The day box shows "30" until the first tick replaces it.
// With no todayText callback, only the prefix is shown. Putting the cursor at 0 keeps the start of
// a long text in view.
void TFLune::FormActivate() {
    animation_.Restart();
    timer_->start();
    dayBox_->setText(QStringLiteral("30"));
    todayBox_->setText(QStringLiteral("Aujourd'hui : ") + (context_.todayText ? context_.todayText() : QString()));
    todayBox_->setCursorPosition(0);
}

void TFLune::FormDeactivate() { timer_->stop(); }

void TFLune::Button1MouseDown() { timer_->stop(); }

void TFLune::Button1MouseUp() { timer_->start(); }

// Each tick hands the animation the current Hebrew day from the shared state, or 0 when there is
// none, then redraws from the animation's new state.
void TFLune::Timer1Timer() {
    const int today = context_.state ? context_.state->hebrewDay : 0;
    animation_.Tick(today);
    ShowState();
}

// Copies the animation state to the widgets: the shown day number, the visibility of each of the
// 30 moons, and the today box.
void TFLune::ShowState() {
    dayBox_->setText(QString::number(animation_.ShownDay()));
    for (int d = 1; d <= MoonAnimation::kDays; ++d) moons_[d - 1]->setVisible(animation_.Visible(d));
    positionBox_->setVisible(animation_.TodayBoxVisible());
}

}  // namespace almavor
