/*
 * Matches one Hebrew date against a fixed table of feast rows and sums up what the day is.
 * LookUpFeastDay marks Roch Hodech first, then walks kFeastDayRows in table order. For each row,
 * Holds tests the month, run of days, weekday mask, land and year kind. InYears then applies the
 * Hebrew year limits twice: with firstYear for the day's rows and kinds, and with firstMarkYear
 * for markedKinds. The 'Hanouka and Omer counts are derived from the date at the end. The table is
 * constexpr and the lookup keeps no state, so each call depends only on its FeastDate.
 */
#include "feast_days.h"

#include <cassert>

namespace almavor {
namespace {

using enum LabelSlot;
// Short names for the land values of the rows; a row left at FeastLand::Both holds in either
// place.
constexpr FeastLand kIsrael = FeastLand::Israel, kDiaspora = FeastLand::Diaspora;
// These are weekday masks, not weekday numbers: kSunday is the bit 1 << 1 and kSaturday 1 << 7.
// Holds tests a row's weekdays field with a bitwise and, and masks combine with |, as in kMonday |
// kTuesday.
constexpr std::uint8_t kSunday = Weekday(1), kMonday = Weekday(2), kTuesday = Weekday(3), kWednesday = Weekday(4),
                       kThursday = Weekday(5), kSaturday = Weekday(7);
// One specialNote text shared by every Chabbat Chekalim row, whatever month and year kind the row
// belongs to.
constexpr const char* kChekalim = "Chekalim****";
// The specialNote of the Pessa'h Yom Tov rows; the first day also carries the kTikounHatal kind.
constexpr const char* kTikoun = "Tikoun Hatal";
// Hebrew years that bound the Israeli rows. The founding row and the reunification row each hold
// in their year alone, and the yearly rows hold from the year after. firstMarkYear lets
// markedKinds show the yearly rows from the founding year itself.
constexpr int kIsraelFounded = 5708, kJerusalemReunited = 5727;

// Name table entries (feast_names.cpp): 1 Roch-Hachana, 2 Guedalia,
// 3 Kippour, 4 Soukot, 6 10 Tevet, 8 Esther, 9 Pourim, 10 Pessa'h,
// 12 Chavou'ot, 13 17 Tamouz, 14 9 Av, 16 'Hanouka, 17 Pourim Chouchan,
// 21 Hochaana Rabba, 22 Chemini Atseret, 23 Simha Torah, 25 first-born.
// Note table entries: 2 Hol-Hamoed, 3 Tou Bichvat, 4 Lag Ba'omer, 5 Tou Beav,
// 6 Pourim Katan, 7 Pessah Chéni, 14 Pourim Chouchan, 15 Simha Tora,
// 24 Pourim Chouchan Katan.
constexpr FeastDayRow kFeastDayRows[] = {
    // Roch-Hachana and Kippour.
    {.month = kEloul, .firstDay = 29, .kinds = kRoshHashanaEve, .slot = Feast, .label = "Veille de Roch-Hachana "},
    {.month = kTichri, .firstDay = 1, .kinds = kRoshHashanaFirstDay, .entry = 1, .slot = Feast,
     .label = "j1 Roch-Hachana ", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 2, .kinds = kRoshHashanaSecondDay, .entry = 1, .slot = Feast,
     .label = "j2 Roch-Hachana ", .labelMarks = kLabelToday | kLabelNoExitOnFriday},
    {.month = kTichri, .firstDay = 3, .weekdays = kNotSaturday, .kinds = kFastFromDawn, .entry = 2, .slot = Fast,
     .label = "Jeûne de Guedalia ", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 4, .weekdays = kSunday, .kinds = kFastFromDawn, .entry = 2, .slot = Fast,
     .label = "Jeûne Guedalia (reporté) ", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 9, .kinds = kKippourEve, .slot = Feast, .label = "Veille de Kippour "},
    {.month = kTichri, .firstDay = 10, .kinds = kKippour, .entry = 3, .slot = Feast, .label = "Kippour ",
     .labelMarks = kLabelToday},

    // Soukot, Chemini Atseret and Simha Torah.
    {.month = kTichri, .firstDay = 14, .kinds = kYomTovEve, .slot = Feast, .label = "Veille de YomTov Soukot "},
    {.month = kTichri, .firstDay = 15, .land = kDiaspora, .kinds = kFirstOfTwoDays, .entry = 4, .slot = Feast,
     .label = "YomTov Soukot ", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 15, .land = kIsrael, .kinds = kLastYomTovDay, .entry = 4, .slot = Feast,
     .label = "YomTov Soukot", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 16, .land = kDiaspora, .kinds = kLastYomTovDay, .entry = 4, .slot = Feast,
     .label = "YomTov Soukot ", .labelMarks = kLabelToday | kLabelNoExitOnFriday},
    {.month = kTichri, .firstDay = 16, .land = kIsrael, .kinds = kHolHamoed, .entry = 4, .note = 2, .slot = Minor,
     .label = "Hol hamoed Soukot ", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 17, .kinds = kHolHamoed, .entry = 4, .note = 2, .slot = Minor,
     .label = "Hol hamoed Soukot ", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 18, .lastDay = 20, .kinds = kHolHamoed, .entry = 4, .note = 2, .slot = Minor,
     .label = "Hol hamoed Soukot "},
    {.month = kTichri, .firstDay = 21, .entry = 21, .slot = Second, .label = "Hochaana Rabba"},
    {.month = kTichri, .firstDay = 21, .land = kDiaspora, .kinds = kYomTovEve, .slot = Feast,
     .label = "Veille de Chemini Atseret ", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 21, .land = kIsrael, .kinds = kYomTovEve, .slot = Feast,
     .label = " Veille de Chemini Atseret et S. Torah "},
    {.month = kTichri, .firstDay = 22, .land = kDiaspora, .kinds = kFirstOfTwoDays, .entry = 22, .slot = Feast,
     .label = "Chemini Atseret ", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 22, .land = kIsrael, .kinds = kLastYomTovDay, .entry = 22, .note = 15,
     .slot = Feast, .label = "Chemini Atseret et S. Torah", .labelMarks = kLabelToday},
    {.month = kTichri, .firstDay = 23, .land = kDiaspora, .kinds = kLastYomTovDay, .entry = 23, .slot = Second,
     .label = "SimhaTorah ", .labelMarks = kLabelToday | kLabelNoExitOnFriday},

    // 'Hanouka: eight days from 25 Kislev, into Tevet by two or three days.
    {.month = kKislev, .firstDay = 25, .lastDay = 30, .kinds = kHanouka, .entry = 16, .slot = Minor},
    {.month = kTevet, .firstDay = 1, .lastDay = 2, .kinds = kHanouka, .entry = 16, .slot = Minor},
    {.month = kTevet, .firstDay = 3, .years = FeastYears::ShortKislev, .kinds = kHanouka, .entry = 16, .slot = Minor},
    {.month = kTevet, .firstDay = 10, .weekdays = kNotSaturday, .kinds = kFastFromDawn, .entry = 6, .slot = Fast,
     .label = "Jeûne du 10 Tevet ", .labelMarks = kLabelExtraLine},
    {.month = kTevet, .firstDay = 11, .weekdays = kSunday, .kinds = kFastFromDawn, .entry = 6},

    // Tou Bichevat, Chabbat Chekalim, Pourim Katan, Pourim.
    {.month = kChevat, .firstDay = 15, .note = 3, .slot = Minor, .label = "Tou Bichevat ",
     .labelMarks = kLabelToday | kLabelExtraLine},
    {.month = kChevat, .firstDay = 25, .lastDay = 30, .years = FeastYears::Common, .weekdays = kSaturday,
     .specialNote = kChekalim},
    {.month = kAdarI, .firstDay = 1, .years = FeastYears::Common, .weekdays = kSaturday, .specialNote = kChekalim},
    {.month = kAdarI, .firstDay = 25, .lastDay = 30, .years = FeastYears::Leap, .weekdays = kSaturday,
     .specialNote = kChekalim},
    {.month = kAdarI, .firstDay = 14, .years = FeastYears::Leap, .note = 6},
    {.month = kAdarI, .firstDay = 15, .years = FeastYears::Leap, .note = 24},
    {.month = kAdarII, .firstDay = 1, .weekdays = kSaturday, .specialNote = kChekalim},
    {.month = kPourimAdar, .firstDay = 13, .weekdays = kNotSaturday, .kinds = kFastFromDawn, .entry = 8,
     .slot = Fast, .label = "Jeûne d'Esther ", .labelMarks = kLabelExtraLine},
    {.month = kPourimAdar, .firstDay = 11, .weekdays = kThursday, .kinds = kFastFromDawn, .entry = 8, .slot = Fast,
     .label = "Jeûne d'Esther (avancé) ", .labelMarks = kLabelExtraLine},
    {.month = kPourimAdar, .firstDay = 14, .entry = 9, .slot = Minor, .label = "Pourim ",
     .labelMarks = kLabelToday | kLabelExtraLine},
    {.month = kPourimAdar, .firstDay = 15, .weekdays = kSaturday, .note = 14},
    {.month = kPourimAdar, .firstDay = 15, .weekdays = kNotSaturday, .entry = 17},

    // Pessa'h.
    {.month = kNissan, .firstDay = 12, .weekdays = kThursday, .kinds = kFastFromDawn, .entry = 25, .slot = Fast,
     .label = "Jeûne des 1er nés (avancé) ", .labelMarks = kLabelExtraLine},
    {.month = kNissan, .firstDay = 14, .weekdays = kNotSaturday, .kinds = kFastFromDawn, .entry = 25, .slot = Fast,
     .label = "Jeûne des 1er nés", .labelMarks = kLabelExtraLine},
    {.month = kNissan, .firstDay = 14, .kinds = kYomTovEve, .slot = Feast, .label = " Veille Pessa'h ",
     .labelMarks = kLabelExtraLine | kLabelEntryAtExit},
    {.month = kNissan, .firstDay = 15, .land = kDiaspora, .kinds = kFirstOfTwoDays | kTikounHatal, .entry = 10,
     .specialNote = kTikoun, .slot = Feast, .label = "YomTov Pessa'h ", .labelMarks = kLabelToday | kLabelExtraLine},
    {.month = kNissan, .firstDay = 15, .land = kIsrael, .kinds = kLastYomTovDay | kTikounHatal, .entry = 10,
     .specialNote = kTikoun, .slot = Feast, .label = "YomTov Pessa'h ", .labelMarks = kLabelToday | kLabelExtraLine},
    {.month = kNissan, .firstDay = 16, .land = kDiaspora, .kinds = kLastYomTovDay, .entry = 10,
     .specialNote = kTikoun, .slot = Feast, .label = "YomTov Pessa'h ",
     .labelMarks = kLabelToday | kLabelExtraLine | kLabelNoExitOnFriday},
    {.month = kNissan, .firstDay = 16, .land = kIsrael, .kinds = kHolHamoed, .entry = 10, .note = 2, .slot = Minor,
     .label = "Hol hamoed Pessa'h ", .labelMarks = kLabelExtraLine},
    {.month = kNissan, .firstDay = 17, .lastDay = 19, .kinds = kHolHamoed, .entry = 10, .note = 2, .slot = Minor,
     .label = "Hol hamoed Pessa'h ", .labelMarks = kLabelExtraLine},
    {.month = kNissan, .firstDay = 20, .kinds = kHolHamoed | kYomTovEve, .entry = 10, .note = 2, .slot = Feast,
     .label = "Hol hamoed Pessa'h - Veille de YomTov ", .labelMarks = kLabelExtraLine},
    {.month = kNissan, .firstDay = 21, .land = kDiaspora, .kinds = kFirstOfTwoDays, .entry = 10,
     .specialNote = kTikoun, .slot = Feast, .label = "YomTov Pessa'h ", .labelMarks = kLabelExtraLine},
    {.month = kNissan, .firstDay = 21, .land = kIsrael, .kinds = kLastYomTovDay, .entry = 10, .specialNote = kTikoun,
     .slot = Feast, .label = "YomTov Pessa'h ", .labelMarks = kLabelExtraLine | kLabelNoExitOnFriday},
    {.month = kNissan, .firstDay = 22, .land = kDiaspora, .kinds = kLastYomTovDay, .entry = 10,
     .specialNote = kTikoun, .slot = Feast, .label = "YomTov Pessa'h ", .labelMarks = kLabelExtraLine},

    // Yom HaChoa, moved off Friday (to Thursday) and Sunday (to Monday).
    {.month = kNissan, .firstDay = 27, .weekdays = kMonday | kTuesday | kWednesday | kThursday,
     .noteText = "Yom HaChoa--------"},
    {.month = kNissan, .firstDay = 26, .weekdays = kThursday, .noteText = "Yom HaChoa--------"},
    {.month = kNissan, .firstDay = 28, .weekdays = kMonday, .noteText = "Yom HaChoa--------"},

    // Iyar: Pessah Chéni, Lag Ba'omer and the Israeli days, each moved by the
    // weekday its date falls on (the Hebrew line marks them from the year before).
    {.month = kIyar, .firstDay = 18, .note = 4, .slot = Minor, .label = "Lag Ba'omer ",
     .labelMarks = kLabelToday | kLabelExtraLine},
    {.month = kIyar, .firstDay = 14, .note = 7, .slot = Minor, .label = "Pessa'h chéni ",
     .labelMarks = kLabelToday | kLabelExtraLine},
    {.month = kIyar, .firstDay = 5, .firstYear = kIsraelFounded, .lastYear = kIsraelFounded, .kinds = kStateFounded,
     .noteText = "Création de l'Etat d'Israel----"},
    {.month = kIyar, .firstDay = 4, .weekdays = kMonday | kTuesday | kWednesday, .firstYear = kIsraelFounded + 1,
     .firstMarkYear = kIsraelFounded, .kinds = kYomHazikaron, .noteText = "Yom Hazikaron-------------------"},
    {.month = kIyar, .firstDay = 2, .lastDay = 3, .weekdays = kWednesday, .firstYear = kIsraelFounded + 1,
     .firstMarkYear = kIsraelFounded, .kinds = kYomHazikaron, .noteText = "Yom Hazikaron-------------------"},
    {.month = kIyar, .firstDay = 5, .weekdays = kMonday, .firstYear = kIsraelFounded + 1,
     .firstMarkYear = kIsraelFounded, .kinds = kYomHazikaron, .noteText = "Yom Hazikaron-------------------"},
    {.month = kIyar, .firstDay = 5, .weekdays = kTuesday | kWednesday | kThursday, .firstYear = kIsraelFounded + 1,
     .firstMarkYear = kIsraelFounded, .kinds = kYomHaatsmaout, .noteText = "Yom Haatsmaout------------------"},
    {.month = kIyar, .firstDay = 6, .weekdays = kTuesday, .firstYear = kIsraelFounded + 1,
     .firstMarkYear = kIsraelFounded, .kinds = kYomHaatsmaout, .noteText = "Yom Haatsmaout------------------"},
    {.month = kIyar, .firstDay = 3, .lastDay = 4, .weekdays = kThursday, .firstYear = kIsraelFounded + 1,
     .firstMarkYear = kIsraelFounded, .kinds = kYomHaatsmaout, .noteText = "Yom Haatsmaout------------------"},
    {.month = kIyar, .firstDay = 28, .firstYear = kJerusalemReunited, .lastYear = kJerusalemReunited,
     .noteText = "Réunification de Jérusalem"},
    {.month = kIyar, .firstDay = 28, .weekdays = kNotSaturday, .firstYear = kJerusalemReunited + 1,
     .firstMarkYear = kJerusalemReunited, .kinds = kYomYerouchalaim, .noteText = "Yom Yérouchalaïm"},
    {.month = kIyar, .firstDay = 26, .weekdays = kThursday, .firstYear = kJerusalemReunited + 1,
     .firstMarkYear = kJerusalemReunited, .kinds = kYomYerouchalaim, .noteText = "Yom Yérouchalaïm"},

    // Chavouot.
    {.month = kSivan, .firstDay = 5, .kinds = kYomTovEve, .slot = Feast, .label = "Veille de Chavouot ",
     .labelMarks = kLabelExtraLine | kLabelEntryAtExit},
    {.month = kSivan, .firstDay = 6, .land = kDiaspora, .kinds = kFirstOfTwoDays, .entry = 12, .slot = Feast,
     .label = "Chavouot ", .labelMarks = kLabelToday | kLabelExtraLine},
    {.month = kSivan, .firstDay = 6, .land = kIsrael, .kinds = kLastYomTovDay, .entry = 12, .slot = Feast,
     .label = "Chavouot ", .labelMarks = kLabelToday | kLabelExtraLine | kLabelNoExitOnFriday},
    {.month = kSivan, .firstDay = 7, .land = kDiaspora, .kinds = kLastYomTovDay, .entry = 12, .slot = Feast,
     .label = "Chavouot ", .labelMarks = kLabelToday | kLabelExtraLine},

    // The summer fasts and Tou Beav.
    {.month = kTamouz, .firstDay = 17, .weekdays = kNotSaturday, .kinds = kFastFromDawn, .entry = 13, .slot = Fast,
     .label = "Jeûne du 17 Tamouz ", .labelMarks = kLabelExtraLine},
    {.month = kTamouz, .firstDay = 18, .weekdays = kSunday, .kinds = kFastFromDawn, .entry = 13, .slot = Fast,
     .label = "Jeûne du 17 Tamouz (reporté)", .labelMarks = kLabelExtraLine | kLabelPostponed},
    {.month = kAv, .firstDay = 8, .weekdays = kNotFriday, .kinds = kNinthAvEve, .slot = Fast,
     .label = "Veille du jeûne du 9 Av ", .labelMarks = kLabelExtraLine},
    {.month = kAv, .firstDay = 9, .weekdays = kSaturday, .kinds = kNinthAvEve, .slot = Fast,
     .label = "Veille du jeûne du 9 Av ", .labelMarks = kLabelExtraLine},
    {.month = kAv, .firstDay = 9, .weekdays = kNotSaturday, .kinds = kFastFromSunset, .entry = 14, .slot = Fast,
     .label = "Jeûne du 9 Av ", .labelMarks = kLabelToday | kLabelExtraLine},
    {.month = kAv, .firstDay = 10, .weekdays = kSunday, .kinds = kFastFromSunset, .entry = 14, .slot = Fast,
     .label = "Jeûne du 9 Av (reporté)", .labelMarks = kLabelToday | kLabelExtraLine | kLabelPostponed},
    {.month = kAv, .firstDay = 15, .note = 5},
};

// Tests every condition of a row except its year limits, which LookUpFeastDay checks apart because
// rows and marks use different first years. Example: the 17 Tamouz row has weekdays kNotSaturday,
// which is 0xFE without bit 7, so on a Saturday the and gives 0 and the row fails. The 18 Tamouz
// row with kSunday holds only when the 18th is a Sunday.
bool Holds(const FeastDayRow& row, const FeastDate& date) {
    // A kPourimAdar row follows the Adar where Pourim falls: Adar II in a leap year and kAdarI
    // otherwise, so one row serves both kinds of year.
    const int month = row.month == kPourimAdar ? (date.leap ? kAdarII : kAdarI) : row.month;
    // A lastDay of 0 makes the run a single day. A run such as 25 to 30 Kislev holds on any day
    // inside it, and a day past the month's length simply never comes.
    const int last = row.lastDay == 0 ? row.firstDay : row.lastDay;
    if (date.month != month || date.day < row.firstDay || date.day > last) return false;
    if ((row.weekdays & Weekday(date.weekday)) == 0) return false;
    // FeastLand::Both passes both tests, so only rows tied to one land are filtered out here.
    if (row.land == FeastLand::Israel && date.diaspora) return false;
    if (row.land == FeastLand::Diaspora && !date.diaspora) return false;
    switch (row.years) {
        case FeastYears::Common: return !date.leap;
        case FeastYears::Leap: return date.leap;
        // ShortKislev rows hold only when Kislev has 29 days, which is the case where 'Hanouka
        // reaches 3 Tevet.
        case FeastYears::ShortKislev: return date.kislevDays == 29;
        case FeastYears::Any: return true;
    }
    // Reached only if years holds a value outside the four enumerators; such a row is then not
    // filtered by year kind.
    return true;
}

// A zero bound is open. With first 5709 and last 0, 5708 fails and every later year passes; with
// first and last both 5708, only 5708 passes.
bool InYears(int year, int first, int last) { return (first == 0 || year >= first) && (last == 0 || year <= last); }

// Day of the Omer count, or 0 outside it. 16 Nissan is day 1, so 30 Nissan is 15, 1 Iyar is 16, 29
// Iyar is 44, 1 Sivan is 45 and 5 Sivan is 49.
int OmerDay(int month, int day) {
    if (month == kNissan && day >= 16) return day - 15;
    if (month == kIyar) return day + 15;
    if (month == kSivan && day <= 5) return day + 44;
    return 0;
}

}  // namespace

// Fills the day from every row that holds. It keeps rows in table order, so that the readers of
// rows can apply the rule that a later row's key wins.
FeastDay LookUpFeastDay(const FeastDate& date) {
    FeastDay out;
    // Day 30 ends a month and day 1 opens one, so both are Roch Hodech; 1 Tichri is left out
    // because it is Roch-Hachana. The kind goes into both fields because it has no year limit.
    if ((date.day == 30 || date.day == 1) && !(date.month == kTichri && date.day == 1))
        out.kinds = out.markedKinds = kRoshHodech;
    // Every row is tried, even after a match, because one day can carry several rows. For
    // instance, in the Diaspora 21 Tichri carries both Hochaana Rabba and the eve of Chemini
    // Atseret.
    for (const FeastDayRow& row : kFeastDayRows) {
        if (!Holds(row, date)) continue;
        // Only rows inside firstYear..lastYear enter rows and kinds. A row that holds on the date
        // but falls outside these years can still reach markedKinds below.
        if (InYears(date.year, row.firstYear, row.lastYear)) {
            // rows has room for four pointers; the assert checks that a date never matches more
            // rows than that before writing.
            assert(out.rowCount < static_cast<int>(out.rows.size()));
            out.rows[out.rowCount++] = &row;
            out.kinds |= row.kinds;
        }
        // Example: a Yom Hazikaron row has firstYear 5709 and firstMarkYear 5708. On a matching
        // date in 5708 its kind therefore goes into markedKinds only, not into kinds or rows.
        if (InYears(date.year, row.firstMarkYear != 0 ? row.firstMarkYear : row.firstYear, row.lastYear))
            out.markedKinds |= row.kinds;
    }
    // Counts the eight days: 25 Kislev is day 1 and 30 Kislev is day 6. In Tevet the offset
    // depends on Kislev's length: 1 Tevet is day 6 after a 29-day Kislev and day 7 after a 30-day
    // one, so the last day is 3 or 2 Tevet.
    if (out.Is(kHanouka))
        out.hanoukaDay = date.month == kKislev ? date.day - 24 : date.day + (date.kislevDays == 29 ? 5 : 6);
    // Set for every date, feast or not, so omerDay is 0 outside 16 Nissan to 5 Sivan.
    out.omerDay = OmerDay(date.month, date.day);
    return out;
}

// Reads the lookup's date from the state. The year counts as leap when it has 13 months, diaspora
// comes from st.diasporaMode, and Kislev's length drives the 'Hanouka rows and count.
FeastDay LookUpFeastDay(const CalendarState& st) {
    return LookUpFeastDay(FeastDate{st.hebrewYear, st.hebrewMonth, st.hebrewDay, st.weekday, st.diasporaMode,
                                    st.monthsInYear == 13, st.kislevDays});
}

}  // namespace almavor
