#include "main_window.h"

#include <QActionGroup>
#include <QDateTime>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config_file.h"
#include "dialogs.h"
#include "feasts_window.h"
#include "zmanim_state.h"

namespace almavor {

TFMainForm::TFMainForm(const std::filesystem::path& folder, std::function<CivilDate()> today, QWidget* parent,
                       std::function<QDateTime()> now)
    : QMainWindow(parent), folder_(folder), today_(std::move(today)) {
    setObjectName(QStringLiteral("TFMainForm"));
    // Start-up, in this order: today's date, the working years, the output
    // folders, then the settings of config.dta.
    todayLines_ = SetTodayDate(state_, today_());
    WriteWorkingYear(folder_, kCivilYearFile, state_.civilYear);
    WriteWorkingYear(folder_, kHebrewYearFile, state_.hebrewYear);
    CreateOutputFolders(folder_, state_.hebrewYear);
    settings_ = ReadStartupSettings(folder_);
    diaspora_ = settings_.diaspora;
    state_.diasporaMode = diaspora_;
    if (settings_.summerModeKeysTrue > 1 &&
        ShowMessage(this, MessageKind::Confirmation, QString::fromUtf8(kContradictorySummerModes),
                    MessageButtons::YesCancel) == MessageAnswer::Cancel)
        started_ = false;

    // Menus.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    auto* rules = new QActionGroup(this);
    diasporaAction_ = file->addAction(QStringLiteral("Diaspora"));
    israelAction_ = file->addAction(QStringLiteral("Israel"));
    for (QAction* a : {diasporaAction_, israelAction_}) {
        a->setCheckable(true);
        rules->addAction(a);
    }
    diasporaAction_->setObjectName(QStringLiteral("Diaspora1"));
    israelAction_->setObjectName(QStringLiteral("Israel1"));
    (diaspora_ ? diasporaAction_ : israelAction_)->setChecked(true);
    connect(diasporaAction_, &QAction::triggered, this, [this] { DiasporaClick(true); });
    connect(israelAction_, &QAction::triggered, this, [this] { DiasporaClick(false); });
    file->addSeparator();
    auto* modes = new QActionGroup(this);
    const char* const modeItems[3] = {"Avec changement d'heure été/hiver", "Heure hiver toute l'année",
                                      "Heure d'été toute l'année"};
    const char* const modeLabels[3] = {kSummerModeChanges, kSummerModeWinter, kSummerModeSummer};
    for (int i = 0; i < 3; ++i) {
        summerActions_[i] = file->addAction(QString::fromUtf8(modeItems[i]));
        summerActions_[i]->setCheckable(true);
        summerActions_[i]->setObjectName(QStringLiteral("SummerMode%1").arg(i + 1));
        modes->addAction(summerActions_[i]);
        summerActions_[i]->setChecked(settings_.summerTimeMode == modeLabels[i]);
        connect(summerActions_[i], &QAction::triggered, this, [this, i] { SummerModeClick(i); });
    }
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quitter"));
    quit->setObjectName(QStringLiteral("Quitter1"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* dates = menuBar()->addMenu(QStringLiteral("&Dates"));
    QAction* conversion = dates->addAction(QStringLiteral("Conversion  civile <===> hébraïque"));
    conversion->setObjectName(QStringLiteral("Conversion1"));
    connect(conversion, &QAction::triggered, this, &TFMainForm::OpenConversion);

    QMenu* feasts = menuBar()->addMenu(QStringLiteral("Fêtes &juives"));
    const char* const feastItems[3] = {"Fêtes seules", "Jeûnes seuls", "Fêtes et Jeûnes"};
    for (int mode = 1; mode <= 3; ++mode) {
        QAction* a = feasts->addAction(QString::fromUtf8(feastItems[mode - 1]));
        a->setObjectName(QStringLiteral("Fetes%1").arg(mode));
        connect(a, &QAction::triggered, this, [this, mode] { OpenFeasts(mode); });
    }

    // The home page.
    TodayPanel::Context context;
    context.programFolder = folder_;
    context.state = &state_;
    context.summerTimeMode = settings_.summerTimeMode;
    context.diaspora = diaspora_;
    context.dravel = ConfigValueIsTrue(folder_ / kConfigFile, "Dravel");
    context.now = now ? now : [this] {
        const CivilDate d = today_();
        return QDateTime(QDate(d.year, d.month, d.day), QTime::currentTime());
    };
    panel_ = new TodayPanel(context, this);
    // On a screen smaller than the page, the page scrolls instead of being cut.
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(panel_);
    setCentralWidget(area);
    // The page owns the mode; the menus, config.dta and the other windows follow it.
    connect(panel_, &TodayPanel::diasporaChanged, this, &TFMainForm::ApplyDiaspora);
    if (panel_->Diaspora() != diaspora_) ApplyDiaspora(panel_->Diaspora());  // the place decided at start
    connect(panel_, &TodayPanel::hourStruck, this, [this] {
        CalendarState today;
        todayLines_ = SetTodayDate(today, today_());
        UpdateCaption();
    });
    connect(panel_, &TodayPanel::closeRequested, this, &QWidget::close);
    resize(1366, 768);
    UpdateCaption();
}

void TFMainForm::UpdateCaption() {
    setWindowTitle(QStringLiteral("Almavor - Aujourd'hui :  ") + QString::fromStdString(todayLines_.civil) +
                   QStringLiteral(" - ") + QString::fromStdString(todayLines_.hebrew) +
                   QStringLiteral("     (Le programme est configuré selon ") +
                   QString::fromStdString(settings_.summerTimeMode) + QStringLiteral(")"));
}

void TFMainForm::CloseToolWindows() {
    for (QWidget* w : std::initializer_list<QWidget*>{feasts_, civilConversion_, hebrewConversion_}) {
        if (w) {
            w->close();
            delete w;
        }
    }
}

void TFMainForm::OpenConversion() {
    CloseToolWindows();
    ConversionContext context;
    context.state = &state_;
    context.programFolder = folder_;
    context.diaspora = diaspora_;
    context.today = today_;
    context.moonToMainWindow = [this](const QPixmap& moon) {
        if (auto* image = panel_ ? panel_->findChild<QLabel*>(QStringLiteral("Image4")) : nullptr) image->setPixmap(moon);
    };
    const auto [civil, hebrew] = OpenConversionWindows(context, this);
    civilConversion_ = civil;
    hebrewConversion_ = hebrew;
    civil->setAttribute(Qt::WA_DeleteOnClose);
    hebrew->setAttribute(Qt::WA_DeleteOnClose);
}

void TFMainForm::OpenFeasts(int mode) {
    CloseToolWindows();
    TFFetes::Context context;
    context.state = &state_;
    context.programFolder = folder_;
    context.diaspora = diaspora_;
    context.today = today_;
    context.printSize = panel_->PrintSize();
    feasts_ = new TFFetes(context, mode, this);
    feasts_->setAttribute(Qt::WA_DeleteOnClose);
    feasts_->show();
}

void TFMainForm::DiasporaClick(bool diaspora) {
    if (panel_ && panel_->Diaspora() != diaspora) {
        panel_->SetDiaspora(diaspora);  // reaches ApplyDiaspora through the page
        return;
    }
    ApplyDiaspora(diaspora);
}

void TFMainForm::ApplyDiaspora(bool diaspora) {
    diaspora_ = diaspora;
    state_.diasporaMode = diaspora;
    (diaspora ? diasporaAction_ : israelAction_)->setChecked(true);
    MainOptions options;
    options.diaspora = diaspora;
    options.israel = !diaspora;
    options.horaire = true;
    options.affichage = ConfigValueIsTrue(folder_ / kConfigFile, "Affichage");
    options.pasAffichage = !options.affichage;
    SaveMainOptions(folder_ / kConfigFile, options);
    if (feasts_) feasts_->SetDiaspora(diaspora);
    if (civilConversion_) civilConversion_->SetDiaspora(diaspora);
    if (hebrewConversion_) hebrewConversion_->SetDiaspora(diaspora);
}

void TFMainForm::SummerModeClick(int mode) {
    static const char* const kKeys[3] = {"avec_chgt_d_heure", "heure_hiver_toute_l_annee", "heure_ete_toute_l_annee"};
    static const char* const kLabels[3] = {kSummerModeChanges, kSummerModeWinter, kSummerModeSummer};
    std::vector<std::pair<std::string, std::string>> keys;  // the three keys in one rewrite
    for (int i = 0; i < 3; ++i) keys.emplace_back(kKeys[i], i == mode ? "true" : "false");
    WriteConfigValues(folder_ / kConfigFile, keys);
    settings_.summerTimeMode = kLabels[mode];
    settings_.summerModeKeysTrue = 1;
    summerActions_[mode]->setChecked(true);
    UpdateCaption();
    if (panel_) panel_->SetSummerTimeMode(settings_.summerTimeMode);
}

void TFMainForm::closeEvent(QCloseEvent* event) {
    WriteDiasporaIni(folder_, diaspora_);
    CloseToolWindows();
    event->accept();
}

}  // namespace almavor
