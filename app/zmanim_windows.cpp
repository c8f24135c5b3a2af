// The zmanim windows of the main window: the calculation window and its
// table window, opened together, and the places editor.
#include <QCheckBox>
#include <QEvent>
#include <QPointer>

#include "calc_logic.h"
#include "calc_window.h"
#include "main_window.h"
#include "places_editor.h"
#include "table_window.h"

namespace almavor {
namespace {

// The table window closed by its frame while the calculation window is
// hidden behind it ends the whole zmanim session: nothing stays open unseen.
class TableCloseWatcher : public QObject {
public:
    TableCloseWatcher(QWidget* table, TFcalcH* calc) : QObject(table), calc_(calc) { table->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && calc_ && !calc_->isVisible()) calc_->close();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<TFcalcH> calc_;
};

}  // namespace

TFMainForm::~TFMainForm() {
    for (auto& tool : tools_) delete tool.second.data();
}

void TFMainForm::OpenZmanim() {
    CloseToolWindows();
    auto calcContext = ContextFrom<TFcalcH::Context>(Program());
    calcContext.zmanim = &zmanim_;
    calcContext.summerTimeMode = settings_.summerTimeMode;
    auto* calc = new TFcalcH(calcContext, this);
    calc->setWindowFlag(Qt::Window);

    auto tableContext = ContextFrom<TFMemH::Context>(Program());
    tableContext.zmanim = &zmanim_;
    auto* table = new TFMemH(tableContext, this);
    table->setWindowFlag(Qt::Window);

    calc_ = calc;
    table_ = table;
    // The table window shows the run; it follows the calculation window's
    // place and dates for its twilight table even before a run.
    connect(calc, &TFcalcH::tableReady, table, &TFMemH::ShowTable);
    connect(calc, &TFcalcH::showTableWindow, table, [calc, table] {
        table->SetRunContext(MakeTableOptions(calc->Controls()));
        table->show();
        table->raise();
        table->activateWindow();
    });
    connect(calc, &TFcalcH::handOffAllColumns, table, &TFMemH::HandOffAllColumns);
    connect(calc, &TFcalcH::closeBoth, table, [table] { table->close(); });
    connect(table, &TFMemH::backToChoice, calc, [calc, table] {
        table->hide();
        calc->show();
        calc->raise();
        calc->activateWindow();
    });
    if (auto* seconds = calc->findChild<QCheckBox*>(QStringLiteral("CheckSeconds")))
        connect(seconds, &QCheckBox::toggled, table, &TFMemH::SetSecondsShown);

    AddToolWindow(ToolGroup::Zmanim, calc);
    AddToolWindow(ToolGroup::Zmanim, table);
    // The table window lives as long as the calculation window: closing it
    // only hides it, and it goes with the calculation window.
    table->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(calc, &QObject::destroyed, table, &QObject::deleteLater);
    new TableCloseWatcher(table, calc);
    table->SetRunContext(MakeTableOptions(calc->Controls()));
    calc->show();
}

void TFMainForm::OpenPlaces() {
    CloseToolWindows();
    auto* editor = new TFNLieux(folder_, this);
    editor->setWindowFlag(Qt::Window);
    AddToolWindow(ToolGroup::Zmanim, editor);
    editor->show();
}

}  // namespace almavor
