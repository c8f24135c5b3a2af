// Message boxes, the save dialog, printing and opening documents: the
// desktop services every window uses.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>

class QSpinBox;
class QWidget;
class QPixmap;

namespace almavor {

// The four kinds of message box and their button sets.
enum class MessageKind { Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, YesNo, YesCancel, YesNoCancel, OkCancelIgnore };
enum class MessageAnswer { Ok, Yes, No, Cancel, Ignore };

// A modal box with French buttons; "\r" in the text is a line break.
MessageAnswer ShowMessage(QWidget* parent, MessageKind kind, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok);

// While set, message boxes are not shown and return this answer instead
// (used by tests and batch runs); unset with nullptr.
void AnswerMessagesWith(const MessageAnswer* answer);
// While set, every message box asks this function for its answer instead
// (tests that answer two boxes differently); unset with an empty function.
void AnswerMessagesBy(std::function<MessageAnswer(const QString& text)> answer);
// The text of the last message box asked for.
QString LastMessageText();

// The save dialog, starting in a folder with a proposed file name. Empty when
// the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& proposedName, const QString& filter = QStringLiteral("Texte (*.txt)"));
// For tests: the next save dialog answers with this path (empty: no override).
void AnswerSaveDialogWith(const QString& path);
// For tests: what the last save dialog was asked to offer.
struct SaveDialogRequest {
    QString folder, proposedName, filter;
};
SaveDialogRequest LastSaveDialogRequest();

// The open dialog, starting in a folder. Empty when the user cancels.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// For tests: the next open dialog answers with this path (empty: no override).
void AnswerOpenDialogWith(const QString& path);

// The monospaced font of the tables ("Courier New", Liberation Mono on Linux).
QFont TableFont(int pointSize);

// A spin edit of a form: its control name, its range, and a value taken when
// the user has finished typing (not at every key).
QSpinBox* NamedSpinBox(QWidget* parent, const char* name, int low, int high);

// Prints text lines on the default printer in the table font; with no printer
// installed, offers a PDF file instead. A line "\f" starts a new page. Returns the PDF written, if any.
// False when nothing was printed (cancelled).
bool PrintTextLines(QWidget* parent, const QStringList& lines, int pointSize, bool portrait = true,
                    QString* pdfWritten = nullptr);
// Prints a picture of a window as shown, fitted to the page.
bool PrintWidget(QWidget* parent, QWidget* widget, QString* pdfWritten = nullptr);
// For tests: print into this PDF file instead of asking.
void PrintToPdfFile(const QString& path);
// For tests: the point size of the last text lines printed.
int LastPrintPointSize();

// Opens a document with the desktop's program for it, or starts a program
// with an argument list (never through a shell). Failures show
// "Erreur <code> en ouvrant <name>".
bool StartDocument(QWidget* parent, const QString& fileOrProgram, const QStringList& arguments = {});
// Opens an address in the browser (a mailto: address in the mail program).
bool OpenWebPage(QWidget* parent, const QString& address);
// The codes of the failure message: the file or program is not found (2),
// it may not be run (5), no program opens that kind of document (31).
inline constexpr int kOpenErrorNotFound = 2, kOpenErrorNotAllowed = 5, kOpenErrorNoProgram = 31;
// For tests: documents, programs and web addresses are handed to this
// function instead of the desktop; it returns 0 for success or an error code.
// Unset with an empty function.
using DocumentOpener = std::function<int(const QString& fileOrAddress, const QStringList& arguments)>;
void OpenDocumentsWith(DocumentOpener opener);

// A Latin-keyed Hebrew text as Unicode Hebrew (logical order).
QString HebrewText(const std::string& latinKeyed);

// The moon picture of a Hebrew day of the month from the program folder (a
// null pixmap when the file is missing).
QPixmap MoonPicture(const std::filesystem::path& programFolder, int hebrewDay);
QString MoonPictureName(int hebrewDay);

}  // namespace almavor
