#pragma once

#include <cstddef>
#include <string_view>

namespace corvane::codegen {

// A single-precision value as the style sheet writes its lengths: fixed-point with two decimals, rounded
// as printf's "%.2f" rounds the value widened to double (half to even on an exact tie), trailing zeros
// and a trailing "." removed. Held in place, so that a rule written for every item makes no string.
class TwoDecimals
{
public:
    explicit TwoDecimals(float value);

    std::string_view View() const { return {text_, size_}; }

private:
    // The widest value, FLT_MAX, takes 39 digits, a point and two decimals.
    char text_[48];
    std::size_t size_ = 0;
};

} // namespace corvane::codegen
