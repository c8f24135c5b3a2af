/*
 * Puts the program's modal dialogs behind functions that tests can answer in advance: message
 * boxes, file choosers, printing, and opening documents or web pages. File-scope state holds those
 * answers: a fixed or computed message answer, one-shot save and open paths, a document opener,
 * and a PDF path that replaces the printer. It also records the last message, the last save
 * request and the last print point size for checking. Printing goes through ChoosePrinter, which
 * may ask through ShowMessage and AskSaveFileName, so their canned answers steer it too. The last
 * helpers give Hebrew text and moon pictures by day.
 */
#include "dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <optional>

#include "hebrew_letters.h"
#include "text_file.h"

namespace almavor {
namespace {

// The fixed answer set by AnswerMessagesWith; g_answerFunction is checked first, so a function
// wins when both are set.
std::optional<MessageAnswer> g_answer;
std::function<MessageAnswer(const QString&)> g_answerFunction;
DocumentOpener g_opener;

// The text uses "\r" as its line break, which ShowMessage turns into a newline through Lines.
void ShowOpenError(QWidget* parent, int code, const QString& name) {
    ShowMessage(parent, MessageKind::Error,
                QStringLiteral("Erreur ") + QString::number(code) + QStringLiteral(" en ouvrant ") + name +
                    QStringLiteral("\rVoir les libellés dans le fichier openerro.dta"));
}
QString g_lastMessage;
// An empty string means no canned answer; a set path answers exactly one dialog and is then
// cleared.
QString g_saveAnswer;
QString g_openAnswer;
SaveDialogRequest g_lastSave;
// When not empty, every print goes to this PDF file with no dialog.
QString g_pdfPath;
int g_lastPointSize = 0;

// "\r\n" is replaced first so it becomes one newline, not two; "a\r\nb\rc" gives "a\nb\nc".
QString Lines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Where printing goes: the default printer, or a PDF file chosen by the user
// when no printer is installed. False when cancelled.
bool ChoosePrinter(QWidget* parent, QPrinter& printer, QString* pdfWritten) {
    // A set PDF path wins. With none and no printer installed, the user is asked for a PDF file
    // name, and refusing either question cancels. Otherwise the print dialog decides.
    QString pdf = g_pdfPath;
    if (pdf.isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        const MessageAnswer a = ShowMessage(parent, MessageKind::Confirmation,
                                            QStringLiteral("Aucune imprimante n'est installée.\rEnregistrer le document en PDF ?"),
                                            MessageButtons::YesNo);
        if (a != MessageAnswer::Yes) return false;
        pdf = AskSaveFileName(parent, QStringLiteral("Enregistrer en PDF"), QDir::homePath(),
                              QStringLiteral("document.pdf"), QStringLiteral("PDF (*.pdf)"));
        if (pdf.isEmpty()) return false;
    }
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (pdfWritten) *pdfWritten = pdf;
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

MessageAnswer ShowMessage(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons) {
    // Recorded before either canned answer is used, so tests can read the text even when no box
    // appears.
    g_lastMessage = Lines(text);
    if (g_answerFunction) return g_answerFunction(g_lastMessage);
    if (g_answer) return *g_answer;
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Almavor"));
    box.setTextFormat(Qt::PlainText);  // texts from files and users are never rich text
    box.setText(g_lastMessage);
    switch (kind) {
        case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
        case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    struct Button {
        QMessageBox::StandardButton standard;
        const char* french;
        MessageAnswer answer;
    };
    std::vector<Button> set;
    switch (buttons) {
        case MessageButtons::Ok: set = {{QMessageBox::Ok, "OK", MessageAnswer::Ok}}; break;
        case MessageButtons::YesNo:
            set = {{QMessageBox::Yes, "Oui", MessageAnswer::Yes}, {QMessageBox::No, "Non", MessageAnswer::No}};
            break;
        case MessageButtons::YesCancel:
            set = {{QMessageBox::Yes, "Oui", MessageAnswer::Yes}, {QMessageBox::Cancel, "Annuler", MessageAnswer::Cancel}};
            break;
        case MessageButtons::YesNoCancel:
            set = {{QMessageBox::Yes, "Oui", MessageAnswer::Yes},
                   {QMessageBox::No, "Non", MessageAnswer::No},
                   {QMessageBox::Cancel, "Annuler", MessageAnswer::Cancel}};
            break;
        case MessageButtons::OkCancelIgnore:
            set = {{QMessageBox::Ok, "OK", MessageAnswer::Ok},
                   {QMessageBox::Cancel, "Annuler", MessageAnswer::Cancel},
                   {QMessageBox::Ignore, "Ignorer", MessageAnswer::Ignore}};
            break;
    }
    // Standard buttons are added so clickedButton maps back to a StandardButton; only their labels
    // are replaced with the French ones.
    for (const Button& b : set) box.addButton(b.standard)->setText(QString::fromUtf8(b.french));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Button& b : set)
        if (b.standard == clicked) return b.answer;
    // When no listed button matches the click, a set of several buttons answers Cancel and the
    // single OK set answers Ok.
    return set.size() > 1 ? MessageAnswer::Cancel : MessageAnswer::Ok;
}

void AnswerMessagesWith(const MessageAnswer* answer) {
    // A null pointer clears the fixed answer; otherwise the pointed value is copied, so the
    // caller's object need not outlive the call.
    if (answer) g_answer = *answer;
    else g_answer.reset();
}

void AnswerMessagesBy(std::function<MessageAnswer(const QString& text)> answer) {
    g_answerFunction = std::move(answer);
}

void OpenDocumentsWith(DocumentOpener opener) { g_opener = std::move(opener); }

QString LastMessageText() { return g_lastMessage; }

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& proposedName,
                        const QString& filter) {
    // The request is recorded even when a canned path answers it. The folder is created first so
    // the dialog can open inside it.
    g_lastSave = {folder, proposedName, filter};
    if (!g_saveAnswer.isEmpty()) {
        const QString answer = g_saveAnswer;
        g_saveAnswer.clear();
        return answer;
    }
    QDir().mkpath(folder);
    return QFileDialog::getSaveFileName(parent, caption, QDir(folder).filePath(proposedName), filter);
}

void AnswerSaveDialogWith(const QString& path) { g_saveAnswer = path; }

SaveDialogRequest LastSaveDialogRequest() { return g_lastSave; }

int LastPrintPointSize() { return g_lastPointSize; }

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
    if (!g_openAnswer.isEmpty()) {
        const QString answer = g_openAnswer;
        g_openAnswer.clear();
        return answer;
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

void AnswerOpenDialogWith(const QString& path) { g_openAnswer = path; }

QFont TableFont(int pointSize) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // A point size of zero or less falls back to 9; the monospace hint and fixed pitch pick a
    // fixed-width substitute when the named family is absent.
    font.setPointSize(pointSize > 0 ? pointSize : 9);
    return font;
}

QSpinBox* NamedSpinBox(QWidget* parent, const char* name, int low, int high) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(low, high);
    // With keyboard tracking off, valueChanged fires only when an edit is committed, not on every
    // keystroke.
    s->setKeyboardTracking(false);
    return s;
}

void PrintToPdfFile(const QString& path) { g_pdfPath = path; }

bool PrintTextLines(QWidget* parent, const QStringList& lines, int pointSize, bool portrait, QString* pdfWritten) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    if (!ChoosePrinter(parent, printer, pdfWritten)) return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(parent, MessageKind::Error, QStringLiteral("Impression impossible."));
        return false;
    }
    const QFont font = TableFont(pointSize);
    g_lastPointSize = pointSize;
    // Rebuilding the font for the printer makes its metrics match the printer's resolution, not
    // the screen's.
    painter.setFont(QFont(font, &printer));
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int lineHeight = metrics.lineSpacing();
    int y = lineHeight;
    for (const QString& line : lines) {
        if (line == QLatin1String("\f")) {  // a page of its own for what follows
            printer.newPage();
            y = lineHeight;
            continue;
        }
        if (y > page.height() - lineHeight) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    painter.end();
    return true;
}

// Grabs the widget as it is displayed, scales the image to fit the page with its aspect ratio
// kept, and draws it at the top-left of the page.
bool PrintWidget(QWidget* parent, QWidget* widget, QString* pdfWritten) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!ChoosePrinter(parent, printer, pdfWritten)) return false;
    const QPixmap picture = widget->grab();
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(QPoint(0, 0), size), picture);
    painter.end();
    return true;
}

// An opener that has been set handles everything. Otherwise an existing non-executable file with
// no arguments opens in the desktop's associated application, and anything else starts as a
// detached process in the file's folder. A failed start is classed as not found when the name
// neither exists nor is on the search path, not allowed when it exists but is not executable, and
// as no program otherwise.
bool StartDocument(QWidget* parent, const QString& fileOrProgram, const QStringList& arguments) {
    const QFileInfo info(fileOrProgram);
    int code = 0;
    if (g_opener) {
        code = g_opener(fileOrProgram, arguments);
    } else if (arguments.isEmpty() && info.exists() && !info.isExecutable()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))) code = kOpenErrorNoProgram;
    } else if (!QProcess::startDetached(fileOrProgram, arguments, info.exists() ? info.absolutePath() : QString())) {
        code = !info.exists() && QStandardPaths::findExecutable(fileOrProgram).isEmpty() ? kOpenErrorNotFound
               : info.exists() && !info.isExecutable()                                 ? kOpenErrorNotAllowed
                                                                                         : kOpenErrorNoProgram;
    }
    if (code != 0) ShowOpenError(parent, code, fileOrProgram);
    return code == 0;
}

bool OpenWebPage(QWidget* parent, const QString& address) {
    int code = 0;
    // The opener gets the address with no arguments; failures are reported the same way as in
    // StartDocument.
    if (g_opener) code = g_opener(address, {});
    else if (!QDesktopServices::openUrl(QUrl(address))) code = kOpenErrorNoProgram;
    if (code != 0) ShowOpenError(parent, code, address);
    return code == 0;
}

QString HebrewText(const std::string& latinKeyed) { return QString::fromStdString(LatinKeyedToHebrew(latinKeyed)); }

QString MoonPictureName(int d) {
    // Days 1, 29 and 30 share one name and days 8, 15 and 22 have their own; any other day from 2
    // to 28 gives "lu" plus the number, so 5 gives "lu5.bmp"; a day outside 1..30 gives an empty
    // name.
    if (d == 1 || d == 29 || d == 30) return QStringLiteral("nl.bmp");
    if (d == 8) return QStringLiteral("pq.bmp");
    if (d == 15) return QStringLiteral("pl.bmp");
    if (d == 22) return QStringLiteral("dq.bmp");
    if (d >= 2 && d <= 28) return QStringLiteral("lu%1.bmp").arg(d);
    return {};
}

// Looks for the BMP name first, then the PNG with the same base name, so "lu5.bmp" falls back to
// "lu5.png"; a day without a name or with neither file gives a null pixmap.
QPixmap MoonPicture(const std::filesystem::path& programFolder, int hebrewDay) {
    const QString name = MoonPictureName(hebrewDay);
    if (name.isEmpty()) return {};
    const auto found = FindFileNoCase(programFolder, name.toStdString());
    if (!found) {
        // The pictures are also shipped as PNG.
        const QString png = QFileInfo(name).completeBaseName() + QStringLiteral(".png");
        const auto other = FindFileNoCase(programFolder, png.toStdString());
        return other ? QPixmap(QString::fromStdString(other->string())) : QPixmap();
    }
    return QPixmap(QString::fromStdString(found->string()));
}

}  // namespace almavor
