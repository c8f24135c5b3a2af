/*
 * Turns a computed twilight table into a workbook with a data sheet and a chart sheet. The sheet
 * holds the title, the heading lines with the rounding note, a caption row, then one banded row
 * per altitude. While the rows are written, the earliest and latest shown times are tracked to
 * bound the chart's hour axis. The result of book.Close() is returned.
 */
#include "twilight_workbook.h"

#include <algorithm>

#include "workbook_writer.h"

namespace almavor {

std::string WriteTwilightWorkbook(const TwilightTable& table, const std::filesystem::path& path) {
    if (!table.computed || table.rows.empty()) return "la table des crépuscules est vide";
    std::vector<std::string> heading = table.heading;
    heading.push_back(kTwilightRoundingNote);

    namespace x = xlsx;
    x::Workbook book(path);
    const std::string title = "Hauteur du centre du soleil aux crépuscules";
    book.SetTitle(title);
    x::Sheet* sheet = book.AddSheet("Crépuscules");
    if (sheet == nullptr) return book.Close();
    // Columns 0 to 4 match the five captions.
    constexpr int kLastCol = 4;
    int row = 0;
    sheet->Merge(row, 0, row, kLastCol, title, x::TitleFormat());
    for (const std::string& text : heading) {
        ++row;
        sheet->Merge(row, 0, row, kLastCol, text, x::NoteFormat());
    }
    // Leaves one empty row between the heading and the captions.
    row += 2;
    const int captionRow = row;
    const char* captions[] = {"Hauteur du soleil (degrés)", "Lever (secondes)", "Lever (minutes)",
                              "Coucher (secondes)", "Coucher (minutes)"};
    for (int c = 0; c <= kLastCol; ++c) sheet->Text(row, c, captions[c], x::HeaderFormat());
    sheet->RowHeight(row, 30);
    const int firstData = row + 1;
    // Starts inverted so that low > high still holds afterwards when no time is shown.
    long low = 24 * 3600, high = 0;
    bool alternate = false;
    for (const TwilightRow& r : table.rows) {
        ++row;
        x::CellFormat number = x::BodyFormat(alternate);
        number.numberFormat = "0.0##";
        number.align = x::Align::Centre;
        sheet->Number(row, 0, r.altitude, number);
        for (std::size_t c = 0; c < r.times.size(); ++c) {
            const int col = static_cast<int>(c) + 1;
            // Unshown times get a blank cell and stay out of low and high.
            if (!r.times[c].Shown()) {
                sheet->Blank(row, col, x::BodyFormat(alternate));
                continue;
            }
            const long value = r.times[c].seconds;
            // The second argument is true for columns 1 and 3, the captions' seconds columns.
            sheet->Time(row, col, value, x::TimeFormat(alternate, c % 2 == 0));
            low = std::min(low, value);
            high = std::max(high, value);
        }
        alternate = !alternate;
    }
    const int lastData = row;
    sheet->ColumnWidth(0, 0, 14);
    sheet->ColumnWidth(1, kLastCol, 12);
    sheet->Portrait();
    sheet->PrintArea(0, 0, lastData, kLastCol);
    sheet->FitToPages(1, 0);
    sheet->RepeatRows(captionRow, captionRow);
    sheet->FreezePanes(captionRow + 1, 0);
    sheet->CentreHorizontally();
    sheet->PageFooter("Almavor", title, true);

    if (x::Chart* chart = book.AddLineChart()) {
        // Both series take altitudes from column 0 and times from a seconds column.
        chart->AddSeries(*sheet, firstData, lastData, 0, 1, "Lever");
        chart->AddSeries(*sheet, firstData, lastData, 0, 3, "Coucher");
        chart->SetTitle(heading.size() > 1 ? heading[0] + " - " + heading[1] : title);
        chart->SetAxisNames("Hauteur du soleil (degrés)", "Heure");
        // Without shown times the axis spans 0 to 24. Otherwise the hours are floored and ceiled:
        // low 16200 gives 4 and high 73800 gives 21, a span of 17, so the step is 2.
        int fromHour = low <= high ? static_cast<int>(low / 3600) : 0;
        int toHour = low <= high ? static_cast<int>((high + 3599) / 3600) : 24;
        // All times at 64800 would give 18 to 18, so this widens the axis to 18 to 19.
        if (toHour <= fromHour) toHour = fromHour + 1;
        chart->SetTimeAxis(fromHour, toHour, toHour - fromHour > 12 ? 2 : 1);
        // Aims at about twelve labels: 30 rows give every 2nd, and fewer than 24 rows give every
        // row.
        chart->SetLabelInterval(std::max(1, (lastData - firstData + 1) / 12));
        book.AddChartSheet("Graphique", *chart, title);
    }
    return book.Close();
}

}  // namespace almavor
