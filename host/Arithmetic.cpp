/*
 * Evaluates an arithmetic text by recursive descent and formats the result. Expression calls Term
 * and Term calls Factor, which gives '*' and '/' their precedence; Factor goes back to Expression
 * for parentheses. All of them advance the one position at_, and errors leave as exceptions, so a
 * parser is used for a single text.
 */
#include "host/Arithmetic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qvhost {
namespace {

// expression := term (('+' | '-') term)*
// term       := factor (('*' | '/') factor)*
// factor     := ('+' | '-') factor | number | '[' name ']' | '(' expression ')'
class Parser {
 public:
  // Keeps a view and a reference, not copies, so both arguments must outlive the parser.
  Parser(std::string_view text, const std::function<std::string(const std::string&)>& lookup)
      : text_(text), lookup_(lookup) {}

  double Whole() {
    const double value = Expression();
    Skip();
    // Expression stops at the first thing it cannot use, so leftovers show up here: "1 2" fails
    // with "unexpected '2'" at position 3.
    if (at_ != text_.size()) Fail("unexpected '" + std::string(1, text_[at_]) + "'");
    return value;
  }

 private:
  // Bounds the recursion, and with it the stack. Signs count as well as parentheses: a number
  // inside 199 parentheses is level 200 and passes, one more pair fails.
  static constexpr int kMaxNesting = 200;

  [[noreturn]] void Fail(const std::string& what) const {
    throw ArithmeticError(what + " at position " + std::to_string(at_ + 1) + " of \"" + std::string(text_) + "\"");
  }
  void Skip() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  // Skips blanks even when it returns false; the character itself is consumed only on a match.
  bool Take(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // The loop groups from the left: 8-3-2 is (8-3)-2 = 3.
  double Expression() {
    double value = Term();
    for (;;) {
      if (Take('+')) value += Term();
      else if (Take('-')) value -= Term();
      else return value;
    }
  }
  double Term() {
    double value = Factor();
    for (;;) {
      if (Take('*')) {
        value *= Factor();
      } else if (Take('/')) {
        // The divisor is a Factor, so it may carry a sign (2/-4 is -0.5), and 12/3*2 divides
        // first, giving 8.
        const double divisor = Factor();
        if (divisor == 0) Fail("division by zero");
        value /= divisor;
      } else {
        return value;
      }
    }
  }
  double Factor() {
    if (++depth_ > kMaxNesting) Fail("nested too deep");
    double value;
    if (Take('+')) {
      value = Factor();
    } else if (Take('-')) {
      value = -Factor();
    } else if (Take('(')) {
      value = Expression();
      if (!Take(')')) Fail("missing ')'");
    } else if (Take('[')) {
      // The name runs to the first ']' with its blanks kept, and lookup receives it with the
      // brackets put back.
      const std::size_t close = text_.find(']', at_);
      if (close == std::string_view::npos) Fail("missing ']'");
      const std::string name = "[" + std::string(text_.substr(at_, close - at_)) + "]";
      at_ = close + 1;
      value = Variable(name);
    } else {
      value = Number();
    }
    --depth_;
    return value;
  }
  double Number() {
    Skip();
    const std::size_t start = at_;
    while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.')) ++at_;
    if (start == at_) Fail(at_ < text_.size() ? "unexpected '" + std::string(1, text_[at_]) + "'" : "a number missing");
    // The scan takes every digit and point in a row, so "1.2.3" is rejected as a whole. Exponents
    // are not read: "1e5" stops at the 'e'.
    const std::optional<double> value = ParseNumber(text_.substr(start, at_ - start));
    if (!value) Fail("not a number: " + std::string(text_.substr(start, at_ - start)));
    return *value;
  }
  double Variable(const std::string& name) {
    std::string text = lookup_(name);
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return 0;  // empty: 0, so that a counter can start from nothing
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // A view into text, so it must be taken after the trimming above has replaced that string. One
    // sign is allowed: " -5 " gives -5, but "1+2" is no number.
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative || (!digits.empty() && digits[0] == '+')) digits.remove_prefix(1);
    const std::optional<double> value = ParseNumber(digits);
    if (!value) Fail(name + " holds no number: \"" + text + "\"");
    return negative ? -*value : *value;
  }
  // Digits with at most one decimal point, at least one digit.
  static std::optional<double> ParseNumber(std::string_view digits) {
    int points = 0, count = 0;
    for (char c : digits) {
      if (c == '.') ++points;
      else if (c >= '0' && c <= '9') ++count;
      else return std::nullopt;
    }
    // Accepts "5." and ".5", rejects "." and the empty text.
    if (points > 1 || count == 0) return std::nullopt;
    return std::strtod(std::string(digits).c_str(), nullptr);
  }

  std::string_view text_;
  const std::function<std::string(const std::string&)>& lookup_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace

double Evaluate(std::string_view expression, const std::function<std::string(const std::string&)>& lookup) {
  return Parser(expression, lookup).Whole();
}

std::string FormatRounded(double value, int decimals) {
  if (decimals < 0 || decimals > 15) throw ArithmeticError("decimals must be 0 to 15");
  if (!std::isfinite(value)) throw ArithmeticError("the result is not a finite number");
  // Halves away from zero (2.5 gives 3), as a person rounds.
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  // The largest double has 309 digits before the point; with sign, point, 15 decimals and the
  // terminator that makes 327.
  char text[400];
  // Scaling can overflow: 1e308 with 2 decimals becomes infinite, and the unrounded value is
  // printed instead.
  std::snprintf(text, sizeof text, "%.*f", decimals, std::isfinite(rounded) ? rounded : value);
  std::string result = text;
  // "-0", "-0.00": a value that rounds to zero has no sign.
  if (result[0] == '-' && result.find_first_not_of("-0.") == std::string::npos) result.erase(0, 1);
  return result;
}

}  // namespace qvhost
