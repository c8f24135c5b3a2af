// Floor division and floor modulo. Where a calendar step says "floor", these
// are the only operators used: the built-in / and % truncate toward zero and
// give wrong days and weekdays for negative counts.
#pragma once

#include <cstdint>

namespace almavor {

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) noexcept {
    return a - b * FloorDiv(a, b);
}

// A weekday-like value brought into 1..7 (0 -> 7, 8 -> 1, -1 -> 6 ...).
constexpr std::int32_t IntoWeek(std::int64_t w) noexcept {
    return static_cast<std::int32_t>(FloorMod(w - 1, 7) + 1);
}

}  // namespace almavor
