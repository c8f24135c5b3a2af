// The texts window TFHelp on one of its topics: "aide" (the topics of
// rubric.dta), "aide2" (bdcal.dta), "ouvrages" (the author's publications,
// texts the user places in the program folder) and "lisezmoi"
// (lisezmoi.txt). The chosen text is shown after two blanks a line and can be
// edited; a changed text is written back, without those blanks, when another
// entry is chosen or the window closes. A text still as shipped is only
// overwritten after the user agrees.
#pragma once

#include <QWidget>
#include <filesystem>
#include <vector>

#include "document_context.h"
#include "document_texts.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace almavor {

class TFHelp : public QWidget {
    Q_OBJECT
public:
    TFHelp(const QString& topic, const DocumentContext& context, QWidget* parent = nullptr);

    void ComboBox1Change();  // an entry chosen
    void Button1Click();     // "Fermer"
    void Button2Click();     // "Imprimer la rubrique"

    // Writes the text area back to its file when the user changed it (after
    // the confirmation for a shipped text). False when writing failed.
    bool SaveIfModified();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowEntry(int index);
    DocumentContext context_;
    QString topic_;
    std::vector<HelpEntry> entries_;
    int shown_ = -1;                  // entry in the area
    std::filesystem::path shownFile_;  // empty when the area holds no file
    QComboBox* combo_;
    QLabel* label_;
    QPlainTextEdit* memo_;
};

}  // namespace almavor
