// pairs-to-gw: turns an interaction edge list (two node names per line, as
// databases export them) into a LEDA graph file: nodes numbered in order of
// first appearance, each undirected edge once, self-loops and repeated pairs
// dropped. Says on standard error what it kept and what it dropped.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/output.h"
#include "common/block_writer.h"
#include "common/program_info.h"
#include "common/file_parts.h"
#include "common/run_threads.h"
#include "ledastats/edge_list.h"

namespace {

[[noreturn]] void Usage(const char* program) {
  Fail(stdout, "Usage: %s [-H] [-s MIN] <edge list> <output graph>\n", program);
}

// The edge records. Edge records name nodes by number; each number's text
// is made once, in a place of its own wide enough to be copied whole. A
// large graph's records are formatted a run of edges at a time on two
// threads, the runs written in order.
void WriteEdges(const EdgeListGraph& g, BlockWriter& out) {
  constexpr std::size_t kWidth = 16;
  std::vector<char> numbers(kWidth * g.NodeCount());
  std::vector<std::uint8_t> digits(g.NodeCount());
  for (std::size_t i = 0; i < g.NodeCount(); ++i) {
    char* at = numbers.data() + kWidth * i;
    digits[i] = static_cast<std::uint8_t>(WriteDecimal(at, i + 1) - at);
  }
  // Raw pointers, which the text written through a char pointer cannot
  // change as far as the compiler knows, unlike the vectors holding them.
  const char* const numberText = numbers.data();
  const std::uint8_t* const numberDigits = digits.data();
  const auto* const edges = g.edges.data();
  auto putNumber = [numberText, numberDigits](char* at, std::uint32_t node) {
    std::memcpy(at, numberText + kWidth * node, kWidth);
    return at + numberDigits[node];
  };
  // Room is taken for a run of records at once.
  constexpr std::size_t kRecordRoom = 2 * kWidth + 8;
  constexpr std::size_t kRoomRun = 1024;
  auto write = [&](std::size_t from, std::size_t to, BlockWriter& text) {
    for (std::size_t first = from; first < to; first += kRoomRun) {
      const std::size_t last = std::min(to, first + kRoomRun);
      char* at = text.Reserve((last - first) * kRecordRoom);
      for (std::size_t i = first; i < last; ++i) {
        at = putNumber(at, edges[i].first);
        *at++ = ' ';
        at = putNumber(at, edges[i].second);
        std::memcpy(at, " 0 |{}|\n", 8);
        at += 8;
      }
      text.Commit(at);
    }
  };
  constexpr std::size_t kRun = std::size_t{1} << 14;
  const std::size_t m = g.edges.size();
  if (m < 2 * kRun) return write(0, m, out);
  // A run's text is kept until its turn and then written, a failed write
  // kept for Finish, since a turn may come on either thread.
  std::vector<KeptText> texts(FileParts::kSlots, KeptText(kRun * 24));
  PartsInTurns<FileParts::kSlots>(
      (m + kRun - 1) / kRun, 2,
      [&](unsigned, std::size_t run, unsigned slot) {
        texts[slot].Clear();
        write(run * kRun, std::min(m, (run + 1) * kRun), texts[slot]);
        return true;
      },
      [&](unsigned, std::size_t, unsigned slot, bool) { return out.WriteText(texts[slot].Text()); });
}

void WriteGraph(const EdgeListGraph& g, BlockWriter& out) {
  const char header[] = "LEDA.GRAPH\nstring\nshort\n-2\n";
  out.Put(header, sizeof header - 1);
  out.PutNumber(g.NodeCount());
  out.Put('\n');
  for (std::size_t i = 0; i < g.NodeCount(); ++i) {
    const std::string_view name = g.Name(i);
    char* at = out.Reserve(name.size() + 5);
    at = std::copy(name.begin(), name.end(), std::copy_n("|{", 2, at));
    out.Commit(std::copy_n("}|\n", 3, at));
  }
  out.PutNumber(g.edges.size());
  out.Put('\n');
  WriteEdges(g, out);
}

}  // namespace

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[-H] [-s MIN] <edge list> <output graph>",
                      "Turn an interaction edge list into a LEDA graph file.");
  const char* program = argc > 0 ? argv[0] : "pairs-to-gw";
  EdgeListOptions options;
  const char* minText = nullptr;
  // Options stand before the paths ("+": the first path ends them).
  opterr = 0;
  for (int option; (option = getopt(argc, argv, "+Hs:")) != -1;) {
    if (option == 'H') {
      options.skipHeader = true;
    } else if (option == 's') {
      minText = optarg;
    } else {
      Usage(program);
    }
  }
  if (argc - optind != 2) Usage(program);
  if (minText != nullptr) {
    options.scoreCut = true;
    switch (ParseScore(minText, options.minScore)) {
      case ScoreParse::kNotANumber: Fail(stdout, "Error: -s takes a number, not \"%s\"\n", minText);
      case ScoreParse::kOutOfRange: Fail(stdout, "Error: -s %s is out of range\n", minText);
      case ScoreParse::kNumber: break;
    }
  }
  const char* inPath = argv[optind];
  const char* outPath = argv[optind + 1];

  FILE* in = std::fopen(inPath, "rb");
  if (in == nullptr) Fail(stdout, "File <%s> not found\n", inPath);
  CheckReadable(in, inPath);
  RefuseSameFile(stdout, inPath, outPath);
  // The whole list is read before the output is created: a bad line leaves
  // an existing output file as it was.
  const EdgeListGraph g = ReadEdgeList(in, inPath, options);
  std::fclose(in);

  BlockWriter out(outPath);
  WriteGraph(g, out);
  out.Finish();

  std::fprintf(stderr, "pairs-to-gw: %zu nodes, %zu edges; dropped %lld self-loops, %lld repeated pairs",
               g.NodeCount(), g.edges.size(), g.selfLoops, g.repeated);
  if (options.scoreCut) std::fprintf(stderr, ", %lld lines scored below %s", g.belowScore, minText);
  std::fprintf(stderr, "\n");
  return 0;
}
