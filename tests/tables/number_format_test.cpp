// The shared number formatter against the C library's printf: "%f" and "%g"
// must come out byte for byte the same, ties and powers of ten included.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/block_writer.h"

namespace {

void ExpectPrintfText(double value) {
  char ours[kMaxNumberText + 1];
  char theirs[kMaxNumberText + 1];
  *WriteFixed(ours, value) = '\0';
  std::snprintf(theirs, sizeof theirs, "%f", value);
  EXPECT_STREQ(ours, theirs) << "%f of " << std::hexfloat << value;
  *WriteGeneral(ours, value) = '\0';
  std::snprintf(theirs, sizeof theirs, "%g", value);
  EXPECT_STREQ(ours, theirs) << "%g of " << std::hexfloat << value;
  EXPECT_LE(std::strlen(ours), kMaxGeneralText) << "%g of " << std::hexfloat << value;
}

// WriteGeneralLines writes the values one per line, each as "%g" does,
// within the room it asks for: a block of exactly that size, past whose end
// AddressSanitizer catches any store.
void ExpectPrintfLines(const std::vector<double>& values) {
  std::unique_ptr<char[]> room(new char[values.size() * kGeneralLineRoom]);
  const std::string ours(room.get(), WriteGeneralLines(room.get(), values.data(), values.size()));
  std::string theirs;
  char line[kMaxNumberText + 1];
  for (double value : values) theirs.append(line, static_cast<std::size_t>(std::snprintf(line, sizeof line, "%g\n", value)));
  EXPECT_EQ(ours, theirs);
}

TEST(NumberFormat, ChosenValuesAsPrintfWritesThem) {
  const double values[] = {
      0.0, -0.0, 1, -1, 0.5, 2.5, 1e-7, 0.0000005, 0.0000015, 0.0000025, 1.0000005, 0.1, 0.2,
      0.3, 1.0 / 3, 2.0 / 3, 123456.5, 1234565, 999999.5, 999999.4999, 9999995, 0.00009999995,
      0.0001, 0.00001, 99999.95, 100000, 999999, 1e6, 1e15, 1e16, 1e22, 1e23, 123456789012.345,
      999999999999.9999, 1e12, -1e12, 4.35e-5, 0.30103, M_PI, -M_E, 5e-324, DBL_MIN, DBL_MAX,
      -DBL_MAX, HUGE_VAL, -HUGE_VAL, NAN, -NAN, 0.125, 0.0625, 1.5e-6, 2.5e-6, 1e-14, 9.99999e-15,
      1e-15, 0.000001, 0.0000004999999, 7.20669e-05, 2.99399e-06};
  for (double value : values) ExpectPrintfText(value);
  ExpectPrintfLines(std::vector<double>(std::begin(values), std::end(values)));
}

TEST(NumberFormat, RandomValuesAsPrintfWritesThem) {
  std::mt19937_64 random(15);
  std::uniform_int_distribution<int> exponent(-20, 14);
  std::uniform_int_distribution<int> digits(0, 9999999);
  std::vector<double> all;
  for (int i = 0; i < 200000; ++i) {
    // Decimal values with few digits sit on ties and powers of ten; raw bit
    // patterns cover the rest.
    double value;
    switch (i % 3) {
      case 0: value = digits(random) * std::pow(10.0, exponent(random)); break;
      case 1: value = (digits(random) + 0.5) / 1e6 * std::pow(10.0, exponent(random) / 3); break;
      default: {
        uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
      }
    }
    if (i % 2 == 1) value = -value;
    ExpectPrintfText(value);
    if (HasFailure()) break;
    all.push_back(value);
  }
  // Texts of the greatest length before one stored in pieces reaching
  // furthest past its end.
  std::vector<double> widest(100, -1.23457e-100);
  widest.push_back(-12345.6);
  ExpectPrintfLines(widest);
  // In runs of every length around the writer's own runs.
  for (std::size_t count : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65}, all.size()})
    ExpectPrintfLines(std::vector<double>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)));
}

}  // namespace
