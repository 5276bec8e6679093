// The substitute host's Math line: precedence, parentheses, variables, rounding and the errors.
#include "host/Arithmetic.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using qvhost::ArithmeticError;
using qvhost::Evaluate;
using qvhost::FormatRounded;

const std::map<std::string, std::string> kVariables = {
    {"[count]", "41"}, {"[empty]", ""}, {"[price]", " 2.50 "}, {"[minus]", "-3"}, {"[word]", "abc"}};

std::string Lookup(const std::string& name) {
  auto it = kVariables.find(name);
  return it == kVariables.end() ? "" : it->second;
}

std::string Math(const char* expression, int decimals) { return FormatRounded(Evaluate(expression, Lookup), decimals); }

TEST(HostMath, ValuesAndRounding) {
  const struct {
    const char* expression;
    int decimals;
    const char* result;
  } cases[] = {
      {"[count]+1", 0, "42"},       {"[empty]+1", 0, "1"},       {"[never set] * 2", 0, "0"},
      {"1+2*3", 0, "7"},            {"(1+2)*3", 0, "9"},         {"10/4", 2, "2.50"},
      {"10/4", 0, "3"},             {"2 - 3 - 4", 0, "-5"},      {"-(2+3)", 0, "-5"},
      {"--2", 0, "2"},              {"[price]*4", 1, "10.0"},    {"[minus]*[minus]", 0, "9"},
      {"-0.001", 2, "0.00"},        {"1/3", 4, "0.3333"},        {" 7 ", 0, "7"},
      {"8/2/2", 0, "2"},            {"((((1))))", 0, "1"},       {".5+.5", 0, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Math(c.expression, c.decimals), c.result) << c.expression;
}

TEST(HostMath, FaultsAreNamed) {
  for (const char* bad : {"", "1+", "(1+2", "1/0", "1/(2-2)", "2 3", "1..5", "[word]+1", "[count", "a+1", "1+*2",
                          "1e3"}) {
    EXPECT_THROW(Evaluate(bad, Lookup), ArithmeticError) << bad;
  }
  EXPECT_THROW(Evaluate(std::string(1000, '(') + "1" + std::string(1000, ')'), Lookup), ArithmeticError);
  EXPECT_THROW(FormatRounded(1, 16), ArithmeticError);
  EXPECT_THROW(FormatRounded(1, -1), ArithmeticError);
}

}  // namespace
