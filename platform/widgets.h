// The small pieces every window builds its controls from: text from the
// engines as QString, a button carrying its control name, a label that shows
// plain text, and the row of buttons that moves through the records of a
// register. They need Qt Widgets only, so Orbitra uses them too.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class QBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace almavor {

// Text of the engines (UTF-8) as a QString.
QString Q(const std::string& text);
QString Q(std::string_view text);
QString Q(const char* text);
QString Q(const std::filesystem::path& path);

// A push button with its control name as object name, and a tool tip when
// one is given.
QPushButton* NamedButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {});

// Whether a label breaks its text over several lines.
enum class LabelWrap { Single, Wrapped };

// A label showing its text as plain text (names and notes come from files and
// users, never markup), with its control name as object name (none when name
// is null).
QLabel* PlainLabel(QWidget* parent, const char* name, const QString& text = {},
                   LabelWrap wrap = LabelWrap::Single);

// One button of a record navigator row: its control name is also its
// accessible name; a click calls onClick while receiver lives.
QPushButton* AddNavigatorButton(QBoxLayout* row, QObject* receiver, const char* name, const QString& caption,
                                std::function<void()> onClick);

// The four moves of a record navigator.
struct RecordMoves {
    std::function<void()> first, previous, next, last;
};
// Adds the buttons "NavPremier" (|<), "NavPrecedent" (<), "NavSuivant" (>)
// and "NavDernier" (>|) to a row.
void AddRecordNavigator(QBoxLayout* row, QObject* receiver, RecordMoves moves);

}  // namespace almavor
