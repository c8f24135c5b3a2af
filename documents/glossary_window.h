// The glossary window TFGlos2 ("Terminologie utilisée"): a chapter combo, the
// combo of the chapter's paragraphs, the paragraph's name and subtitle and
// its body in a text area.
#pragma once

#include <QWidget>
#include <vector>

#include "document_context.h"
#include "glossary.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace almavor {

class TFGlos2 : public QWidget {
    Q_OBJECT
public:
    explicit TFGlos2(const DocumentContext& context, QWidget* parent = nullptr);

    void ComboBox1Change();  // a chapter chosen
    void ComboBox2Change();  // a paragraph chosen
    void Button1Click();     // "Imprimer la page"
    void Button2Click();     // "Fermer"
    void Button3Click();     // "Afficher tout"
    void Button4Click();     // "Imprimer tout"

private:
    void ShowParagraph(const GlossaryParagraph& paragraph);
    DocumentContext context_;
    std::vector<std::string> fileLines_;
    Glossary glossary_;
    const GlossaryChapter* chapter_ = nullptr;
    QComboBox *chapters_, *paragraphs_;
    QLabel *name_, *subtitle_;
    QPlainTextEdit* memo_;
};

}  // namespace almavor
