// The two conversion windows, side by side: TFNCH1 shows a civil month and
// gives the Hebrew date of the chosen day, TFHebr1 the other way round. When
// linked, a change in one moves the other to the same day, once.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>

#include "calendar_state.h"
#include "conversion_logic.h"
#include "date_checks.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace almavor {

class TGCalendar;
class THCalend;
class TFHebr1;

struct ConversionContext {
    CalendarState* state = nullptr;  // the program's engine state
    std::filesystem::path programFolder;
    bool diaspora = true;
    std::function<CivilDate()> today;
    std::function<void(const QPixmap&)> moonToMainWindow;  // the main window's moon picture
};

class TFNCH1 : public QWidget {
    Q_OBJECT
public:
    explicit TFNCH1(const ConversionContext& context, QWidget* parent = nullptr);
    void SetPartner(TFHebr1* partner) { partner_ = partner; }

    // Shows a civil date (from the partner or a step); false when refused.
    bool ShowDate(const CivilDate& date);
    CivilDate Date() const;
    HebrewDate LastHebrew() const { return lastHebrew_; }
    bool Idle() const { return idle_; }
    bool Linked() const;
    void SetLinked(bool linked);

    // Handlers.
    void GCalendar1Change();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpinEdit3Change();
    void SpeedButton1Click();
    void Step(int which);  // SpeedButton2..13
    void Button1Click();
    void Button6Click();
    void CheckBox3Click();

private:
    void Describe();
    void Refuse();
    ConversionContext context_;
    TFHebr1* partner_ = nullptr;
    HebrewDate lastHebrew_{};
    bool idle_ = true, updating_ = false;
    TGCalendar* grid_;
    QSpinBox *day_, *month_, *year_, *historical_;
    QLabel *civilLine_, *hebrewLine_, *yearLine_, *noteLine_, *omerLine_, *engineLine_;
    QLabel *solar_, *lunar_, *shemita_, *reform_, *reformPanel_, *moon_;
    QPlainTextEdit* almanac_;
    QCheckBox* link_;
    QPushButton* fetch_;
};

class TFHebr1 : public QWidget {
    Q_OBJECT
public:
    explicit TFHebr1(const ConversionContext& context, QWidget* parent = nullptr);
    void SetPartner(TFNCH1* partner) { partner_ = partner; }

    bool ShowDate(const HebrewDate& date);
    HebrewDate Date() const;
    CivilDate LastCivil() const { return lastCivil_; }
    bool Idle() const { return idle_; }
    bool Linked() const;
    void SetLinked(bool linked);

    void HCalend1Change();
    void SpinEditChange();
    void SpeedButton1Click();
    void Step(int which);
    void Button1Click();
    void Button15Click();
    void CheckBox3Click();

private:
    void Describe();
    ConversionContext context_;
    TFNCH1* partner_ = nullptr;
    CivilDate lastCivil_{};
    bool idle_ = true, updating_ = false;
    THCalend* grid_;
    QSpinBox *day_, *month_, *year_;
    QLabel *hebrewLine_, *civilLine_, *yearLine_, *status_, *reform_, *moon_;
    QCheckBox* link_;
    QPushButton* fetch_;
};

// Opens both windows side by side, linked.
std::pair<TFNCH1*, TFHebr1*> OpenConversionWindows(const ConversionContext& context, QWidget* parent);

}  // namespace almavor
