// Block-buffered output of the large producers.
#include "common/block_writer.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/output.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 22;

constexpr uint64_t kPowers[20] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                  10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                  100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                  100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
                                  100000000000000000ULL, 1000000000000000000ULL,
                                  10000000000000000000ULL};

// Rounds `a` (finite, not negative) times 10^`scale` (0 to 19) to the nearest
// integer, a tie to the even one, as printf rounds the exact binary value.
// False when the result would not fit in 63 bits.
bool ScaledRound(double a, int scale, uint64_t& rounded) {
  uint64_t bits = std::bit_cast<uint64_t>(a);
  int exponent = static_cast<int>(bits >> 52);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  if (exponent == 0)
    exponent = 1;  // subnormal
  else
    mantissa |= uint64_t{1} << 52;
  int power = exponent - 1075;  // a = mantissa * 2^power, exactly
  unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * kPowers[scale];
  if (power >= 0) {
    if (power > 10) return false;
    product <<= power;
  } else if (-power >= 127) {
    product = 0;  // below 2^-10: rounds to 0
  } else {
    int shift = -power;
    unsigned __int128 quotient = product >> shift;
    unsigned __int128 rest = product - (quotient << shift);
    unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
    product = quotient;
  }
  if (product >> 63 != 0) return false;
  rounded = static_cast<uint64_t>(product);
  return true;
}

// The two digits of each number below 100.
constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes exactly `count` digits of `value`, with leading zeros.
char* WriteDigits(char* at, uint64_t value, int count) {
  int i = count;
  for (; i >= 2; i -= 2) {
    std::memcpy(at + i - 2, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (i == 1) at[0] = static_cast<char>('0' + value % 10);
  return at + count;
}

// The C library's rendering, for what the fast paths leave out.
char* WritePrintf(char* at, const char* format, double value) {
  return at + std::snprintf(at, kMaxNumberText, format, value);
}

}  // namespace

char* WriteFixed(char* at, double value) {
  double a = std::fabs(value);
  uint64_t rounded;
  if (!(a < 1e12) || !ScaledRound(a, 6, rounded)) return WritePrintf(at, "%f", value);
  if (std::signbit(value)) *at++ = '-';
  at = WriteDecimal(at, rounded / 1000000);
  *at++ = '.';
  return WriteDigits(at, rounded % 1000000, 6);
}

char* WriteGeneral(char* at, double value) {
  double a = std::fabs(value);
  if (a == 0) {
    if (std::signbit(value)) *at++ = '-';
    *at++ = '0';
    return at;
  }
  if (!std::isfinite(a)) return WritePrintf(at, "%g", value);
  // The decimal exponent of the value rounded to six digits: never above
  // the exponent of the value itself, then raised where the rounding carries.
  int binary = static_cast<int>(std::bit_cast<uint64_t>(a) >> 52) - 1023;
  // floor(binary * log10(2)) in integer arithmetic, exact for every exponent.
  int exponent = (binary * 78913) >> 18;
  uint64_t digits = 0;
  bool rounded = false;
  if (exponent >= -14 && exponent <= 5) {
    // The guess from the binary exponent may be one too small; the value
    // scaled to six digits before the point in double arithmetic corrects it.
    double scaled = a * static_cast<double>(kPowers[5 - exponent]);
    if (scaled >= 1e6) {
      ++exponent;
      if (exponent <= 5) scaled = a * static_cast<double>(kPowers[5 - exponent]);
    }
    // The scaled value is below 1e6 and within 2^-53 of the exact product,
    // so less than 1.2e-10 from it: unless it lies near a half, the nearest
    // integer of both is the same, and no exact rounding is needed.
    if (scaled < 1e6) {
      uint64_t whole = static_cast<uint64_t>(scaled);
      double fraction = scaled - static_cast<double>(whole);
      if (std::fabs(fraction - 0.5) > 1e-9) {
        digits = whole + (fraction > 0.5 ? 1 : 0);
        rounded = digits >= 100000 && digits < 1000000;
      }
    }
  }
  // Rounding to six digits may carry into one more digit, which the exact
  // rounding finds.
  for (int tries = 0; !rounded; ++tries) {
    int scale = 5 - exponent;
    if (tries == 4 || scale < 0 || scale > 19 || !ScaledRound(a, scale, digits))
      return WritePrintf(at, "%g", value);
    if (digits >= 1000000)
      ++exponent;
    else if (digits < 100000)
      --exponent;
    else
      rounded = true;
  }
  if (std::signbit(value)) *at++ = '-';
  // The six digits and zeros after them, so that the pieces below are copied
  // eight bytes at a time; `at` has room for kMaxNumberText characters.
  char text[16] = {};
  WriteDigits(text, digits, 6);
  int kept = 6;  // digits left once trailing zeros go
  while (kept > 1 && text[kept - 1] == '0') --kept;
  if (exponent < -4 || exponent >= 6) {
    *at++ = text[0];
    if (kept > 1) {
      *at++ = '.';
      std::memcpy(at, text + 1, 8);
      at += kept - 1;
    }
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    int e = exponent < 0 ? -exponent : exponent;
    return e < 10 ? WriteDigits(at, e, 2) : WriteDecimal(at, e);
  }
  if (exponent >= 0) {
    std::memcpy(at, text, 8);
    at += exponent + 1;
    if (kept > exponent + 1) {
      *at++ = '.';
      std::memcpy(at, text + exponent + 1, 8);
      at += kept - exponent - 1;
    }
    return at;
  }
  // "0." and the zeros before the first digit, at most three.
  static constexpr char kLead[8] = {'0', '.', '0', '0', '0', '0', '0', '0'};
  std::memcpy(at, kLead, 8);
  at += 2 + (-exponent - 1);
  std::memcpy(at, text, 8);
  return at + kept;
}

char* WriteDecimal(char* at, unsigned long long value) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

BlockWriter::BlockWriter(const char* path)
    : BlockWriter(std::strcmp(path, "-") == 0 ? stdout : CreateOutput(path), path) {}

BlockWriter::BlockWriter(FILE* file, const char* path, Failure failure)
    : path_(path), file_(file), failure_(failure),
      block_(new char[kBlockSize]), size_(kBlockSize) {}

void BlockWriter::PutFixed(double value) {
  Commit(WriteFixed(Reserve(kMaxNumberText), value));
}

void BlockWriter::PutGeneral(double value) {
  Commit(WriteGeneral(Reserve(kMaxNumberText), value));
}

void BlockWriter::PutNumber(unsigned long long value) {
  Commit(WriteDecimal(Reserve(20), value));
}

void BlockWriter::Drain(std::size_t bytes) {
  errno = 0;
  if (std::fwrite(block_.get(), 1, used_, file_) != used_) {
    if (failure_ == kAtOnce) FailWrite(errno);
    if (firstError_ < 0) firstError_ = errno;
  }
  used_ = 0;
  if (size_ < bytes) {
    block_.reset(new char[bytes]);
    size_ = bytes;
  }
}

void BlockWriter::FailWrite(int error) const {
  const char* reason = error != 0 ? std::strerror(error) : "write error";
  if (file_ == stdout) Fail(stderr, "Error: cannot write standard output: %s\n", reason);
  Fail(stdout, "Error: cannot write %s: %s\n", path_, reason);
}

void BlockWriter::Finish() {
  Drain(0);
  if (firstError_ >= 0) FailWrite(firstError_);
  if (file_ == stdout)
    FinishStandardOutput();
  else
    CloseOutput(file_, path_);
}
