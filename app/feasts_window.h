// The window "Date des fêtes de l'année": the feasts, the fasts, or both, of
// a run of Hebrew years, for Israel or the Diaspora.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "calendar_state.h"
#include "date_checks.h"
#include "feast_list.h"
#include "program_context.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace almavor {

class TFFetes : public QWidget {
    Q_OBJECT
public:
    struct Context : ProgramContext {
        CalendarState* state = nullptr;         // the program's engine state
        std::string summerTimeMode;             // for the community calendar's times
    };
    // mode: 1 feasts, 2 fasts, 3 both.
    TFFetes(const Context& context, int mode, QWidget* parent = nullptr);

    const FeastList& List() const { return list_; }
    void SetDiaspora(bool diaspora) { context_.diaspora = diaspora; }

    // Handlers of the controls.
    void Button1Click();       // Calculer
    void Button3Click();       // Imprimer
    void Button4Click();       // Enregistrer
    void Button6Click();       // LEDRA
    void SpeedButton1Click();  // Aujourd'hui
    void SpeedButton2Click();  // Valeurs par défaut
    void SpinEdit1Change(int year);
    void SpinEdit4Change(int year);
    void ComboBox1Change(int item);
    void FormActivate();

private:
    void BuildList();
    bool ShowInMemo() const;
    std::filesystem::path SaveFolder() const;

    Context context_;
    int mode_;
    FeastList list_;
    std::string filter_ = "Tous";
    bool updating_ = false;
    QSpinBox *spinHebrew_, *spinCivil_, *spinCount_, *spinStep_;
    QComboBox* combo_;
    QRadioButton *radioMemo_, *radioWeb_;
    QPlainTextEdit *memoList_, *memoYear_;
    QLabel *labelCode_, *labelYear_, *status_;
};

}  // namespace almavor
