// The LEDA graph reading shared by the network statistics programs.
#include "ledastats/leda_reader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <sys/stat.h>

#include "common/number_input.h"
#include "common/output.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The next unread byte, or EOF once the file is exhausted. A file that fails
// to read is not an early end: its counts would be reported as 0.
int Peek(LedaInput& in) {
  if (in.next == in.end) {
    in.end = std::fread(in.buffer.data(), 1, in.buffer.size(), in.file);
    in.next = 0;
    in.looked.spaces = 0;
    if (in.end == 0 && std::ferror(in.file))
      FailRead(in.path, errno);
    if (in.end == 0) return EOF;
  }
  return static_cast<unsigned char>(in.buffer[in.next]);
}

// The blanks, and the token after them, are scanned within the buffer a run
// at a time; Peek refills it when a run reaches its end.
void SkipBlanks(LedaInput& in) {
  while (Peek(in) != EOF) {
    const char* buffer = in.buffer.data();
    while (in.next < in.end && IsBlank(static_cast<unsigned char>(buffer[in.next]))) ++in.next;
    if (in.next < in.end) return;
  }
}

// Moves past the rest of the current token, handing each run of it to
// `take(begin, end)`.
template <class Take>
void ScanToken(LedaInput& in, Take take) {
  while (Peek(in) != EOF) {
    const char* buffer = in.buffer.data();
    std::size_t begin = in.next;
    while (in.next < in.end && !IsBlank(static_cast<unsigned char>(buffer[in.next]))) ++in.next;
    take(buffer + begin, buffer + in.next);
    if (in.next < in.end) return;
  }
}

// Digits add up in a wider type that stops growing past any int, so a long
// run of digits saturates instead of overflowing.
long long AddDigit(long long value, int c) {
  constexpr long long kCeiling = 1LL << 40;
  value = value * 10 + (c - '0');
  return value > kCeiling ? kCeiling : value;
}

bool FitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }

// The length of a token's sign and leading digits, the part a count is read
// from; 0 when there are no leading digits.
std::size_t LeadingNumberLength(const std::string& token) {
  std::size_t sign = !token.empty() && (token[0] == '-' || token[0] == '+') ? 1 : 0;
  std::size_t end = sign;
  while (end < token.size() && IsDigit(token[end])) ++end;
  return end == sign ? 0 : end;
}

// The value of a token's leading number, saturated well beyond the int range
// so that its sign and whether it fits are still known.
long long WideValue(const std::string& token) {
  const std::size_t length = LeadingNumberLength(token);
  if (length == 0) return 0;
  bool negative = token[0] == '-';
  long long magnitude = 0;
  for (std::size_t i = IsDigit(token[0]) ? 0 : 1; i < length; ++i)
    magnitude = AddDigit(magnitude, token[i]);
  return negative ? -magnitude : magnitude;
}

// One "%d" conversion: blanks skipped, an optional sign, at least one digit.
// A number beyond the int range has no place in an edge record: it is
// reported with the record rather than held at a limit that would name a
// different node.
bool ReadNumber(LedaInput& in, int& number) {
  SkipBlanks(in);
  int c = Peek(in);
  bool negative = c == '-';
  if (c == '-' || c == '+') {
    ++in.next;
    c = Peek(in);
  }
  if (!IsDigit(c)) return false;
  long long magnitude = 0;
  while (Peek(in) != EOF) {
    const char* buffer = in.buffer.data();
    std::size_t at = in.next;
    for (; at < in.end && IsDigit(static_cast<unsigned char>(buffer[at])); ++at)
      magnitude = AddDigit(magnitude, buffer[at]);
    in.next = at;
    if (at < in.end) break;
  }
  const long long value = negative ? -magnitude : magnitude;
  if (!FitsInt(value))
    Fail(stdout, "Error: edge record %ld holds a number out of the integer range\n",
         in.edgeRecord);
  number = static_cast<int>(value);
  return true;
}

// Steps over one token without keeping it; false at end of file.
bool SkipToken(LedaInput& in) {
  SkipBlanks(in);
  if (Peek(in) == EOF) return false;
  ScanToken(in, [](const char*, const char*) {});
  return true;
}

// A count that does not fit an int is reported with the digits as written:
// held at a limit it would pass for a plausible, wrong count.
int CountValue(const std::string& token, const char* what) {
  long long value = WideValue(token);
  if (!FitsInt(value))
    Fail(stdout, "Error: %s %s is out of the integer range\n", what,
         token.substr(0, LeadingNumberLength(token)).c_str());
  return static_cast<int>(value);
}

int ReadCountToken(LedaInput& in, const char* what) {
  std::string token;
  ReadToken(in, token);
  return CountValue(token, what);
}

}  // namespace

LedaInput OpenGraph(const char* path, const char* notFoundFormat) {
  LedaInput in;
  in.file = std::fopen(path, "rb");
  if (in.file == nullptr) Fail(stdout, notFoundFormat, path);
  in.path = path;
  in.buffer.resize(kBufferSize);
  Peek(in);  // an unreadable input is reported before any output file exists
  return in;
}

void CloseGraph(LedaInput& in) {
  std::fclose(in.file);
  in.file = nullptr;
}

bool ReadToken(LedaInput& in, std::string& token) {
  token.clear();
  SkipBlanks(in);
  if (Peek(in) == EOF) return false;
  ScanToken(in, [&token](const char* begin, const char* end) { token.append(begin, end); });
  return true;
}

int TokenValue(const std::string& token) {
  return static_cast<int>(std::clamp<long long>(WideValue(token), INT_MIN, INT_MAX));
}

int ReadNodeCountAdaptive(LedaInput& in) {
  for (int i = 0; i < 3; ++i) SkipToken(in);
  std::string token;
  ReadToken(in, token);
  // A negative fourth token, of any size, is the direction marker.
  if (WideValue(token) < 0) ReadToken(in, token);
  return CountValue(token, "node count");
}

int ReadNodeCountFixed(LedaInput& in) {
  for (int i = 0; i < 4; ++i) SkipToken(in);
  return ReadCountToken(in, "node count");
}

int SkipNodes(LedaInput& in, int nodeCount) {
  int read = 0;
  while (read < nodeCount && SkipToken(in)) ++read;
  return read;
}

int ReadEdgeCount(LedaInput& in) { return ReadCountToken(in, "edge count"); }

GraphCounts ReadCounts(LedaInput& in) {
  GraphCounts counts;
  counts.nodes = ReadNodeCountAdaptive(in);
  SkipNodes(in, counts.nodes);
  counts.edges = ReadEdgeCount(in);
  return counts;
}

// A record in its usual shape, read at once: it lies whole in the next 64
// bytes of the buffer, and its three numbers are words of up to eight
// digits. False, with nothing read, for any other record.
static bool ReadUsualEdgeRecord(LedaInput& in, int& source, int& target) {
  // Eight bytes past the start of a number are looked at.
  if (in.end - in.next < 64 + 8) return false;
  std::string_view words[4];  // source, target, reversal, label
  // Records are short: the bytes looked at for one usually hold the next.
  std::size_t stop = in.looked.Words(in.buffer.data(), in.next, words, 4, 48);
  int reversal = 0;
  if (stop == 0 || !ConvertShortInt(words[0].data(), words[0].size(), source) ||
      !ConvertShortInt(words[1].data(), words[1].size(), target) ||
      !ConvertShortInt(words[2].data(), words[2].size(), reversal))
    return false;
  in.next += stop;
  return true;
}

bool ReadEdgeRecord(LedaInput& in, int& source, int& target) {
  ++in.edgeRecord;
  if (ReadUsualEdgeRecord(in, source, target)) return true;
  int reversal = 0;
  return ReadNumber(in, source) && ReadNumber(in, target) && ReadNumber(in, reversal) &&
         SkipToken(in);
}

bool ReadPosition(const LedaInput& in, off_t& offset, off_t& size) {
  struct stat info;
  if (fstat(fileno(in.file), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const off_t read = ftello(in.file);
  if (read < 0) return false;
  offset = read - static_cast<off_t>(in.end - in.next);
  size = info.st_size;
  return true;
}

void ReadOnFrom(LedaInput& in, off_t offset, long records) {
  if (fseeko(in.file, offset, SEEK_SET) != 0) FailRead(in.path, errno);
  in.next = in.end = 0;
  in.looked.spaces = 0;
  in.edgeRecord = records;
}

void CheckEdgeEnds(int record, int source, int target, int nodeCount) {
  auto inGraph = [nodeCount](int node) { return node >= 1 && node <= nodeCount; };
  if (!inGraph(source) || !inGraph(target))
    Fail(stdout, "Error: edge record %d (%d %d) names a node outside 1 to %d\n", record,
         source, target, nodeCount);
}

void GetNodeName(std::string& name, const std::string& token) {
  if (token.size() <= 4)
    name.clear();
  else
    name.assign(token, 2, token.size() - 4);
}
