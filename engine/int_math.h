// Floor division and floor modulo. Where a calendar step says "floor", these
// are the only operators used: the built-in / and % truncate toward zero and
// give wrong days and weekdays for negative counts.
#pragma once

#include <cstdint>

namespace almavor {

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept {
    // Without branches: conversions in random order would mispredict them.
    const std::int64_t q = a / b, r = a % b;
    return q - static_cast<std::int64_t>((r != 0) & ((r < 0) != (b < 0)));
}

constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) noexcept {
    return a - b * FloorDiv(a, b);
}

// A weekday-like value brought into 1..7 (0 -> 7, 8 -> 1, -1 -> 6 ...).
constexpr std::int32_t IntoWeek(std::int64_t w) noexcept {
    if (w > -1'000'000'000 && w < 1'000'000'000) {  // the usual case, in cheaper 32-bit arithmetic
        std::int32_t r = static_cast<std::int32_t>(w - 1) % 7;  // [-6, 6]
        r += 7 & -static_cast<std::int32_t>(r < 0);
        return r + 1;
    }
    return static_cast<std::int32_t>(FloorMod(w - 1, 7) + 1);
}

}  // namespace almavor
