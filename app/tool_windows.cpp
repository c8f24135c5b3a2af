// The almanac and family windows of the main window's menus.
#include <QLabel>

#include "almanac_window.h"
#include "config_file.h"
#include "day_page.h"
#include "hebrew_calendar.h"
#include "family_register.h"
#include "family_windows.h"
#include "mail_windows.h"
#include "main_window.h"
#include "year_windows.h"

namespace almavor {

// Every tool window context starts from these program-wide values; with no home panel the print
// size falls back to 8.
ProgramContext TFMainForm::Program() const {
    ProgramContext program;
    program.programFolder = folder_;
    program.today = today_;
    program.printSize = panel_ ? panel_->PrintSize() : 8;
    program.diaspora = diaspora_;
    return program;
}

// Shows a tool window just made, after the others were closed.
void TFMainForm::ShowToolWindow(QWidget* window) {
    window->setWindowFlag(Qt::Window);
    AddToolWindow(ToolGroup::Others, window);
    window->show();
}

void TFMainForm::OpenAlmanac(AlmanacTableKind kind) {
    // Each opener calls CloseToolWindows before it builds its window, so ShowToolWindow always
    // adds to a group that has just been emptied.
    CloseToolWindows();
    // ContextFrom fills the window's own context type from Program(); the almanac-only fields are
    // set afterwards.
    auto context = ContextFrom<Tdivers::Context>(Program());
    context.state = &state_;
    context.memory = almanacInputs_.get();
    context.summerTimeMode = settings_.summerTimeMode;
    // The home page's place, on the clock of the France table (its times are French legal time).
    context.place = [this]() -> PlaceLine {
        const Place shown = panel_ ? panel_->ShownPlace() : Place{};
        // An absent or incomplete place gives kParis whole; a complete place keeps its own line
        // but takes kParis's gmtText.
        if (!PlaceIsComplete(shown)) return kParis;
        PlaceLine place = shown.line;
        place.gmtText = kParis.gmtText;
        return place;
    };
    ShowToolWindow(new Tdivers(context, kind, this));
}

// The year shared by the almanac windows lives in the working-year files:
// every window that computes a year writes it there.
int TFMainForm::AlmanacYear() const {
    // A missing value, or one outside 1..kLastHebrewYear (a stored 0, say), falls back to the
    // calendar state's Hebrew year.
    if (const auto year = ReadWorkingYear(folder_, kHebrewYearFile); year && *year >= 1 && *year <= kLastHebrewYear)
        return *year;
    return static_cast<int>(state_.hebrewYear);
}

void TFMainForm::SetAlmanacYear(int hebrewYear) {
    // The Hebrew year and its civil year are written together, so both files name the same year.
    WriteWorkingYears(folder_, hebrewYear, CivilYearOfHebrew(hebrewYear));
}

void TFMainForm::OpenYearWindow(YearWindow which) {
    CloseToolWindows();
    auto context = ContextFrom<YearWindowContext>(Program());
    context.state = &state_;
    // Both lambdas go through AlmanacYear and SetAlmanacYear at call time, so a year one window
    // sets is the year the next window reads.
    context.almanacYear = [this] { return AlmanacYear(); };
    context.setAlmanacYear = [this](int year) { SetAlmanacYear(year); };
    context.todayText = [this] {
        // Today's text is taken from the panel's child label named Label7; with no panel or no
        // such label it is an empty string.
        const auto* label = panel_ ? panel_->findChild<QLabel*>(QStringLiteral("Label7")) : nullptr;
        return label ? label->text() : QString();
    };
    QWidget* window = nullptr;
    switch (which) {
        case YearWindow::Type: window = new TFYEARTYP(context, this); break;
        case YearWindow::Omer: window = new Tfomer(context, this); break;
        case YearWindow::Yovel: window = new TFYovel(context, this); break;
        case YearWindow::Moon: window = new TFLune(context, this); break;
    }
    ShowToolWindow(window);
}

FamilyWindowContext TFMainForm::FamilyContext() const {
    return ContextFrom<FamilyWindowContext>(Program());
}

void TFMainForm::OpenRegister(FamilyRecordKind kind) {
    CloseToolWindows();
    // The record store comes from ConfiguredStore(folder_) each time the register is opened.
    ShowToolWindow(new TFVardel(FamilyContext(), kind, ConfiguredStore(folder_), this));
}

void TFMainForm::OpenEvents() {
    CloseToolWindows();
    ShowToolWindow(new TFEvent(FamilyContext(), this));
}

void TFMainForm::OpenConsultation() {
    CloseToolWindows();
    ShowToolWindow(new TFConsult(FamilyContext(), this));
}

void TFMainForm::OpenMailing(bool maintenance) {
    CloseToolWindows();
    const auto context = ContextFrom<MailContext>(Program());
    // A maintenance request opens TFmaint; any other request opens TFReplace.
    if (maintenance) ShowToolWindow(new TFmaint(context, this));
    else ShowToolWindow(new TFReplace(context, this));
}

}  // namespace almavor
