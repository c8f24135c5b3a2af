// TFChoixD: the interval chooser of the register window.
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "dialogs.h"
#include "family_windows.h"

namespace almavor {

bool OpenRegisterForWindow(QWidget* window, Register& reg, const std::filesystem::path& programFolder,
                           FamilyRecordKind kind, StoreKind store) {
    // This is installed before OpenRegister, so that whenever the register calls it while waiting,
    // pending events other than user input are handled for up to 20 ms. The window stays painted
    // without accepting clicks.
    reg.whileWaiting = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20); };
    const bool opened = OpenRegister(reg, programFolder, kind, store);
    // Warnings are shown whether or not the register opened.
    ShowRegisterNotices(window, reg);
    return opened;
}

void ShowRegisterNotices(QWidget* window, const Register& reg) {
    for (const std::string& notice : reg.warnings)
        ShowMessage(window, MessageKind::Warning, QString::fromStdString(notice));
}

void ReportRegisterRefusal(QWidget* window, const Register& reg, const QString& failure) {
    ShowRegisterNotices(window, reg);
    const QString reason = QString::fromStdString(reg.error);
    // These two reasons are shown alone as warnings; any other error is shown as an error under
    // the caller's failure text.
    if (reg.error == kChangedElsewhereMessage || reg.error == kBusyRegisterMessage)
        ShowMessage(window, MessageKind::Warning, reason);
    else
        ShowMessage(window, MessageKind::Error, failure + "\r" + reason);
}

CivilDate ContextToday(const FamilyWindowContext& context) {
    // A context that supplies its own today function overrides the system date.
    if (context.today) return context.today();
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

namespace {
QDate ToQDate(const CivilDate& d) { return QDate(d.year, d.month, d.day); }
CivilDate FromQDate(const QDate& d) { return {d.year(), d.month(), d.day()}; }
}  // namespace

TFChoixD::TFChoixD(int day, int month, int year, int monthCount, QWidget* parent) : QDialog(parent) {
    setObjectName("TFChoixD");
    setWindowTitle(QStringLiteral("Choix intervale de dates"));
    // Both editors start on the interval that ChoixDInterval derives from the given day, month,
    // year and month count.
    const DateInterval interval = ChoixDInterval(day, month, year, monthCount);
    auto* form = new QFormLayout(this);
    from_ = new QDateEdit(ToQDate(interval.from), this);
    from_->setObjectName("DateEdit1");
    from_->setDisplayFormat("dd/MM/yyyy");
    to_ = new QDateEdit(ToQDate(interval.to), this);
    to_->setObjectName("DateEdit2");
    to_->setDisplayFormat("dd/MM/yyyy");
    form->addRow(QStringLiteral("Du"), from_);
    form->addRow(QStringLiteral("Au"), to_);
    // labelForField returns the label that addRow created; making the editor its buddy lets the
    // label's mnemonic move focus to it.
    for (QDateEdit* e : {from_, to_}) {
        auto* label = qobject_cast<QLabel*>(form->labelForField(e));
        if (label) label->setBuddy(e);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BitBtnOK");
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BitBtnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Reads the editor at call time, so the result is the date the user left there when the dialog
// closed.
CivilDate TFChoixD::From() const { return FromQDate(from_->date()); }
CivilDate TFChoixD::To() const { return FromQDate(to_->date()); }

}  // namespace almavor
