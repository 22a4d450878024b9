// Block-buffered output of the large producers.
#include "common/block_writer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "common/output.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 22;

// The same as doubles, all exact.
constexpr double kDoublePowers[20] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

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
// The exponent part of "%g"'s exponent form for each exponent from -99 to
// 99 ("e-07", "e+12"), as the four bytes of a word.
constexpr auto kExponentTexts = [] {
  std::array<uint32_t, 199> texts{};
  for (int e = -99; e <= 99; ++e) {
    const int magnitude = e < 0 ? -e : e;
    texts[static_cast<std::size_t>(e + 99)] = uint32_t{'e'} | uint32_t(e < 0 ? '-' : '+') << 8 |
                                               uint32_t('0' + magnitude / 10) << 16 |
                                               uint32_t('0' + magnitude % 10) << 24;
  }
  return texts;
}();

// Each number below 1000 as three digit characters, leading zeros
// included, and in the top byte the count of its digits left once trailing
// zeros go: in the low half as the first three of six digits, in the high
// half as the last three (0 for 0, whose digits all go).
constexpr auto kTriples = [] {
  std::array<uint32_t, 1000> triples{};
  for (uint32_t n = 0; n < 1000; ++n) {
    const uint32_t kept = n == 0 ? 0 : n % 100 == 0 ? 1 : n % 10 == 0 ? 2 : 3;
    const uint32_t last = n == 0 ? 0 : 3 + kept;
    triples[n] = ('0' + n / 100) | ('0' + n / 10 % 10) << 8 | ('0' + n % 10) << 16 | kept << 24 |
                 last << 28;
  }
  return triples;
}();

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
  // The six digits after the point in two threes, four bytes stored for each.
  const uint64_t fraction = rounded % 1000000;
  const uint32_t high = kTriples[fraction / 1000];
  const uint32_t low = kTriples[fraction % 1000];
  std::memcpy(at, &high, 4);
  std::memcpy(at + 3, &low, 4);
  return at + 6;
}

namespace {

// The six significant digits of `value`'s magnitude rounded as printf
// rounds them, in the common case: from about 1e-14 to 1e5 and not near a
// tie; `exponent` is the decimal exponent of the rounded value. Anywhere
// else, where the exact rounding must decide, the result is 10^6 or more.
// Without a branch, so that a run of values may be rounded several at a time.
[[gnu::always_inline]] inline uint64_t RoundSixDigits(double value, int64_t& exponent) {
  const uint64_t bits = std::bit_cast<uint64_t>(value) & ~(uint64_t{1} << 63);
  const double a = std::bit_cast<double>(bits);
  // The decimal exponent guessed from the binary one is never above the
  // exponent of the value itself: floor(binary * log10(2)) in integer
  // arithmetic, exact for every exponent.
  const int64_t binary = static_cast<int64_t>(bits >> 52) - 1023;
  const int64_t guess = (binary * 78913) >> 18;
  // Out of range (zero, infinity and NaN among them), 0 stands in for the
  // guess, and the result is turned down.
  const bool inRange = static_cast<uint64_t>(guess + 14) <= 18;
  exponent = guess & -static_cast<int64_t>(inRange);
  // The guess may be one too small: the value is scaled for both exponents
  // in double arithmetic, and the one that leaves at most six digits before
  // the point taken, by masking the bits: the guess is one too small for
  // about half of all values, so a branch would be mistaken as often as not.
  const double high = a * kDoublePowers[5 - exponent];
  const double low = a * kDoublePowers[4 - exponent];
  const bool carry = high >= 1e6;
  const uint64_t takeLow = 0 - static_cast<uint64_t>(carry);
  const double scaled = std::bit_cast<double>((std::bit_cast<uint64_t>(low) & takeLow) |
                                              (std::bit_cast<uint64_t>(high) & ~takeLow));
  exponent += carry;
  // The scaled value is below 1e6 and within 2^-53 of the exact product,
  // so less than 1.2e-10 from it: unless it lies near a half, the nearest
  // integer of both is the same. Rounding up to 10^6 carries into one more
  // digit, which the exact rounding finds.
  // Adding 2^52 rounds the scaled value to an integer, which then stands in
  // the low bits of the sum.
  const double rounded = scaled + 0x1p52;
  const uint64_t digits = std::bit_cast<uint64_t>(rounded) - std::bit_cast<uint64_t>(0x1p52);
  const bool clear = inRange & (std::fabs(scaled - (rounded - 0x1p52)) < 0.5 - 1e-9);
  return digits | static_cast<uint64_t>(!clear) << 63;
}

// RoundSixDigits for each of values[0, count). Compiled also for the wider
// vector instructions where the compiler can, and that copy taken where the
// processor has them: several values are then rounded at a time.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define WITH_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef WITH_WIDE_VECTORS
#define WITH_WIDE_VECTORS
#endif
WITH_WIDE_VECTORS void RoundSixDigitsRun(const double* values, std::size_t count, int64_t* exponents,
                                         uint64_t* digits) {
  for (std::size_t i = 0; i < count; ++i) digits[i] = RoundSixDigits(values[i], exponents[i]);
}

// Writes the six digits `digits` (100000 to 999999) of a value of decimal
// exponent `exponent` as "%g" does: trailing zeros dropped, exponent form
// below 1e-4 and from 1e6 on. `at` has room for kMaxNumberText characters.
[[gnu::always_inline]] inline char* WriteSixDigits(char* at, bool negative, uint64_t digits, int exponent) {
  *at = '-';
  at += negative;
  // The six digits as text in one word, from their two halves of three,
  // so that the pieces below are stored eight bytes at a time.
  const uint32_t high = kTriples[digits / 1000];
  const uint32_t low = kTriples[digits % 1000];
  const int kept = static_cast<int>(std::max(high >> 24 & 0xF, low >> 28));
  const uint64_t text = (high & 0xFFFFFF) | uint64_t{low & 0xFFFFFF} << 24;
  if (exponent < -4 || exponent >= 6) {
    // d.ddddde-XX: the first digit, the point and the others after it in
    // one word, then the exponent part in another.
    const uint64_t mantissa = (text & 0xFF) | uint64_t{'.'} << 8 | (text >> 8) << 16;
    std::memcpy(at, &mantissa, 8);
    at += kept > 1 ? kept + 1 : 1;
    if (exponent <= -100 || exponent >= 100) {
      at[0] = 'e';
      at[1] = exponent < 0 ? '-' : '+';
      return WriteDecimal(at + 2, static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    }
    std::memcpy(at, &kExponentTexts[static_cast<std::size_t>(exponent + 99)], 4);
    return at + 4;
  }
  if (exponent >= 0) {
    // The digits before the point, then the point and the rest when any.
    const int whole = exponent + 1;
    std::memcpy(at, &text, 8);
    if (kept <= whole) return at + whole;
    const uint64_t fraction = text >> (8 * whole);
    at[whole] = '.';
    std::memcpy(at + whole + 1, &fraction, 8);
    return at + kept + 1;
  }
  // "0." and the zeros before the first digit, at most three.
  static constexpr char kLead[8] = {'0', '.', '0', '0', '0', '0', '0', '0'};
  std::memcpy(at, kLead, 8);
  at += 2 + (-exponent - 1);
  std::memcpy(at, &text, 8);
  return at + kept;
}

// WriteGeneral for what RoundSixDigits leaves: zero, infinity and NaN,
// values far from 1, ties, and roundings that carry.
[[gnu::noinline]] char* WriteGeneralRounded(char* at, double value) {
  const double a = std::fabs(value);
  if (a == 0) {
    if (std::signbit(value)) *at++ = '-';
    *at++ = '0';
    return at;
  }
  if (!std::isfinite(a)) return WritePrintf(at, "%g", value);
  int exponent = (static_cast<int>(std::bit_cast<uint64_t>(a) >> 52) - 1023) * 78913 >> 18;
  uint64_t digits = 0;
  // The exponent found as the rounding to six digits leaves one digit
  // before the point.
  for (int tries = 0;; ++tries) {
    int scale = 5 - exponent;
    if (tries == 4 || scale < 0 || scale > 19 || !ScaledRound(a, scale, digits))
      return WritePrintf(at, "%g", value);
    if (digits >= 1000000)
      ++exponent;
    else if (digits < 100000)
      --exponent;
    else
      return WriteSixDigits(at, std::signbit(value), digits, exponent);
  }
}

// WriteGeneral for `value`, whose RoundSixDigits gave `digits` and
// `exponent`.
[[gnu::always_inline]] inline char* WriteGeneralRoundedTo(char* at, double value, uint64_t digits,
                                                          int64_t exponent) {
  if (digits >= 1000000) return WriteGeneralRounded(at, value);
  return WriteSixDigits(at, std::signbit(value), digits, static_cast<int>(exponent));
}

}  // namespace

char* WriteGeneral(char* at, double value) {
  int64_t exponent;
  const uint64_t digits = RoundSixDigits(value, exponent);
  return WriteGeneralRoundedTo(at, value, digits, exponent);
}

char* WriteGeneralLines(char* at, const double* values, std::size_t count) {
  // The roundings of a run of values first, then their texts: the rounding
  // of one value does not wait on the text of the one before, whose length
  // says where the next is written.
  constexpr std::size_t kRun = 64;
  uint64_t digits[kRun];
  int64_t exponents[kRun];
  for (std::size_t from = 0; from < count; from += kRun) {
    const std::size_t run = std::min(kRun, count - from);
    const double* value = values + from;
    RoundSixDigitsRun(value, run, exponents, digits);
    for (std::size_t i = 0; i < run; ++i) {
      at = WriteGeneralRoundedTo(at, value[i], digits[i], exponents[i]);
      *at++ = '\n';
    }
  }
  return at;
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

BlockWriter::BlockWriter(std::size_t initial)
    : path_(""), file_(nullptr), failure_(kAtOnce), memory_(true), block_(new char[initial]),
      size_(initial) {}

namespace {

// Set while a file is being created on a thread of its own: a run that ends
// early (an input that fails to read) waits for it on the way out, so that
// the file is left created, as when it was created before the reading.
std::atomic<bool> creating{false};

void WaitForCreating() {
  while (creating.load()) creating.wait(true);
}

}  // namespace

BlockWriter::BlockWriter(const char* path, Creating)
    : path_(path), file_(nullptr), failure_(kAtOnce), block_(new char[kBlockSize]),
      size_(kBlockSize) {
  static const bool waited = std::atexit(WaitForCreating) == 0;
  (void)waited;
  creating = true;
  creating_ = std::make_unique<Creation>();
  // As fopen(path, "w") opens it.
  creating_->thread = std::thread([path, creation = creating_.get()] {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd >= 0) creation->file = fdopen(fd, "w");
    if (creation->file == nullptr) {
      creation->error = errno;
      if (fd >= 0) close(fd);
    }
    creating = false;
    creating.notify_all();
  });
}

BlockWriter::~BlockWriter() {
  if (creating_ != nullptr) creating_->thread.join();
}

bool BlockWriter::Create() {
  if (creating_ != nullptr) {
    creating_->thread.join();
    file_ = creating_->file;
    createError_ = creating_->error;
    creating_.reset();
  }
  return file_ != nullptr;
}

void BlockWriter::CheckCreated() {
  if (!Create()) Fail(stdout, "Error: cannot create %s: %s\n", path_, std::strerror(createError_));
}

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
  if (memory_) {
    // Kept in memory: the block grows to hold what it has and `bytes` more.
    std::size_t size = size_ * 2 > used_ + bytes ? size_ * 2 : used_ + bytes;
    std::unique_ptr<char[]> block(new char[size]);
    std::memcpy(block.get(), block_.get(), used_);
    block_ = std::move(block);
    size_ = size;
    return;
  }
  CheckCreated();
  WriteOut(block_.get(), used_);
  used_ = 0;
  if (size_ < bytes) {
    block_.reset(new char[bytes]);
    size_ = bytes;
  }
}

void BlockWriter::WriteOut(const char* text, std::size_t size) {
  errno = 0;
  if (std::fwrite(text, 1, size, file_) != size) {
    if (failure_ == kAtOnce) FailWrite(errno);
    if (firstError_ < 0) firstError_ = errno;
  }
}

bool BlockWriter::WriteText(std::string_view text) {
  // A short text that fits is gathered with the rest, so that writes stay
  // large; the block is not written out for it, which could end the run.
  constexpr std::size_t kShort = 1 << 16;
  if (memory_ || (text.size() < kShort && size_ - used_ >= text.size())) {
    Put(text);
    return true;
  }
  // A file that could not be created is reported by Finish.
  if (!Create()) return false;
  errno = 0;
  bool written = std::fwrite(block_.get(), 1, used_, file_) == used_;
  used_ = 0;
  if (written) written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  if (!written && firstError_ < 0) firstError_ = errno;
  return written || failure_ == kAtFinish;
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
