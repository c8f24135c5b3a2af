#include <gtest/gtest.h>

#include <algorithm>

#include "command_fixture.h"
#include "mobile_calendar.h"

namespace almavor::cli {
namespace {

class CalendarCommand : public CommandTest {
protected:
    void SetUp() override {
        shipped_.Write("lieu.cal",
                       "PARIS (75)\t\tFrance\t48°52'N\t02°20'E\t1\r\n"
                       "JERUSALEM\t\tIsraël\t31°47'N\t35°13'E\t2\r\n");
        shipped_.Write("h_France.txt", "dim\t3\t29\t02:00\t2026\t1\r\ndim\t10\t25\t03:00\t2026\t0\r\n");
        CommandTest::SetUp();
    }
    long DayLines() const {
        const auto rows = Rows();
        return std::count_if(rows.begin(), rows.end(), [](const std::string& r) {
            return r.size() > 30 && (r.find(" 2026") != std::string::npos || r.find(" 5786") != std::string::npos) &&
                   r[0] != ' ' && r[0] != '\t';
        });
    }
};

TEST_F(CalendarCommand, PrintsEveryDayOfTheYear) {
    ASSERT_EQ(Run({"calendar", "--year", "2026", "--place", "PARIS"}), 0) << err_;
    const auto rows = Rows();
    ASSERT_GT(rows.size(), 380u);
    EXPECT_EQ(rows[2], "    Année civile 2026  Commune   Correspondant aux années hébraïques  5786 / 5787");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "    * Heure d'été : 29/3/2026   Heure d'hiver : 25/10/2026"), rows.end());
    EXPECT_EQ(DayLines(), 365);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& r) {
        return r.rfind("Vendredi  2 Janv 2026", 0) == 0 && r.find("E.CH:16.47") != std::string::npos;
    }));

    // Jerusalem: Israel's readings, the entry 40 minutes before sunset.
    ASSERT_EQ(Run({"calendar", "--year", "5786", "--hebrew", "--place", "JERUSALEM"}), 0) << err_;
    EXPECT_EQ(Rows()[4], "    * Paracha selon Israël");
    EXPECT_EQ(DayLines(), 354);  // 23 September 2025 to 11 September 2026
}

TEST_F(CalendarCommand, WritesTheYearAsAnICalendarFile) {
    const std::string file = (home_.path() / "paris.ics").string();
    ASSERT_EQ(Run({"calendar", "--year", "2026", "--place", "PARIS", "--ics", file}), 0) << err_;
    const std::string ics = home_.Read("paris.ics");
    int events = 0;
    EXPECT_TRUE(CheckICalendar(ics, &events).empty());
    EXPECT_GT(events, 365 * 12);
    EXPECT_NE(ics.find("Europe/Paris"), std::string::npos);
    EXPECT_EQ(Run({"calendar", "--year", "2026", "--place", "PARIS", "--no-times", "--ics", file}), 2);
}

TEST_F(CalendarCommand, RefusesBadInput) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"calendar", "--place", "PARIS"}, {"calendar", "--year", "0", "--place", "PARIS"},
          {"calendar", "--year", "30000", "--hebrew", "--place", "PARIS"},
          {"calendar", "--year", "2026", "--place", "NULLE-PART"}, {"calendar", "--year", "2026", "--bad"}}) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(Run(args), 2);
        EXPECT_TRUE(out_.empty());
        EXPECT_EQ(err_.rfind("almavor calendar : ", 0), 0u) << err_;
    }
}

}  // namespace
}  // namespace almavor::cli
