// hub-keep: the names of the nodes whose degree is at least a given minimum,
// from a file of (name, degree) records, written one per line in input order.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "common/output.h"
#include "common/program_info.h"
#include "common/stream_append.h"
#include "edgelist/record_scan.h"
#include "edgelist/word_reader.h"

// Text without leading digits gives 0, so that every node of degree 0 or more
// passes; a minimum beyond the int range is held at the nearest int, so that
// it still keeps all or none.
static int MinimumDegree(const char* text) {
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The names one chunk of the file's usual records keeps, those whose degree
// is a short int.
struct ChunkHubs {
  bool operator()(const std::string_view* record) {
    int degree;
    if (!ConvertMixedShortInt(record[1].data(), record[1].size(), degree)) return false;
    lines.Line(record[0], degree >= minimum);
    return true;
  }
  void Clear() { lines.Clear(); }

  int minimum = 0;
  ChunkLines lines;
};

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-file] [min-degree] [output-file]",
                      "List the nodes whose degree reaches a minimum.");
  if (argc != 4)
    Fail(stdout, "Usage: %s [input-file] [min-degree] [output-file]\n",
         argc > 0 ? argv[0] : "hub-keep");
  const char* inPath = argv[1];
  const char* outPath = argv[3];
  FILE* in = OpenInput(inPath);
  int minimum = MinimumDegree(argv[2]);
  RefuseSameFile(stdout, inPath, outPath);
  FILE* out = CreateOutput(outPath);
  // Names go out through the stream's own buffer, enlarged: a run that ends
  // on a bad record still leaves the names before it in the file.
  // The buffer is given, not just its size: without one the C library keeps
  // its page-sized buffer, and a write call goes out every 4 KB.
  static char buffer[1 << 20];
  std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

  ChunkHubs blank;
  blank.minimum = minimum;
  long taken = TakeUsualRecords<2>(in, inPath, blank, [out](ChunkHubs& chunk) {
    chunk.lines.WriteTo(out);
    return true;
  });
  if (taken >= 0) {
    WordReader reader(in, inPath);
    reader.Skip(taken, 2);
    std::string_view record[2];  // name, degree
    while (reader.NextRecord(record, 2, "degree record")) {
      if (reader.Integer(record[1], "degree") < minimum) continue;
      AppendLine(out, record[0]);
    }
  }

  std::fclose(in);
  CloseOutput(out, outPath);
  return 0;
}
