#pragma once
// Calendar dates as the game stores them: "YYYY-MM-DD", one short form that reads back the
// same whatever the device's regional settings are, and day numbers for counting days.
#include <ctime>
#include <string>

namespace larkspur {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long long DaysFromCivil(int y, int m, int d);
// "YYYY-MM-DD" of a local time.
std::string DateText(const std::tm& t);
// The day number of a "YYYY-MM-DD" text; throws std::runtime_error for anything else.
long long DayNumber(const std::string& text);
// The day number of a local time.
long long DayNumber(const std::tm& t);

}  // namespace larkspur
