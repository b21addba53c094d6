#pragma once
// Number conventions shared by every layer.
#include <cmath>
#include <string>

namespace velmor {

// Real-to-integer conversion as the program's centring rules need it:
// to the nearest integer, halves to the even neighbour (38.5 -> 38, 39.5 -> 40).
inline int RoundHalfEven(double value) {
    double floor = std::floor(value);
    double fraction = value - floor;
    if (fraction > 0.5) return static_cast<int>(floor) + 1;
    if (fraction < 0.5) return static_cast<int>(floor);
    long whole = static_cast<long>(floor);
    return static_cast<int>(whole % 2 == 0 ? whole : whole + 1);
}

// A whole number as the console prints it: a blank for the sign place, the digits, a blank.
// Negative numbers use the sign place for their minus sign.
inline std::string PrintedNumber(long value) {
    std::string digits = std::to_string(value);
    return (value < 0 ? digits : " " + digits) + " ";
}

// "###": right-aligned in 3 characters.
inline std::string RightAligned3(long value) {
    std::string digits = std::to_string(value);
    return digits.size() >= 3 ? digits : std::string(3 - digits.size(), ' ') + digits;
}

}  // namespace velmor
