// "Saisie de nouveaux Lieux": the current places file (lieu.cal or
// lieu_all.cal) as an editable table, one row per place. Places are added and
// deleted here; every change (a cell edited, a row added or deleted) marks the
// table modified, and "Enregister la ville" writes the whole file once every
// row is complete. Closing without saving writes nothing.
#pragma once

#include <QWidget>
#include <filesystem>
#include <vector>

#include "places_table.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace almavor {

class TFNLieux : public QWidget {
    Q_OBJECT
public:
    explicit TFNLieux(const std::filesystem::path& programFolder, QWidget* parent = nullptr);

    const std::filesystem::path& PlacesFile() const { return file_; }
    bool Modified() const { return modified_; }
    // The rows as the grid holds them now.
    std::vector<PlaceRow> Rows() const;

    // Handlers of the controls.
    void FormActivate();
    void Button1Click();  // "Ajouter une nouvelle ville"
    void Button2Click();  // "Enregister la ville"
    void Button3Click();  // "Supprimer une ville"
    void Button4Click();  // "Fermer"
    void Label1Click();   // help on latitudes
    void Label2Click();   // help on longitudes
    void Label3Click();   // help on the GMT
    void StringGrid1Edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes the file; on an incomplete row shows the message and selects it.
    bool WriteFile();
    void FillGrid(const std::vector<PlaceRow>& rows);
    void FitNameColumns();

    std::filesystem::path file_;
    bool modified_ = false;
    bool filling_ = false;
    QTableWidget* grid_ = nullptr;
    QLabel *label1_ = nullptr, *label2_ = nullptr, *label3_ = nullptr;
    QPushButton *add_ = nullptr, *save_ = nullptr, *remove_ = nullptr, *close_ = nullptr;
};

// The texts of the help labels and of the add button's hint.
extern const char* const kLatitudeHelp;
extern const char* const kLongitudeHelp;
extern const char* const kGmtHelp;
extern const char* const kAddCityHint;

}  // namespace almavor
