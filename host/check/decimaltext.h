#pragma once

#include <cstdio>
#include <string>

namespace corvane::host {

// A number as check's messages write it: up to two decimals, trailing zeros dropped.
inline std::string Decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string result = text;
    while (result.back() == '0') {
        result.pop_back();
    }
    if (result.back() == '.') {
        result.pop_back();
    }
    return result;
}

} // namespace corvane::host
