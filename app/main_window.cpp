/*
 * Builds the main window: it starts the program and keeps the calendar state, the settings read
 * from config.dta and the tool windows it opens. The constructor sets today's date, writes the
 * working years, creates the output folders and reads the settings, in that order, before
 * BuildMenus. It then stacks the home page (TodayPanel in a scroll area, index 0) over a text page
 * area (index 1) that shows either the text version of the home page or the acknowledgements.
 * Every opener first calls CloseToolWindows, which closes the tracked windows group by group and
 * drops those that are gone. The diaspora mode is owned by the home page and reaches the menus,
 * config.dta and the open feast and conversion windows through ApplyDiaspora.
 */
#include "main_window.h"

#include "document_windows.h"
#include "program_folder.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config_file.h"
#include "dialogs.h"
#include "feasts_window.h"
#include "text_file.h"
#include "text_pad.h"
#include "widgets.h"
#include "zmanim_state.h"

namespace almavor {

// now is optional. When it is empty, the home page clock is built below from today_ plus the
// wall-clock time.
TFMainForm::TFMainForm(const std::filesystem::path& folder, std::function<CivilDate()> today, QWidget* parent,
                       std::function<QDateTime()> now)
    : QMainWindow(parent), folder_(folder), today_(std::move(today)) {
    setObjectName(QStringLiteral("TFMainForm"));
    // Start-up, in this order: today's date, the working years, the output
    // folders, then the settings of config.dta.
    todayLines_ = SetTodayDate(state_, today_());
    WriteWorkingYears(folder_, state_.hebrewYear, state_.civilYear);
    CreateOutputFolders(folder_, state_.hebrewYear);
    settings_ = ReadStartupSettings(folder_);
    diaspora_ = settings_.diaspora;
    state_.diasporaMode = diaspora_;
    // A confirmation is asked only when more than one summer-mode key is true. Cancel sets
    // started_ to false, but the rest of the constructor still runs.
    if (settings_.summerModeKeysTrue > 1 &&
        ShowMessage(this, MessageKind::Confirmation, QString::fromUtf8(kContradictorySummerModes),
                    MessageButtons::YesCancel) == MessageAnswer::Cancel)
        started_ = false;

    // BuildMenus reads settings_.win7, settings_.summerMode and diaspora_, so it must come after
    // ReadStartupSettings and the diaspora assignments above.
    BuildMenus();

    // The home page.
    auto context = ContextFrom<TodayPanel::Context>(Program());
    context.state = &state_;
    context.summerTimeMode = settings_.summerTimeMode;
    context.dravel = ConfigValueIsTrue(folder_ / kConfigFile, "Dravel");
    // The fallback clock takes its date from today_ and only its time from the system. An injected
    // today_ therefore moves the date without freezing the clock.
    context.now = now ? now : [this] {
        const CivilDate d = today_();
        return QDateTime(QDate(d.year, d.month, d.day), QTime::currentTime());
    };
    panel_ = new TodayPanel(context, this);
    // On a screen smaller than the page, the page scrolls instead of being cut.
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    // With a resizable widget, the panel fills the viewport when there is room, and the scroll
    // bars appear only when the viewport is smaller than the panel's minimum size.
    area->setWidgetResizable(true);
    area->setWidget(panel_);
    pages_ = new QStackedWidget(this);
    // The order of these two pages fixes their indexes: PageShown, ShowPage, AcknowledgementsClick
    // and ClosePage all use 0 for the home page and 1 for the page area.
    pages_->addWidget(area);
    pages_->addWidget(BuildPageArea());
    setCentralWidget(pages_);
    // The page owns the mode; the menus, config.dta and the other windows follow it.
    connect(panel_, &TodayPanel::diasporaChanged, this, &TFMainForm::ApplyDiaspora);
    connect(panel_, &TodayPanel::moonClicked, this, [this] { OpenYearWindow(YearWindow::Moon); });
    if (panel_->Diaspora() != diaspora_) ApplyDiaspora(panel_->Diaspora());  // the place decided at start
    // Each hour, the date lines are recomputed in a fresh local CalendarState, so a date the user
    // selected in state_ is left as it is. Only the window caption is refreshed.
    connect(panel_, &TodayPanel::hourStruck, this, [this] {
        CalendarState today;
        todayLines_ = SetTodayDate(today, today_());
        UpdateCaption();
    });
    connect(panel_, &TodayPanel::closeRequested, this, &QWidget::close);
    connect(panel_, &TodayPanel::yearCalendarRequested, this, &TFMainForm::YearCalendarButtonClick);
    connect(panel_, &TodayPanel::showPageRequested, this, &TFMainForm::ShowPage);
    connect(panel_, &TodayPanel::printPageRequested, this, &TFMainForm::PrintPage);
    SetHints();
    // The title label gets this window as its event filter, so eventFilter can open the web site
    // when the label is clicked. Nothing is installed when the label does not exist.
    if (auto* title = panel_->findChild<QLabel*>(QStringLiteral("Label27"))) title->installEventFilter(this);
    resize(1366, 768);
    UpdateCaption();
}

// The hints of the home page's controls.
void TFMainForm::SetHints() {
    // One hint is shared by the two arrow buttons and the label that all lead back to today's
    // date.
    const QString back = QStringLiteral(
        "Vous avez sélectionné une date différente de celle d'aujourd'hui.\n"
        "Cliquez ici pour revenir à la date d'aujourd'hui.");
    const QString calendarMenu = QStringLiteral("\nCe calendrier est accessible aussi par le menu \"calendrier\"");
    const std::pair<const char*, QString> hints[] = {
        {"BitBtn1", QStringLiteral("Construit un calendrier civil-hebr avec les horaires.") + calendarMenu},
        {"BitBtn2", QStringLiteral("Construit un calendrier hebr-civil avec les horaires.") + calendarMenu},
        {"SpeedButton2", back},
        {"SpeedButton3", back},
        {"Label57", back},
        {"Memo1", QStringLiteral("F au début de ligne indiquent les jours de Fêtes (Fériés)\n"
                                 "f au début de ligne indiquent les jours de demi-fêtes (semi-fériés).\n"
                                 "Cliquer ici pour changer la taille de cette fenètre.")},
        {"CheckBox2", QStringLiteral("Utilise un fichier existant de près de 1300 villes dans le monde.\n"
                                     "Ce choix est mémorisé.\n"
                                     "Relancer le programme pour prendre un compte tout changement sur cette case.")},
        {"CheckBox3", QStringLiteral("Utilise un fichier existant de plus de 13000 villes dans le monde.\n"
                                     "Ce choix est mémorisé.\n"
                                     "Relancer le programme pour prendre un compte tout changement sur cette case.\n"
                                     "Le lancement du programme est un peu ralenti lorsque cette case est selctionnée.")},
        {"Label40", QStringLiteral("Le choix de l'opinion se fait en bas à gauche, dans la fenètre 'Horaires'")},
        {"Image4", QStringLiteral("Phase de la lune aujourd'hui.  Cliquez ici pour voir le cycle")},
        {"Label28", QStringLiteral("Phase de la lune aujourd'hui.  Cliquez ici pour voir le cycle")},
        {"Edit1", QStringLiteral("Veuillez définir la latitude Nord (N) ou Sud (S)autrement les calculs ne sont pas "
                                 "effectués.")},
        {"Edit3", QStringLiteral("Veuillez définir la valeur du gmt(Décalage par rapport au temps universel)")},
    };
    // Names with no matching widget in the panel are skipped silently.
    for (const auto& [name, hint] : hints)
        if (auto* w = panel_->findChild<QWidget*>(QString::fromLatin1(name))) w->setToolTip(hint);
}

// The page area: the text version of the home page, or the acknowledgements.
QWidget* TFMainForm::BuildPageArea() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageArea"));
    // The same editor serves both ShowPage and AcknowledgementsClick, and each of them resets its
    // font, style, width, scroll bars, wrap mode and tab stops.
    memo8_ = new QPlainTextEdit(page);
    memo8_->setObjectName(QStringLiteral("Memo8"));
    memo8_->setAccessibleName(QStringLiteral("Page d'accueil en mode ligne"));
    memo8_->setReadOnly(true);
    memo8_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* close = new QPushButton(QStringLiteral("Fermer"), page);
    close->setObjectName(QStringLiteral("BitBtn8"));
    // Save and Print are kept as members so that AcknowledgementsClick can hide them. PrintPage
    // then uses the visibility of Save to tell which text the page area holds.
    pageSave_ = new QPushButton(QStringLiteral("Enregister"), page);
    pageSave_->setObjectName(QStringLiteral("BitBtn9"));
    pagePrint_ = new QPushButton(QStringLiteral("Imprimer"), page);
    pagePrint_->setObjectName(QStringLiteral("BitBtn10"));
    connect(close, &QPushButton::clicked, this, &TFMainForm::ClosePage);
    connect(pageSave_, &QPushButton::clicked, this, &TFMainForm::SavePage);
    connect(pagePrint_, &QPushButton::clicked, this, &TFMainForm::PrintPage);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(close);
    buttons->addWidget(pageSave_);
    buttons->addWidget(pagePrint_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    // A stretch factor of 1 gives the editor the height that is left, and left alignment keeps its
    // fixed width from being stretched across the window.
    layout->addWidget(memo8_, 1, Qt::AlignLeft);
    return page;
}

// The result is false until the stacked widget exists, and false while the home page (index 0) is
// current.
bool TFMainForm::PageShown() const { return pages_ && pages_->currentIndex() == 1; }

void TFMainForm::UpdateCaption() {
    // The caption reads "Almavor - Aujourd'hui :  <civil> - <hebrew>     (Le programme est
    // configuré selon <mode>)", with the two dates taken from todayLines_ and the mode from
    // settings_.
    setWindowTitle(QStringLiteral("Almavor - Aujourd'hui :  ") + Q(todayLines_.civil) + QStringLiteral(" - ") +
                   Q(todayLines_.hebrew) + QStringLiteral("     (Le programme est configuré selon ") +
                   Q(settings_.summerTimeMode) + QStringLiteral(")"));
}

std::vector<QWidget*> TFMainForm::ToolWindows() const {
    std::vector<QWidget*> open;
    // The entries hold QPointers, so windows that have already been destroyed read as null and are
    // left out.
    for (const auto& [group, w] : tools_)
        if (w) open.push_back(w);
    return open;
}

void TFMainForm::AddToolWindow(ToolGroup group, QWidget* window) {
    // With this attribute, a window the user closes deletes itself, and its pointer in tools_
    // turns null. The entry is removed the next time CloseToolWindows runs.
    window->setAttribute(Qt::WA_DeleteOnClose);
    tools_.emplace_back(group, window);
}

void TFMainForm::CloseToolWindows() {
    // Zmanim windows first, then the year calendar, then all the others.
    for (const ToolGroup group : {ToolGroup::Zmanim, ToolGroup::YearCalendar, ToolGroup::Others}) {
        for (auto& [g, w] : tools_) {
            if (g != group || !w) continue;
            QWidget* window = w;
            // A window may refuse to close (a text it could not save): it stays.
            if (!window->close()) continue;
            // With WA_DeleteOnClose, close() only queues the deletion. Deleting at once removes
            // the window before the next tool window is opened.
            delete window;  // QPointer clears itself
        }
    }
    // Entries are removed both for windows closed just now and for windows destroyed earlier. A
    // window that refused to close keeps its entry.
    std::erase_if(tools_, [](const auto& tool) { return !tool.second; });
}

void TFMainForm::OpenConversion() {
    // The conversion windows replace whatever tool windows were open, except any that refuse to
    // close.
    CloseToolWindows();
    auto context = ContextFrom<ConversionContext>(Program());
    context.state = &state_;
    // The conversion window can send a moon picture to the home page's Image4 label. Nothing
    // happens when the panel or the label is absent.
    context.moonToMainWindow = [this](const QPixmap& moon) {
        if (auto* image = panel_ ? panel_->findChild<QLabel*>(QStringLiteral("Image4")) : nullptr) image->setPixmap(moon);
    };
    const auto [civil, hebrew] = OpenConversionWindows(context, this);
    // These pointers are kept so that ApplyDiaspora can pass later mode changes on to the two
    // windows while they are non-null.
    civilConversion_ = civil;
    hebrewConversion_ = hebrew;
    AddToolWindow(ToolGroup::Others, civil);
    AddToolWindow(ToolGroup::Others, hebrew);
}

void TFMainForm::OpenFeasts(int mode) {
    CloseToolWindows();
    auto context = ContextFrom<TFFetes::Context>(Program());
    context.state = &state_;
    context.summerTimeMode = settings_.summerTimeMode;
    // feasts_ is kept for the same reason: ApplyDiaspora forwards the mode to it. The mode (1 to
    // 3) chooses feasts, fasts or both, following the Fêtes juives menu.
    feasts_ = new TFFetes(context, mode, this);
    AddToolWindow(ToolGroup::Others, feasts_);
    feasts_->show();
}

void TFMainForm::OpenDocumentWindow(const QString& which) {
    // The glossary, the topic texts, the contact window and the two boxes.
    CloseToolWindows();
    auto context = ContextFrom<DocumentContext>(Program());
    context.shippedFolder = ShippedDataFolder();
    QWidget* window = CreateDocumentWindow(which, context, this);
    // When the topic gives no window, nothing opens, even though the tool windows have already
    // been closed by then.
    if (!window) return;
    // The Window flag makes the document a top-level window of its own while this form stays its
    // parent.
    window->setWindowFlag(Qt::Window);
    AddToolWindow(ToolGroup::Others, window);
    window->show();
}

void TFMainForm::DiasporaClick(bool diaspora) {
    // When the page's mode differs, the change goes through the page, because the page owns the
    // mode. Otherwise ApplyDiaspora runs directly. This matters when the already-checked item is
    // clicked: Qt has just unchecked it, and ApplyDiaspora checks it again.
    if (panel_ && panel_->Diaspora() != diaspora) {
        panel_->SetDiaspora(diaspora);  // reaches ApplyDiaspora through the page
        return;
    }
    ApplyDiaspora(diaspora);
}

void TFMainForm::ApplyDiaspora(bool diaspora) {
    diaspora_ = diaspora;
    state_.diasporaMode = diaspora;
    // The two actions are not grouped, so both check marks are set here to keep exactly one
    // checked.
    diasporaAction_->setChecked(diaspora);
    israelAction_->setChecked(!diaspora);
    // config.dta is rewritten on every call, even when the mode has not changed.
    SaveOptions();
    if (feasts_) feasts_->SetDiaspora(diaspora);
    if (civilConversion_) civilConversion_->SetDiaspora(diaspora);
    if (hebrewConversion_) hebrewConversion_->SetDiaspora(diaspora);
}

void TFMainForm::SaveOptions() {
    MainOptions options;
    options.horaire = true;  // the times section is always on
    // Each option mirrors the check state of its menu action. A change in the menus is therefore
    // only saved when something calls this method.
    options.affichage = picturesAction_->isChecked();
    options.pasAffichage = noPicturesAction_->isChecked();
    options.diaspora = diaspora_;
    options.israel = !diaspora_;
    // The language flags follow the order of languageActions_: index 0 is French, 1 is English and
    // 2 is Hebrew.
    options.francais = languageActions_[0]->isChecked();
    options.anglais = languageActions_[1]->isChecked();
    options.hebreu = languageActions_[2]->isChecked();
    SaveMainOptions(folder_ / kConfigFile, options);
}

void TFMainForm::PicturesClick(bool shown) {
    // Both actions are set by hand because they are not in a QActionGroup. config.dta is rewritten
    // only when images are switched on.
    picturesAction_->setChecked(shown);
    noPicturesAction_->setChecked(!shown);
    if (shown) SaveOptions();
}

void TFMainForm::SummerModeClick(int mode) {
    const QString chosen = QString::fromUtf8(SummerModeLabel(mode));
    const QString current = Q(settings_.summerTimeMode);
    // The click has already toggled the chosen action, so the marks are put back to the saved
    // mode. The marks move only at the end, after both confirmations.
    for (int i = 0; i < 3; ++i) summerActions_[i]->setChecked(i == settings_.summerMode);  // moves once confirmed
    // Picking the mode that is already configured writes nothing and asks nothing.
    if (chosen == current) return;
    // "\r" breaks the lines of the message.
    const QString question = QStringLiteral("Le programme était configuré en mode ") + current + QStringLiteral(".") +
                             QStringLiteral("\r") + QStringLiteral("Vous avez choisi de le passer en mode ") + chosen +
                             QStringLiteral("\r") +
                             QStringLiteral("Cette option sera mémorisée par le programme pour tous les calculs.") +
                             QStringLiteral("\r") + QStringLiteral("(Vous pourez bien-sûr faire un nouveau choix)");
    // Two Yes answers are needed, the detailed question and then a bare confirmation. Any other
    // answer leaves the settings and config.dta unchanged.
    if (ShowMessage(this, MessageKind::Confirmation, question, MessageButtons::YesCancel) != MessageAnswer::Yes) return;
    if (ShowMessage(this, MessageKind::Confirmation, QStringLiteral("Confirmation"), MessageButtons::YesCancel) !=
        MessageAnswer::Yes)
        return;
    std::vector<std::pair<std::string, std::string>> keys;  // the three keys in one rewrite
    // Exactly one of the three keys becomes true. For example, mode 1 writes false, true, false.
    for (int i = 0; i < 3; ++i) keys.emplace_back(kSummerModeKeys[i], i == mode ? "true" : "false");
    WriteConfigValues(folder_ / kConfigFile, keys);
    settings_.summerMode = mode;
    settings_.summerTimeMode = SummerModeLabel(mode);
    // After the rewrite only one key is true, so the count used for the start-up warning is set to
    // 1.
    settings_.summerModeKeysTrue = 1;
    for (int i = 0; i < 3; ++i) summerActions_[i]->setChecked(i == mode);
    UpdateCaption();
    if (panel_) panel_->SetSummerTimeMode(settings_.summerTimeMode);
}

void TFMainForm::OuvrirClick() {
    const QString filter = QStringLiteral(
        "Fichiers RichEdit (*.rtf *.RTF);;Fichiers Texte (*.txt *.TXT);;Documents Word (*.doc *.DOC);;"
        "Tous les fichiers (*);;Fichiers graphiques (*.GIF *.gif);;Fichiers Graph. TIF (*.TIF *.tif)");
    // The dialog opens in the program folder. An empty result means the user cancelled, and
    // nothing is opened.
    const QString file = AskOpenFileName(this, QStringLiteral("Ouvrir"), Q(folder_.string()), filter);
    if (!file.isEmpty()) StartDocument(this, file);
}

void TFMainForm::OpenInstalledDocument(const QString& name) {
    // The name is matched in the program folder without regard to case, so for example BDL.PDF is
    // found for bdl.pdf.
    const auto found = FindFileNoCase(folder_, name.toStdString());
    if (!found) {
        ShowMessage(this, MessageKind::Information, QStringLiteral("Document non installé : ") + name);
        return;
    }
    StartDocument(this, Q(found->string()));
}

void TFMainForm::PlanetsClick() {
    // Orbitra sits beside Vardel3 once installed, in its own folder in the build tree.
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral("Orbitra")),
                                     here.filePath(QStringLiteral("../orbitra/Orbitra"))}) {
        const QFileInfo info(candidate);
        // The first candidate that exists and is executable wins. Its canonical path resolves the
        // ".." of the second candidate before the program is started.
        if (info.exists() && info.isExecutable()) {
            StartDocument(this, info.canonicalFilePath(), {});
            return;
        }
    }
    ShowMessage(this, MessageKind::Information,
                QStringLiteral("Le programme Orbitra (mouvement des planètes) n'est pas installé.\r"
                               "Il doit se trouver à côté du programme principal, dans le dossier ") +
                    here.absolutePath());
}

std::string TFMainForm::WebAddress(const char* key) const {
    // Leading and trailing blanks are trimmed, so a value made only of blanks comes back empty.
    return TrimBlanks(ReadConfigValue(folder_ / kConfigFile, key));
}

void TFMainForm::OpenWebAddress(const char* key) {
    const std::string address = WebAddress(key);
    // An empty address shows a message that names the key and config.dta instead of opening a
    // page.
    if (address.empty()) ShowMessage(this, MessageKind::Information, Q(MissingAddressMessage(key, folder_ / kConfigFile)));
    else OpenWebPage(this, Q(address));
}

// The home page as text lines.
QStringList TFMainForm::PageLines() const {
    QStringList lines;
    // The lines are rebuilt from the panel's current texts on each call, so they follow the date
    // and place shown on the home page.
    for (const std::string& l : BuildHomePageText(panel_->PageTexts())) lines << Q(l);
    return lines;
}

void TFMainForm::ShowPage() {
    memo8_->setStyleSheet({});
    memo8_->setFont(TableFont(8));
    // Room for the widest line (90 characters) and the scroll bar.
    memo8_->setFixedWidth(QFontMetrics(memo8_->font()).horizontalAdvance(QString(92, QLatin1Char('M'))) +
                          memo8_->verticalScrollBar()->sizeHint().width() + 2 * memo8_->frameWidth());
    memo8_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo8_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo8_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops fall every eight spaces of the table font, so columns lined up with tabs stay
    // aligned.
    memo8_->setTabStopDistance(QFontMetricsF(memo8_->font()).horizontalAdvance(QString(8, QLatin1Char(' '))));
    // The text is rebuilt on every call, and the cursor is moved to the start so the view opens at
    // the top.
    memo8_->setPlainText(PageLines().join(QLatin1Char('\n')));
    memo8_->moveCursor(QTextCursor::Start);
    // The Save and Print buttons are shown again because AcknowledgementsClick hides them.
    pageSave_->show();
    pagePrint_->show();
    pages_->setCurrentIndex(1);
}

void TFMainForm::AcknowledgementsClick() {
    // Every property ShowPage sets on the editor is also set here, so switching between the two
    // pages never leaves the look of the other.
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    memo8_->setFont(font);
    memo8_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: aqua; background: teal; }"));
    memo8_->setFixedWidth(520);
    memo8_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo8_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo8_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo8_->setTabStopDistance(40);
    QStringList lines;
    for (const std::string& l : AcknowledgementLines()) lines << Q(l);
    memo8_->setPlainText(lines.join(QLatin1Char('\n')));
    // With Save hidden, PrintPage prints the home page text instead of the acknowledgements.
    pageSave_->hide();
    pagePrint_->hide();
    pages_->setCurrentIndex(1);
}

void TFMainForm::ClosePage() {
    pages_->setCurrentIndex(0);
    // Returning to the home page lets the panel bring its mode back in line with its country.
    panel_->FollowCountryMode();
}

void TFMainForm::SavePage() {
    // Only plain text is written, so only text is offered.
    const QString file = AskSaveFileName(this, QStringLiteral("Enregister"), Q((folder_ / "PAGEACCUEIL").string()),
                                         QStringLiteral("page_.txt"), QStringLiteral("Fichier Texte (*.txt)"));
    if (file.isEmpty()) return;
    QString name = file;
    // A name without a suffix gets .txt: "page" becomes "page.txt", while "page.doc" is kept as it
    // is.
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".txt");
    std::vector<std::string> lines;
    // The editor's text is split at each newline, so each line of the page is written as one line
    // of the file.
    for (const QString& l : memo8_->toPlainText().split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
    if (!WriteTextLines(name.toStdString(), lines))
        ShowMessage(this, MessageKind::Error, QStringLiteral("Impossible d'écrire le fichier ") + name);
}

void TFMainForm::PrintPage() {
    const QString mark = panel_->findChild<QLabel*>(QStringLiteral("Label29"))->text();
    const QString title = panel_->findChild<QLabel*>(QStringLiteral("Label27"))->text();
    const QString version = panel_->findChild<QLabel*>(QStringLiteral("Label2"))->text();
    // The header is the mark after eleven tabs, the title after five spaces and the version after
    // ten spaces, then one empty line before the page text.
    QStringList lines{QString(11, QLatin1Char('\t')) + mark, QString(5, QLatin1Char(' ')) + title,
                      QString(10, QLatin1Char(' ')) + version, QString()};
    // The editor's text is printed only while the page area is shown with Save visible, meaning
    // the text page. In every other case, including the acknowledgements, the lines are rebuilt
    // from the panel.
    lines += PageShown() && pageSave_->isVisibleTo(this) ? memo8_->toPlainText().split(QLatin1Char('\n')) : PageLines();
    // std::max keeps the print size at least 1, whatever the panel reports.
    PrintTextLines(this, lines, std::max(1, panel_->PrintSize()), true);  // the size already counts its 8
}

bool TFMainForm::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release on the title label opens the site, and the event is consumed. All other
    // events go on to QMainWindow.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QStringLiteral("Label27")) {
        OpenWebAddress(kSiteKey);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMainForm::closeEvent(QCloseEvent* event) {
    // The diaspora choice is written before the tool windows are closed. The close is accepted
    // even when a tool window refuses to close.
    WriteDiasporaIni(folder_, diaspora_);
    CloseToolWindows();
    event->accept();
}

}  // namespace almavor
