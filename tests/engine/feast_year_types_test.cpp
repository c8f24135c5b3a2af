// The feasts and fasts of one year of each of the fourteen year types, for
// the Diaspora and for Israel, against lists reckoned independently (from the
// elapsed days of the classic arithmetic and the proleptic Gregorian dates of
// another library), one file per year and rule in data/.
#include <gtest/gtest.h>

#include <fstream>

#include "feast_list.h"

namespace almavor {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(FeastYearTypes, EveryPostponementLineByLine) {
    const int years[] = {5760, 5761, 5762, 5764, 5765, 5771, 5772, 5773, 5776, 5780, 5782, 5784, 5785, 5790};
    for (int year : years) {
        for (bool diaspora : {true, false}) {
            SCOPED_TRACE(testing::Message() << year << (diaspora ? " Diaspora" : " Israël"));
            const auto expected = ReadLines(std::string(ALMAVOR_TEST_SOURCE "/engine/data/feasts_") + std::to_string(year) +
                                            (diaspora ? "_diaspora.txt" : "_israel.txt"));
            ASSERT_FALSE(expected.empty());
            CalendarState st;
            FeastListRequest r;
            r.firstYear = year;
            r.mode = kListBoth;
            r.diaspora = diaspora;
            r.header = false;
            FeastList list = BuildFeastList(st, r);
            list.lines.resize(list.lines.size() - 2);  // the two closing blank lines
            ASSERT_EQ(list.lines.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list.lines[i], expected[i]) << "line " << i;
        }
    }
}

}  // namespace
}  // namespace almavor
