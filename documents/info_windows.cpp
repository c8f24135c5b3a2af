/*
 * Builds three small windows: the contact window TFAvis, the about box TAboutBox and the versions
 * box TAboutBox1. The contact address and the download page are read once, in the constructors,
 * through ConfigText, and kept in address_ and page_. When one is empty, the control's text
 * changes, a tooltip names the config key, and a click calls TellMissingAddress instead of opening
 * a link. Pictures and the model letter are looked up in the program folder with FindFileNoCase,
 * so the case of the file name on disk does not matter.
 */
#include "info_windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "config_file.h"
#include "dialogs.h"
#include "document_texts.h"
#include "text_file.h"
#include "widgets.h"

namespace almavor {

namespace {

// Reads one key of the config file in the program folder and trims it, so a value made only of
// blanks counts as empty in the windows' isEmpty tests.
QString ConfigText(const DocumentContext& c, const char* key) {
    return Q(ReadConfigValue(c.programFolder / kConfigFile, key)).trimmed();
}

// A picture of the program folder; empty when missing.
QLabel* Picture(QWidget* parent, const char* name, const DocumentContext& c, const char* file) {
    // The label keeps its fixed 96 by 96 size whether or not a picture loads, so a missing or
    // unreadable file leaves a blank square and the row keeps its spacing.
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedSize(96, 96);
    l->setAlignment(Qt::AlignCenter);
    if (const auto found = FindFileNoCase(c.programFolder, file)) {
        const QPixmap picture(QString::fromStdString(found->string()));
        // Scaled to fit while keeping proportions: a 192 by 96 image becomes 96 by 48, centred by
        // the alignment above.
        if (!picture.isNull()) l->setPixmap(picture.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return l;
}

// Shows where to set an address that config.dta does not give.
void TellMissingAddress(QWidget* parent, const DocumentContext& context, const char* key) {
    // MissingAddressMessage gets both the key and the full path of the config file, so the user
    // learns which file and which line to complete.
    ShowMessage(parent, MessageKind::Information, Q(MissingAddressMessage(key, context.programFolder / kConfigFile)));
}

}  // namespace

TFAvis::TFAvis(const DocumentContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("FAvis"));
    setWindowTitle(QStringLiteral("Contactez nous !"));
    auto* title = PlainLabel(this, "Panel1", QString::fromUtf8(kProductName), LabelWrap::Wrapped);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto* invitation = PlainLabel(
        this, "Label1",
        QStringLiteral("Une question, une remarque, une erreur dans un calcul ou dans un texte ?\n"
                       "Écrivez-nous : dites-nous ce que vous avez fait, ce que le programme a "
                       "affiché et ce que vous attendiez. Le modèle de lettre vous guide."), LabelWrap::Wrapped);
    // Read only here, so a later change to the config file shows once the window is built again.
    address_ = ConfigText(context_, kContactAddressKey);
    // A flat push button styled as a link (underline, blue, pointing hand), so it takes focus and
    // emits clicked; its accessible name describes the action rather than the address.
    auto* address = NamedButton(this, "Label2",
                           address_.isEmpty() ? QStringLiteral("Adresse de contact non renseignée") : address_);
    address->setFlat(true);
    address->setCursor(Qt::PointingHandCursor);
    address->setAccessibleName(QStringLiteral("Écrire aux auteurs"));
    QFont link = address->font();
    link.setUnderline(true);
    address->setFont(link);
    address->setStyleSheet(QStringLiteral("color: blue"));
    if (address_.isEmpty())
        address->setToolTip(QStringLiteral("À renseigner dans config.dta : ") + QString::fromLatin1(kContactAddressKey));
    auto* model = NamedButton(this, "Button1", QStringLiteral("Voir modèle"));
    auto* close = NamedButton(this, "Button2", QStringLiteral("Fermer"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(model);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(invitation);
    layout->addWidget(address);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(480, 280);

    connect(address, &QPushButton::clicked, this, &TFAvis::Label2Click);
    connect(model, &QPushButton::clicked, this, &TFAvis::Button1Click);
    connect(close, &QPushButton::clicked, this, &TFAvis::Button2Click);
}

void TFAvis::Label2Click() {
    // With no address, a message replaces the link; otherwise OpenWebPage receives a mailto: URL
    // built from the trimmed address.
    if (address_.isEmpty()) TellMissingAddress(this, context_, kContactAddressKey);
    else OpenWebPage(this, QStringLiteral("mailto:") + address_);
}

void TFAvis::Button1Click() {
    // The letter is looked up afresh on each click, so a file added while the window is open is
    // found; when it is absent, an error is shown and nothing opens.
    const auto file = FindFileNoCase(context_.programFolder, kModelLetterFile);
    if (!file) {
        ShowMessage(this, MessageKind::Error,
                    QStringLiteral("Erreur 2 en ouvrant MRef.rtf\rVoir les libellés dans le fichier openerro.dta"));
        return;
    }
    StartDocument(this, QString::fromStdString(file->string()));
}

void TFAvis::Button2Click() { close(); }

// The context is used only while building: the three pictures, separated by stretches, come from
// the program folder and the version line from CurrentRelease; OK closes the box.
TAboutBox::TAboutBox(const DocumentContext& context, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos"));
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(Picture(this, "ProgramIcon", context, "astron.bmp"));
    pictures->addStretch();
    pictures->addWidget(Picture(this, "Image1", context, "bougie.bmp"));
    pictures->addStretch();
    pictures->addWidget(Picture(this, "Image2", context, "Euro.bmp"));
    auto* product = PlainLabel(this, "ProductName", QString::fromUtf8(kProductName), LabelWrap::Wrapped);
    QFont big = product->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    product->setFont(big);
    auto* version = PlainLabel(this, "Version", Q(VersionLine(CurrentRelease())), LabelWrap::Wrapped);
    auto* comments = PlainLabel(this, "Comments",
                                QStringLiteral("Almanach du calendrier hébraïque : dates, fêtes, lectures, "
                                               "horaires du jour et anniversaires."), LabelWrap::Wrapped);
    auto* ok = NamedButton(this, "OKButton", QStringLiteral("OK"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addWidget(comments);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(440, 300);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

TAboutBox1::TAboutBox1(const DocumentContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("AboutBox1"));
    setWindowTitle(QStringLiteral("Versions du \"") + QString::fromUtf8(kProductName) + QStringLiteral("\""));
    // The & makes V the mnemonic, and setBuddy below sends that shortcut to the list.
    auto* listLabel = new QLabel(QStringLiteral("&Versions précédentes"), this);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ListBox1"));
    for (const std::string& v : EarlierVersions()) list->addItem(Q(v));
    listLabel->setBuddy(list);
    list->setAccessibleName(QStringLiteral("Versions précédentes"));
    list->setMaximumHeight(120);

    page_ = ConfigText(context, kDownloadPageKey);
    const ReleaseInfo release = CurrentRelease();
    auto* current = PlainLabel(this, "Label1", Q(CurrentVersionSentence(release)), LabelWrap::Wrapped);
    auto* newer = PlainLabel(this, "Label2", QStringLiteral("Il existe peut-être une version plus récente à"), LabelWrap::Wrapped);
    auto* page = PlainLabel(this, "Label3",
                            page_.isEmpty() ? QStringLiteral("(adresse de téléchargement non renseignée)") : page_, LabelWrap::Wrapped);
    // Selectable, so the user can copy the address even when nothing opens it.
    page->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* install = PlainLabel(this, "Label4",
                               QStringLiteral("Si c'est le cas, vous pouvez la télécharger et l'installer."), LabelWrap::Wrapped);
    auto* download = NamedButton(this, "Button1", QStringLiteral("OK - Téléchargement gratuit"));
    if (page_.isEmpty())
        download->setToolTip(QStringLiteral("Adresse de téléchargement à renseigner dans config.dta : ") +
                             QString::fromLatin1(kDownloadPageKey));
    auto* close = NamedButton(this, "Button2", QStringLiteral("Fermer"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(download);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(list);
    for (QLabel* l : {current, newer, page, install}) layout->addWidget(l);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(560, 360);

    connect(download, &QPushButton::clicked, this, &TAboutBox1::Button1Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TAboutBox1::Button1Click() {
    // Same rule as the contact link: an empty page only shows where to set it.
    if (page_.isEmpty()) TellMissingAddress(this, context_, kDownloadPageKey);
    else OpenWebPage(this, page_);
}

}  // namespace almavor
