// The small windows of the almanac menu: the year type (TFYEARTYP), the Omer
// count (Tfomer), the Chemita/Yovel strip (TFYovel) and the moon-phase
// animation (TFLune). Their texts and the animation's steps come from
// year_windows_logic.h; the windows only show them.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "calendar_state.h"
#include "date_checks.h"
#include "program_context.h"
#include "year_windows_logic.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTableWidget;
class QTimer;
class QToolButton;

namespace almavor {

struct YearWindowContext : ProgramContext {
    CalendarState* state = nullptr;          // the program's engine state, kept as found
    // The year shared by the almanac windows (almanacYear): read on opening,
    // written by the year-type window.
    std::function<int()> almanacYear;
    std::function<void(int)> setAlmanacYear;
    // The main window's today-date text (the moon window's "Aujourd'hui : " box).
    std::function<QString()> todayText;
};

// Shows a glossary entry of glossair.dta: the lines, or a message saying that
// the file or the entry is missing (the window goes on either way).
std::optional<std::vector<std::string>> LoadGlossaryEntry(QWidget* parent, const std::filesystem::path& programFolder,
                                                          std::string_view key);

class TFYEARTYP : public QWidget {
public:
    explicit TFYEARTYP(const YearWindowContext& context, QWidget* parent = nullptr);

    void Button1Click();  // Calculer
    void Button2Click();  // Aujourd'hui
    void Button3Click();  // Enregistrer
    void Button4Click();  // Imprimer
    void Button5Click();  // Glossaire
    void SpinEdit1Change(int year);
    void SpinEdit2Change(int year);

private:
    YearWindowContext context_;
    bool updating_ = false;
    QSpinBox *spin1_, *spin2_;
    QPlainTextEdit* memo_;
    QLabel *label2_, *label3_, *label4_, *label5_;
};

class Tfomer : public QWidget {
public:
    explicit Tfomer(const YearWindowContext& context, QWidget* parent = nullptr);

    void Button1Click();  // Calculer
    void Button2Click();  // Enregistrer
    void Button3Click();  // Imprimer
    void Button4Click();  // Glossaire
    void SpeedButton1Click();  // Aujourd'hui
    void SpinEdit1Change(int civilYear);
    void SpinEdit2Change(int hebrewYear);
    void ScrollBar1Change(int position);
    const OmerGrid& Grid() const { return grid_; }

private:
    YearWindowContext context_;
    bool updating_ = false;
    OmerGrid grid_;
    QSpinBox *spin1_, *spin2_;
    QTableWidget *civilGrid_, *hebrewGrid_;
    QScrollBar* scroll_;
    QLabel *label3_, *status_;
};

class TFYovel : public QWidget {
public:
    explicit TFYovel(const YearWindowContext& context, QWidget* parent = nullptr);

    void CheckBox1Click();
    void CheckBox2Click();
    // The arrows: one year back or forward; the outer ones repeat every
    // 100 ms while held down.
    void SpeedButtonStep(int step);
    void Image1Click();               // today's year in the ninth column
    void Button1Click();              // Glossaire
    void FormActivate();
    std::int32_t FirstShownYear() const { return firstShownYear_; }
    YovelOpinion Opinion() const { return opinion_; }

protected:
    // Coming back to the window shows today's year again.
    void changeEvent(QEvent* event) override;

private:
    void ShowStrip();
    bool activated_ = false;  // the first activation follows the opening

    YearWindowContext context_;
    std::int32_t firstShownYear_ = 1;
    bool repeatBackward_ = false;
    YovelOpinion opinion_ = YovelOpinion::RabbiYehouda;
    QTableWidget* strip_;
    QCheckBox *check1_, *check2_;
    QLabel *label3_, *label4_, *label5_, *label6_, *label7_, *status_;
};

class TFLune : public QWidget {
public:
    explicit TFLune(const YearWindowContext& context, QWidget* parent = nullptr);

    void FormActivate();
    void FormDeactivate();
    void Timer1Timer();
    void Button1MouseDown();  // "Arrêter le mouvement de la lune" pressed
    void Button1MouseUp();
    const MoonAnimation& Animation() const { return animation_; }
    QTimer* Timer() const { return timer_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowState();

    YearWindowContext context_;
    MoonAnimation animation_;
    std::array<QLabel*, MoonAnimation::kDays> moons_{};
    QLineEdit *dayBox_, *todayBox_, *positionBox_;
    QTimer* timer_;
};

}  // namespace almavor
