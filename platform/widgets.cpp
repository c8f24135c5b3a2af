/*
 * Small constructors for the widgets that windows share. The Q overloads turn engine text into
 * QString, and the button and label helpers set the object name from the control name.
 * AddRecordNavigator calls AddNavigatorButton once for each move, in first, previous, next, last
 * order, so the buttons appear left to right in that order.
 */
#include "widgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace almavor {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString Q(const char* text) { return QString::fromUtf8(text); }
// The path's narrow string is read as UTF-8, just as fromStdString reads a std::string.
QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QPushButton* NamedButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

QLabel* PlainLabel(QWidget* parent, const char* name, const QString& text, LabelWrap wrap) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(QString::fromLatin1(name));
    // Plain format shows a name containing "<" literally instead of parsing it as rich text.
    label->setTextFormat(Qt::PlainText);
    if (wrap == LabelWrap::Wrapped) label->setWordWrap(true);
    return label;
}

QPushButton* AddNavigatorButton(QBoxLayout* row, QObject* receiver, const char* name, const QString& caption,
                                std::function<void()> onClick) {
    // The button is created without a parent; addWidget gives it the row's widget as parent.
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString::fromLatin1(name));
    // The receiver is the connection's context object, so onClick is no longer called once the
    // receiver is destroyed.
    QObject::connect(button, &QPushButton::clicked, receiver, std::move(onClick));
    row->addWidget(button);
    return button;
}

void AddRecordNavigator(QBoxLayout* row, QObject* receiver, RecordMoves moves) {
    AddNavigatorButton(row, receiver, "NavPremier", QStringLiteral("|<"), std::move(moves.first));
    AddNavigatorButton(row, receiver, "NavPrecedent", QStringLiteral("<"), std::move(moves.previous));
    AddNavigatorButton(row, receiver, "NavSuivant", QStringLiteral(">"), std::move(moves.next));
    AddNavigatorButton(row, receiver, "NavDernier", QStringLiteral(">|"), std::move(moves.last));
}

}  // namespace almavor
