// The menu bar of the main window: eleven menus, in the order and with the
// captions the users know. An item whose window is not part of the program
// yet is shown disabled with a tooltip saying so, never as a dead click;
// hidden items exist but are never shown.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "config_file.h"
#include "main_window.h"

namespace almavor {

// Every menu item is built here, so each one gets an object name from the name argument, which
// other code can use to find the action with findChild; the caption is the visible text, and an
// '&' in it marks the keyboard accelerator.
QAction* TFMainForm::AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The item is created in the usual way, then disabled and given the kComingLater tooltip. The
// tooltip can only be seen in menus whose tooltips are turned on, as the menus made by addMenu in
// BuildMenus are.
QAction* TFMainForm::AddLater(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = AddItem(menu, name, caption);
    a->setEnabled(false);
    a->setToolTip(QString::fromUtf8(kComingLater));
    return a;
}

// The action is still created, named and returned, so callers can keep it, make it checkable or
// connect it, even though it never shows in the menu.
QAction* TFMainForm::AddHidden(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = AddItem(menu, name, caption);
    a->setVisible(false);
    return a;
}

// The topic is turned into a QString once and captured by value, so the lambda does not depend on
// the lifetime of the char pointer. Each click passes that topic to OpenDocumentWindow, which
// closes the tool windows first and opens nothing if the topic gives no window.
QAction* TFMainForm::AddDocumentItem(QMenu* menu, const char* name, const QString& caption, const char* which) {
    QAction* a = AddItem(menu, name, caption);
    const QString topic = QString::fromLatin1(which);
    connect(a, &QAction::triggered, this, [this, topic] { OpenDocumentWindow(topic); });
    return a;
}

// The menus are added to the bar in the order of the addMenu calls below, and that order is the
// order users see. The items read settings_ and diaspora_, so the constructor must fill those
// before it calls this method.
void TFMainForm::BuildMenus() {
    const bool win7 = settings_.win7;
    // config.dta in the program folder is read several times below: for the pictures choice, the
    // language and the site address.
    const auto config = folder_ / kConfigFile;
    QMenuBar* bar = menuBar();
    // QMenu does not show its actions' tooltips by default. Turning them on is what lets the
    // tooltips set on items appear, such as those set by AddLater. The nested submenus built below
    // with QMenu::addMenu do not pass through this lambda.
    const auto addMenu = [bar](const char* name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        m->setToolTipsVisible(true);
        return m;
    };

    // Fichier.
    QMenu* file = addMenu("Fichier1", QStringLiteral("&Fichier"));
    connect(AddItem(file, "Ouvrir1", QStringLiteral("&Ouvrir")), &QAction::triggered, this, &TFMainForm::OuvrirClick);
    AddHidden(file, "NouveauDossier1", QStringLiteral("Nouveau Dossier"));
    connect(AddItem(file, "Imprimerlapagedaccueil1", QStringLiteral("Imprimer la page d'accueil")), &QAction::triggered,
            this, &TFMainForm::PrintPage);
    AddHidden(file, "Fontes1", QStringLiteral("Fontes..."));
    // A submenu made with QMenu::addMenu is hidden through its menuAction. Its four items stay
    // built but can never be reached.
    QMenu* files = file->addMenu(QStringLiteral("Gestion fichiers"));
    files->setObjectName(QStringLiteral("Gestionfichiers1"));
    files->menuAction()->setVisible(false);
    AddItem(files, "Utiliserassociations1", QStringLiteral("Utiliser associations"));
    AddItem(files, "Word1", QStringLiteral("Word"));
    AddItem(files, "Blocnotes1", QStringLiteral("Bloc notes"));
    AddItem(files, "Write1", QStringLiteral("Write"));
    // These two hidden items are not put in a QActionGroup. PicturesClick checks one and unchecks
    // the other itself, and SaveOptions reads both check states back into config.dta.
    picturesAction_ = AddHidden(file, "Affichagedesimages1", QStringLiteral("Affichage des images"));
    noPicturesAction_ = AddHidden(file, "Pasdaffichagedesimages1", QStringLiteral("Pas d'affichage des images"));
    picturesAction_->setCheckable(true);
    noPicturesAction_->setCheckable(true);
    // The starting choice comes from the Affichage key. When that key is not true, "Pas
    // d'affichage des images" starts checked.
    const bool pictures = ConfigValueIsTrue(config, "Affichage");
    picturesAction_->setChecked(pictures);
    noPicturesAction_->setChecked(!pictures);
    connect(picturesAction_, &QAction::triggered, this, [this] { PicturesClick(true); });
    connect(noPicturesAction_, &QAction::triggered, this, [this] { PicturesClick(false); });
    file->addSeparator();
    diasporaAction_ = AddItem(file, "Diaspora1", QStringLiteral("Diaspora"));
    israelAction_ = AddItem(file, "Israel1", QStringLiteral("Israel"));
    // Diaspora and Israel are checkable but not grouped. ApplyDiaspora keeps exactly one of them
    // checked, and it also restores the check mark when the user clicks the item that was already
    // checked, which Qt would otherwise toggle off.
    for (QAction* a : {diasporaAction_, israelAction_}) a->setCheckable(true);
    diasporaAction_->setChecked(diaspora_);
    israelAction_->setChecked(!diaspora_);
    connect(diasporaAction_, &QAction::triggered, this, [this] { DiasporaClick(true); });
    connect(israelAction_, &QAction::triggered, this, [this] { DiasporaClick(false); });
    file->addSeparator();
    // The three captions match summer modes 0, 1 and 2, and SummerModeClick receives that index.
    const char* const modeItems[3] = {"Avec changement d'heure été/hiver", "Heure hiver toute l'année",
                                      "Heure d'été toute l'année"};
    for (int i = 0; i < 3; ++i) {
        // The object names are built as SummerMode1, SummerMode2 and SummerMode3, one more than
        // the mode index.
        const QByteArray name = "SummerMode" + QByteArray::number(i + 1);
        summerActions_[i] = AddItem(file, name.constData(), QString::fromUtf8(modeItems[i]));
        summerActions_[i]->setCheckable(true);
        // Only the item whose index equals settings_.summerMode starts checked. When that value is
        // outside 0..2, none of the three is checked.
        summerActions_[i]->setChecked(i == settings_.summerMode);
        // The check state shown here is reset by SummerModeClick until the user confirms the
        // change twice, so a click alone does not move the mark.
        connect(summerActions_[i], &QAction::triggered, this, [this, i] { SummerModeClick(i); });
    }
    file->addSeparator();
    const char* const languages[3][2] = {{"Francais1", "Langage : Français"},
                                         {"English1", "Langage : English"},
                                         {"Hebrew1", "Langage : Hebrew"}};
    // These are the config.dta keys for the three languages, in the same order as the actions.
    // SaveOptions writes the check state of each action back under the same order.
    const char* const languageKeys[3] = {"francais", "anglais", "hebreu"};
    // The group is exclusive, so checking one language action unchecks the other two, even though
    // all three stay hidden.
    auto* languageGroup = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        languageActions_[i] = AddHidden(file, languages[i][0], QString::fromUtf8(languages[i][1]));
        languageActions_[i]->setCheckable(true);
        languageGroup->addAction(languageActions_[i]);
    }
    int language = 0;
    // Scanning from the last key down to the first lets the lowest index whose key is true win.
    // For example, with both anglais and hebreu true, language ends at 1 (English). With none
    // true, it stays 0 (Français).
    for (int i = 2; i >= 0; --i)
        if (ConfigValueIsTrue(config, languageKeys[i])) language = i;
    languageActions_[language]->setChecked(true);
    const std::string site = WebAddress(kSiteKey);
    // The address is read from config.dta once, when the menus are built, and becomes part of the
    // caption. A blank value leaves the caption ending in a space.
    QAction* connectSite = AddItem(file, "Seconnecter1", QStringLiteral("Se connecter à notre site ") + QString::fromStdString(site));
    // The click reads the address again through OpenWebAddress, which shows a message instead of
    // opening a page when the value is empty.
    connect(connectSite, &QAction::triggered, this, [this] { OpenWebAddress(kSiteKey); });
    file->addSeparator();
    // Closing the window runs closeEvent, which writes the diaspora choice and closes the tool
    // windows before the window accepts the close.
    connect(AddItem(file, "Quitter1", QStringLiteral("&Quitter")), &QAction::triggered, this, &QWidget::close);

    // Dates.
    QMenu* dates = addMenu("Dates1", QStringLiteral("&Dates"));
    connect(AddItem(dates, "Conversion1", QStringLiteral("Conversion  civile <===> hébraïque")), &QAction::triggered,
            this, &TFMainForm::OpenConversion);

    // Horaires.
    QMenu* times = addMenu("Horaires1", QStringLiteral("&Horaires"));
    connect(AddItem(times, "Zemanim1", QStringLiteral("Horaires en tous lieux du globe ... Zemanim")),
            &QAction::triggered, this, &TFMainForm::OpenZmanim);
    connect(AddItem(times, "Lieux1", QStringLiteral("Lieux géographiques (Ajouter ou supprimer)")),
            &QAction::triggered, this, &TFMainForm::OpenPlaces);

    // Calendriers.
    QMenu* calendars = addMenu("Calendriers1", QStringLiteral("&Calendriers"));
    connect(AddItem(calendars, "CivilHebreu1", QStringLiteral("Civil ---> Hébreu ")), &QAction::triggered, this,
            [this] { OpenYearCalendar(CalendarDirection::CivilToHebrew); });
    connect(AddItem(calendars, "HebreuCivil1", QStringLiteral("Hébreu --> Civil")), &QAction::triggered, this,
            [this] { OpenYearCalendar(CalendarDirection::HebrewToCivil); });

    // Fêtes juives.
    QMenu* feasts = addMenu("Fetesjuives1", QStringLiteral("Fêtes &juives"));
    const char* const feastItems[3] = {"Fêtes seules", "Jeûnes seuls", "Fêtes et Jeûnes"};
    // The loop makes items Fetes1 to Fetes3, and each item passes its own mode, 1 to 3, to
    // OpenFeasts. The caption index is mode - 1: mode 3 is "Fêtes et Jeûnes".
    for (int mode = 1; mode <= 3; ++mode) {
        const QByteArray name = "Fetes" + QByteArray::number(mode);
        connect(AddItem(feasts, name.constData(), QString::fromUtf8(feastItems[mode - 1])), &QAction::triggered, this,
                [this, mode] { OpenFeasts(mode); });
    }

    // The almanac tables, each item under the caption of its kind.
    const auto almanacItem = [this](QMenu* menu, const char* name, AlmanacTableKind kind) {
        // The caption comes from the table description of the kind, so the menu text and the table
        // share one source.
        const std::string_view caption = KindInfo(kind).menuEntry;
        // A string_view need not end in a null character, so its data pointer and its size are
        // passed to fromUtf8 together.
        connect(AddItem(menu, name, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))),
                &QAction::triggered, this, [this, kind] { OpenAlmanac(kind); });
    };

    // Divers.
    QMenu* misc = addMenu("Divers1", QStringLiteral("Di&vers"));
    connect(AddItem(misc, "Siman1", QStringLiteral("Siman de l'année    ( Type de l'année )")), &QAction::triggered, this, [this] { OpenYearWindow(YearWindow::Type); });
    misc->addSeparator();
    almanacItem(misc, "Moladot1", AlmanacTableKind::Moladot);
    almanacItem(misc, "Tekoufot1", AlmanacTableKind::Tekoufot);
    almanacItem(misc, "RacheHodachim1", AlmanacTableKind::RochHodech);
    almanacItem(misc, "BirkatHalevana1", AlmanacTableKind::BirkatHalevana);
    almanacItem(misc, "BirkatHahama1", AlmanacTableKind::BirkatHahama);
    almanacItem(misc, "GuechamimTal1", AlmanacTableKind::GuechamimTal);
    AddHidden(misc, "Parachiot1", QStringLiteral("Parachiot"));
    AddHidden(misc, "Haphtarot1", QStringLiteral("Haphtarot"));
    misc->addSeparator();
    connect(AddItem(misc, "ChemitaYovel1", QStringLiteral("Chemita / Yovel     ( Année sabbatique et jubilé )")), &QAction::triggered, this, [this] { OpenYearWindow(YearWindow::Yovel); });
    connect(AddItem(misc, "Omer1", QStringLiteral("Compte du Omer    ( Supputation du 'Omer )")), &QAction::triggered, this, [this] { OpenYearWindow(YearWindow::Omer); });
    // This nested submenu turns on its own tooltips, because it is not made through the addMenu
    // lambda.
    QMenu* others = misc->addMenu(QStringLiteral("Autres événements"));
    others->setObjectName(QStringLiteral("Autresevenements1"));
    others->setToolTipsVisible(true);
    almanacItem(others, "Mariages1", AlmanacTableKind::ForbiddenMarriages);
    almanacItem(others, "Cimetiere1", AlmanacTableKind::CemeteryVisits);
    almanacItem(others, "CimetiereInterdit1", AlmanacTableKind::ForbiddenVisits);
    misc->addSeparator();
    connect(AddItem(misc, "Lune1", QStringLiteral("Phases de la lune   ( Animation )")), &QAction::triggered, this, [this] { OpenYearWindow(YearWindow::Moon); });

    // Anniversaires / Bar-Mitsva: opening the menu itself closes the tool windows.
    QMenu* family = addMenu("Anniversaires1", QStringLiteral("&Anniversaires / Bar-Mitsva "));
    // The tool windows are closed each time the menu is about to open, even if the user then picks
    // nothing from it.
    connect(family, &QMenu::aboutToShow, this, &TFMainForm::CloseToolWindows);
    connect(AddItem(family, "CalendrierBarMitsvot1", QStringLiteral("Calendrier des Bar-Mitsvot")), &QAction::triggered,
            this, [this] { OpenYearCalendar(CalendarDirection::CivilToHebrew, BarMitsvaBuild::Calendar); });
    connect(AddItem(family, "TableauBarMitsvot1", QStringLiteral("Tableau des Bar_Mitsvot")), &QAction::triggered, this,
            [this] { OpenYearCalendar(CalendarDirection::CivilToHebrew, BarMitsvaBuild::Table); });
    // The separators are kept in variables only so that the Windows 7 setting below can hide them
    // together with the items they frame.
    QAction* databaseSeparator = family->addSeparator();
    QAction* heading = AddItem(family, "GestionBases1", QStringLiteral("----- Gestion de Bases de Données -----"));
    heading->setEnabled(false);  // a heading, not an item
    // Each of these three items opens the register with its own FamilyRecordKind. The "Bar Mitsva"
    // item passes Naissance.
    connect(AddItem(family, "Anniversaires2", QStringLiteral("&Anniversaires")), &QAction::triggered, this, [this] { OpenRegister(FamilyRecordKind::Anniversaire); });
    connect(AddItem(family, "BarMitsva1", QStringLiteral("&Bar Mitsva")), &QAction::triggered, this, [this] { OpenRegister(FamilyRecordKind::Naissance); });
    connect(AddItem(family, "Deces1", QStringLiteral("&Décès")), &QAction::triggered, this, [this] { OpenRegister(FamilyRecordKind::Deces); });
    QAction* events = AddItem(family, "Evenements1", QStringLiteral("&Evénements divers"));
    connect(events, &QAction::triggered, this, [this] { OpenEvents(); });
    AddDocumentItem(family, "Explications1", QStringLiteral("Explications sur les bases de données"), "aide2");
    QAction* mailing = AddItem(family, "Mailing1", QStringLiteral("&Mailing"));
    connect(mailing, &QAction::triggered, this, [this] { OpenMailing(false); });
    AddHidden(family, "NouveauDossier2", QStringLiteral("Nouveau Dossier"));
    QAction* consultationSeparator = family->addSeparator();
    QAction* maintenance = AddItem(family, "Consultationbase1", QStringLiteral("Consultation de la base"));
    connect(maintenance, &QAction::triggered, this, [this] { OpenMailing(true); });
    QAction* record = AddItem(family, "Consultationfiche1", QStringLiteral("Consultation par fiche"));
    connect(record, &QAction::triggered, this, [this] { OpenConsultation(); });
    // With the win7 setting, the events, mailing and consultation items are hidden, along with the
    // heading and both separators. The birthday, bar-mitsva and death registers and the
    // explanations item stay visible.
    if (win7)
        for (QAction* a : {events, mailing, maintenance, record, heading, databaseSeparator, consultationSeparator})
            a->setVisible(false);

    // Glossaire.
    QMenu* glossary = addMenu("Glossaire1", QStringLiteral("&Glossaire"));
    AddDocumentItem(glossary, "Rubriques1", QStringLiteral("Rubriques - Principes du calendrier"), "glossaire");
    AddDocumentItem(glossary, "Autresregles1", QStringLiteral("Autres règles du calendrier"), "aide");

    // Analyse.
    QMenu* analysis = addMenu("Analyse1", QStringLiteral("Anal&yse"));
    almanacItem(analysis, "Tableautypes1", AlmanacTableKind::TypesTable);
    almanacItem(analysis, "Typesannees1", AlmanacTableKind::YearTypes);
    almanacItem(analysis, "Series1", AlmanacTableKind::Series61);
    almanacItem(analysis, "TableauCycles1", AlmanacTableKind::CycleSeriesTable);
    almanacItem(analysis, "ListeCycles1", AlmanacTableKind::CycleSeriesList);
    AddHidden(analysis, "Test1", QStringLiteral("Test"));

    // Systeme solaire / Explications.
    QMenu* solar = addMenu("Systemesolaire1", QStringLiteral("Systeme solaire / Explications"));
    connect(AddItem(solar, "Planetes1", QStringLiteral("Mouvement des planètes")), &QAction::triggered, this,
            &TFMainForm::PlanetsClick);
    solar->addSeparator();
    // The file name is captured as a QString. When clicked, OpenInstalledDocument looks for it in
    // the program folder, ignoring case, and shows "Document non installé" when it is not there.
    const auto installed = [this](QMenu* menu, const char* name, const QString& caption, const char* file) {
        const QString document = QString::fromLatin1(file);
        connect(AddItem(menu, name, caption), &QAction::triggered, this,
                [this, document] { OpenInstalledDocument(document); });
    };
    installed(solar, "Degres1", QStringLiteral("Explication de l'avis des degrés ( Mesure des 72 minutes )"),
              "Mesure_des_72_minutes_dans_le_Choulhan_Aroukh.pdf");
    QAction* video = AddItem(solar, "Coursvideo1", QStringLiteral("Cours vidéo sur les Zemanim"));
    connect(video, &QAction::triggered, this, [this] { OpenWebAddress(kVideoKey); });
    // This item opens the same kSiteKey address as the item at the end of the Fichier menu.
    QAction* siteToo = AddItem(solar, "Connexionsite1", QStringLiteral("Connexion au site \"Almavor\""));
    connect(siteToo, &QAction::triggered, this, [this] { OpenWebAddress(kSiteKey); });
    installed(solar, "References1", QStringLiteral("Quelques références dans 'Hazal sur les Zemanim"),
              "Quelques_references_dans_Hazal_sur_les_Zemanim.pdf");

    // Mise à jour.
    QMenu* update = addMenu("Miseajour1", QStringLiteral("Mise à jour"));
    AddDocumentItem(update, "Telecharger1", QStringLiteral("Télécharger la nouvelle version"), "versions");
    QMenu* approvals = update->addMenu(QStringLiteral("Approbations - Recommandations"));
    approvals->setObjectName(QStringLiteral("Approbations1"));
    // The letters are not shipped: each item opens the file of its name once
    // the user has placed it in the program folder.
    installed(approvals, "Approbation1", QStringLiteral("Beth Din de Paris"), "Beth_Din.pdf");
    installed(approvals, "Approbation2",
              QStringLiteral("Observatoire de Paris ( Institut Mécanique Céleste ) - Vérifications de résultats"),
              "bdl.pdf");
    // Letters 3 to 16 follow one naming pattern. For example, i = 3 gives the object name
    // Approbation3, the file approbation_03.pdf and the caption "Lettre d'approbation n° 3", while
    // i = 12 gives approbation_12.pdf.
    for (int i = 3; i <= 16; ++i) {
        const QByteArray name = "Approbation" + QByteArray::number(i);
        const QByteArray document = "approbation_" + QByteArray::number(i).rightJustified(2, '0') + ".pdf";
        const QString caption = QStringLiteral("Lettre d'approbation n° %1").arg(i);
        installed(approvals, name.constData(), caption, document.constData());
    }
    // The last action in the submenu is the one the loop made for letter 16, so that letter stays
    // built but hidden.
    approvals->actions().last()->setVisible(false);
    update->addSeparator();
    connect(AddItem(update, "Remerciements1", QStringLiteral("Remerciements")), &QAction::triggered, this,
            &TFMainForm::AcknowledgementsClick);
    AddDocumentItem(update, "Ouvrages1", QStringLiteral("Ouvrages de l'auteur"), "ouvrages");
    AddDocumentItem(update, "Lisezmoi1", QStringLiteral("Lisez moi"), "lisezmoi");
    AddDocumentItem(update, "Contact1", QStringLiteral("Contactez-nous"), "avis");
    AddDocumentItem(update, "Apropos1", QStringLiteral("A propos..."), "apropos");
}

}  // namespace almavor
