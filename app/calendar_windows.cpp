// The year-calendar window of the main window: the "&Calendriers" items, the
// Bar-Mitsva calendar and table, and the home page's two year buttons.
#include "main_window.h"

namespace almavor {

CivHebrContext TFMainForm::YearCalendarContext() {
    auto context = ContextFrom<CivHebrContext>(Program());
    context.summerTimeMode = settings_.summerTimeMode;
    context.hilloulotByConfig = settings_.categoryHP;
    if (panel_) {
        const Place p = panel_->ShownPlace();
        context.place = p.line;
        context.mainOpinion = p.opinion;
        context.cityFileName = panel_->PlacesFileName();
    }
    // diasporaMode is shared: a calendar for a city of Israel sets the Israel rules.
    context.setDiaspora = [this](bool diaspora) {
        if (diaspora != diaspora_) DiasporaClick(diaspora);
    };
    context.setBusy = [this](bool busy) {
        if (panel_) panel_->SetBusy(busy);
    };
    return context;
}

void TFMainForm::OpenYearCalendar(CalendarDirection direction, BarMitsvaBuild build) {
    CloseToolWindows();
    auto* window = new TFCivHebr(YearCalendarContext(), direction, this);
    window->setWindowFlag(Qt::Window);
    AddToolWindow(ToolGroup::YearCalendar, window);
    civHebr_ = window;
    lastOpening_ = {};
    if (build != BarMitsvaBuild::None) window->SetUpBarMitsva(build);
    window->show();
}

void TFMainForm::YearCalendarButtonClick(bool hebrew) {
    if (!panel_) return;
    const Place p = panel_->ShownPlace();
    const CivHebrOpening opening{panel_->ListYear(hebrew), p.line, p.opinion};
    const CalendarDirection direction = hebrew ? CalendarDirection::HebrewToCivil : CalendarDirection::CivilToHebrew;
    // Nothing changed since the last opening: the calendar shown stands.
    if (civHebr_ && civHebr_->Direction() == direction && civHebr_->BarMitsva() == BarMitsvaBuild::None &&
        opening == lastOpening_) {
        civHebr_->show();
        civHebr_->raise();
        civHebr_->activateWindow();
        return;
    }
    OpenYearCalendar(direction);
    lastOpening_ = opening;
    civHebr_->OpenOnPlace(opening);
}

}  // namespace almavor
