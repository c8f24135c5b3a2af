// The two conversion windows, side by side: TFNCH1 shows a civil month and
// gives the Hebrew date of the chosen day, TFHebr1 the other way round. When
// linked, a change in one moves the other to the same day, once.
#pragma once

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "calendar_state.h"
#include "conversion_logic.h"
#include "date_checks.h"
#include "program_context.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace almavor {

class TGCalendar;
class THCalend;
class TFHebr1;

struct ConversionContext : ProgramContext {
    CalendarState* state = nullptr;  // the program's engine state
    // The civil window copies its moon picture to the main window's.
    std::function<void(const QPixmap&)> moonToMainWindow;
};

// What both windows share: the engine context, the partner window, the link
// box and the fetch button. A window that loses its partner stands alone,
// unlinked, its fetch button hidden.
class ConversionWindow : public QWidget {
    Q_OBJECT
public:
    // The main window's Diaspora setting changed: describe the day again.
    void SetDiaspora(bool diaspora);
    bool Idle() const { return idle_; }
    bool Linked() const;
    void SetLinked(bool linked);
    void CheckBox3Click();

protected:
    ConversionWindow(const ConversionContext& context, QWidget* parent);
    virtual void Describe() = 0;
    void FollowPartner(ConversionWindow* partner);
    ConversionWindow* PartnerWindow() const { return partnerWindow_; }
    ConversionContext context_;
    bool idle_ = true, updating_ = false;
    QCheckBox* link_ = nullptr;
    QPushButton* fetch_ = nullptr;

private:
    void PartnerGone();
    QPointer<ConversionWindow> partnerWindow_;
};

class TFNCH1 : public ConversionWindow {
    Q_OBJECT
public:
    explicit TFNCH1(const ConversionContext& context, QWidget* parent = nullptr);
    // The other window; when it goes away this one stands alone, unlinked.
    void SetPartner(TFHebr1* partner);

    // Shows a civil date (from the partner or a step); false when refused.
    bool ShowDate(const CivilDate& date);
    CivilDate Date() const;
    HebrewDate LastHebrew() const { return lastHebrew_; }

    // Handlers.
    void GCalendar1Change();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpinEdit3Change();
    void SpeedButton1Click();
    void Step(int which);  // SpeedButton2..13
    void Button1Click();
    void Button6Click();

private:
    void Describe() override;
    void Refuse();
    TFHebr1* Partner() const;
    HebrewDate lastHebrew_{};
    TGCalendar* grid_;
    QSpinBox *day_, *month_, *year_, *historical_;
    QLabel *civilLine_, *hebrewLine_, *yearLine_, *noteLine_, *omerLine_, *engineLine_;
    QLabel *solar_, *lunar_, *shemita_, *reform_, *reformPanel_, *moon_;
    QPlainTextEdit* almanac_;
};

class TFHebr1 : public ConversionWindow {
    Q_OBJECT
public:
    explicit TFHebr1(const ConversionContext& context, QWidget* parent = nullptr);
    void SetPartner(TFNCH1* partner);

    bool ShowDate(const HebrewDate& date);
    HebrewDate Date() const;
    CivilDate LastCivil() const { return lastCivil_; }

    void HCalend1Change();
    void SpinEditChange();
    void SpeedButton1Click();
    void Step(int which);
    void Button1Click();
    void Button15Click();

private:
    void Describe() override;
    TFNCH1* Partner() const;
    CivilDate lastCivil_{};
    THCalend* grid_;
    QSpinBox *day_, *month_, *year_;
    QLabel *hebrewLine_, *civilLine_, *yearLine_, *status_, *reform_, *moon_;
};

// Where the two windows go, side by side inside a screen's available area:
// each window's size is kept when it fits, else shrunk to the area (its lower
// part scrolls); frame is the room the window manager adds around a window.
struct SideBySide {
    QRect civil, hebrew;  // client geometries
};
SideBySide PlaceSideBySide(const QRect& available, const QSize& civil, const QSize& hebrew,
                           const QMargins& frame = QMargins(4, 30, 4, 4));

// Opens both windows side by side on the parent's screen, linked, on the
// working years.
std::pair<TFNCH1*, TFHebr1*> OpenConversionWindows(const ConversionContext& context, QWidget* parent);

}  // namespace almavor
