// The almanac tables window "Divers caractéristiques": one window for the
// fourteen kinds of table (moladot, tekufot, Roch 'Hodech, Birkat Halévana,
// Birkat Ha'hama, Guéchamim/Tal, the date kinds and the analysis kinds). The
// tables come from the almanac library; the window keeps the inputs, shows,
// saves and prints the lines.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "almanac.h"
#include "calendar_state.h"
#include "date_checks.h"
#include "levana_sky.h"
#include "program_context.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace almavor {

class Tdivers : public QWidget {
    Q_OBJECT
public:
    struct Context : ProgramContext {
        CalendarState* state = nullptr;        // the program's engine state (kept as found)
        AlmanacInputsMemory* memory = nullptr;  // the inputs kept while the program runs
        bool communityFiles = false;            // the community calendar's copies
        std::function<PlaceLine()> place;     // the place of the main window (none: Paris)
        std::string summerTimeMode = "les heures d'été ou d'hiver";
    };
    Tdivers(const Context& context, AlmanacTableKind kind, QWidget* parent = nullptr);

    AlmanacTableKind Kind() const { return kind_; }
    const AlmanacTable& Table() const { return table_; }

    // Handlers of the controls.
    void Button1Click();       // Calculer
    void Button2Click();       // Enregistrer
    void Button3Click();       // Imprimer
    void Button4Click();       // Glossaire
    void Button6Click();       // Birkat Halévana in Israel
    void SpeedButton1Click();  // Aujourd'hui
    void SpeedButton2Click();  // Valeurs par défaut
    void SpinEdit1Change(int year);
    void SpinEdit2Change(int year);
    void SpinEdit3Change(int count);
    void SpinEdit4Change(int increment);
    void SpinEdit5Change(int year);
    void SpinEdit6Change(int year);
    void ComboBox1Change(int item);
    void CheckBox1Click();
    void CheckBox2Click();
    void FormActivate();

protected:
    // Coming back to the window computes the table again.
    void changeEvent(QEvent* event) override;

private:
    void Compute();
    void ApplyInputs();  // the kind's inputs and visibility into the controls
    void LinkChecks(bool firstChecked);
    AlmanacOptions Options() const;
    std::int32_t CurrentHebrewYear() const;
    AlmanacInputs& Inputs();

    Context context_;
    AlmanacTableKind kind_;
    AlmanacInputsMemory ownMemory_;  // when the caller gives none
    AlmanacTable table_;
    LevanaSky sky_;
    bool israel_ = false;
    bool updating_ = false;
    bool activated_ = false;  // the first activation follows the opening's computation
    QSpinBox *spin1_, *spin2_, *spin3_, *spin4_, *spin5_, *spin6_;
    QLabel *label1_, *label2_, *label11_, *label14_;
    QLabel *labelYear_, *labelCivil_, *labelMonth_, *labelCount_, *labelStep_, *labelEnd_, *labelEndCivil_;
    QComboBox* combo_;
    QCheckBox *check1_, *check2_, *check3_, *check4_;
    QPlainTextEdit* memo_;
    QProgressBar* gauge_;
    QPushButton* israelButton_;
};

}  // namespace almavor
