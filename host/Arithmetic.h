// The arithmetic of the substitute host's Math line, portable (unit-tested natively): + - * /
// and parentheses over decimal numbers and variables, the result rounded to a number of
// decimals.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvhost {

class ArithmeticError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value of the expression. A "[name]" reads the variable through `lookup`: its text must be
// a number, and an empty one counts as 0. Throws ArithmeticError naming what is wrong.
double Evaluate(std::string_view expression, const std::function<std::string(const std::string&)>& lookup);

// The value rounded to `decimals` places (0 to 15, halves away from zero), as "-12.50"; no
// sign on a value that rounds to zero.
std::string FormatRounded(double value, int decimals);

}  // namespace qvhost
