// One table of failure rows over every program of the suite: an output file
// on a full device, standard output on a full device, a directory as input,
// the input named again as output, a NUL byte in the input, an input cut
// short, and a number that does not fit. Each row states the exit status,
// the message (or its start) and the files left behind.
//
// A new program gets an entry in kPrograms (how it is called, with a small
// input it reads without complaint) and one row per class that applies.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

using namespace std::string_literals;

// How a program is called: its arguments, with "{in}" for the input under
// test and "{out}" for its output file, a small input that it reads without
// complaint, and any further input files it needs.
struct Program {
  std::vector<std::string> args;
  std::string input;
  std::map<std::string, std::string> others = {};
};

enum class Fault {
  kOutputFull,      // the output file is /dev/full
  kStdoutFull,      // standard output is /dev/full
  kInputDirectory,  // the input is a directory, and an output file exists already
  kSameFile,        // the output names the input: as written, through a hard link, as ./
  kNul,             // the row's input holds a NUL byte
  kCutShort,        // the row's input ends early
  kNumberTooLarge,  // the row's input or arguments hold a number that does not fit
};

enum class Stream { kOut, kErr };

// The output file after the run: none, or there with the given text (not
// compared when the text is left out).
struct Left {
  bool exists = false;
  std::optional<std::string> text;
};
const Left kNoOutput;
const Left kSomeOutput{true, std::nullopt};
Left Output(std::string text) { return {true, std::move(text)}; }
// What an output file that existed before a refused run must still hold.
const Left kOldOutput = Output("old\n");

struct Row {
  std::string program;
  Fault fault;
  int status;
  Stream stream;        // where the message goes; the other stream stays empty
  std::string message;  // the stream's start ("" for nothing); {in} and {out} replaced
  Left left;
  std::string input = "";              // replaces the program's input when given
  std::vector<std::string> args = {};  // replace the program's arguments when given
};

const std::string kGraph =
    "LEDA.GRAPH\nstring\nshort\n-2\n4\n|{a}|\n|{b}|\n|{c}|\n|{d}|\n2\n1 2 0 |{}|\n2 3 0 |{}|\n";
const std::string kNulGraph =
    "LEDA.GRAPH\nstring\nshort\n-2\n4\n|{a\0x}|\n|{b}|\n|{c}|\n|{d}|\n2\n1 2 0 |{}|\n2 3 0 |{}|\n"s;
// The graph ends inside its second edge record.
const std::string kCutGraph =
    "LEDA.GRAPH\nstring\nshort\n-2\n4\n|{a}|\n|{b}|\n|{c}|\n|{d}|\n2\n1 2 0 |{}|\n2 3";
const std::string kHugeNodeCount = "LEDA.GRAPH\nstring\nshort\n-2\n4294967298\n|{a}|\n|{b}|\n5\n";
const std::string kHugeEdgeCount =
    "LEDA.GRAPH\nstring\nshort\n-2\n2\n|{a}|\n|{b}|\n-2147483649\n1 2 0 |{}|\n";
const std::string kPaths = "[0](a) [1](b) 1\n[1](b) [0](a) 3\n";
// A count table of 42 rows, as motifscan writes it, every count `count`.
std::string CountTable(const std::string& count) {
  std::string table;
  for (int row = 1; row <= 42; ++row) table += std::to_string(row) + "\t" + count + "\n";
  return table;
}
const std::string kTable = CountTable("1");
// The census reader's report of an edge record that is not there.
const std::string kMissingEdge = "Error: node numbers must be greater than zero.\n";
const std::string kOneOfTwoEdges =
    "LEDA.GRAPH\nstring\nshort\n-2\n4\n|{a}|\n|{b}|\n|{c}|\n|{d}|\n2\n1 2 0 |{}|\n";
const std::string kFourByFour = "0\t1\t0\t0\n1\t0\t1\t0\n0\t1\t0\t0\n0\t0\t0\t0\n";

const std::map<std::string, Program> kPrograms = {
    {"motifscan", {{"{in}", "{out}"}, kGraph}},
    {"link-ratio", {{"{in}"}, kGraph}},
    {"mean-valence", {{"{in}"}, kGraph}},
    {"linkgrid", {{"{in}"}, kGraph}},
    {"size-tally", {{"{in}"}, kGraph}},
    {"gw-to-pairs", {{"{in}", "{out}"}, kGraph}},
    {"score-flip", {{"{in}", "1", "{out}"}, "a b 0.25\n"}},
    {"squash", {{"{in}", "{out}"}, "x\t3\n"}},
    {"census-scale", {{"{in}", "{out}"}, "1 3\n"}},
    {"subnet-cut", {{"{in}", "keep.txt", "{out}"}, "a b\nb c\n",
                    {{"keep.txt", "a\nb\n"}, {"edges.txt", "a b\n"}}}},
    {"mean-nearness", {{"{in}"}, kPaths}},
    {"span-peak", {{"{in}"}, kPaths}},
    {"span-mean", {{"{in}"}, kPaths}},
    {"mesh-mean", {{"{in}"}, "a 3 1\nb 1 0\n"}},
    {"hub-keep", {{"{in}", "2", "{out}"}, "a 3\nb 1\n"}},
    {"touch-pairs", {{"{in}", "{out}"}, "1 2,3\n"}},
    {"family-prune", {{"{in}", "2", "{out}"}, "A\tp\nA\tq\nB\tr\n"}},
    {"range-pick", {{"{in}", "1", "2", "{out}"}, "a 1\nb 2\n"}},
    {"residue-profile", {{"{in}", "{out}"}, "ALA\n"}},
    {"pairs-to-gw", {{"{in}", "{out}"}, "a b\nb c\n"}},
    {"gw-to-shpath", {{"{in}", "{out}"}, kGraph}},
    {"gw-to-nodestats", {{"{in}", "{out}"}, kGraph}},
    {"gw-shuffle", {{"{in}", "1", "{out}"}, kGraph}},
    {"census-z", {{"{in}", "r1.txt", "r2.txt", "{out}"}, kTable,
                  {{"r1.txt", CountTable("0")}, {"r2.txt", CountTable("2")}}}},
};

const std::string kFull = "Error: cannot write /dev/full: No space left on device\n";
const std::string kStdoutLost = "Error: cannot write standard output: No space left on device\n";
const std::string kDirectory = "Error: cannot read {in}: Is a directory\n";
const std::string kSame = "Error: {out} is the same file as the input {in}\n";
const std::string kGraphPairs = "a\tb\nb\tc\n";  // the pairs of kGraph
// Two lines, one of them ALA: the total, then the shares of the 20 codes.
const std::string kHalfAla = "2\n0.5\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";

using F = Fault;
using S = Stream;

const Row kRows[] = {
    // motifscan reports in the form of perror on standard error.
    {"motifscan", F::kOutputFull, 1, S::kErr, "/dev/full: No space left on device\n", kNoOutput},
    {"motifscan", F::kStdoutFull, 1, S::kErr, "-: No space left on device\n", kNoOutput, "",
     {"{in}", "-"}},
    {"motifscan", F::kInputDirectory, 1, S::kErr, "{in}: Is a directory\n", kOldOutput},
    {"motifscan", F::kSameFile, 1, S::kErr, kSame, kNoOutput},
    {"motifscan", F::kNul, 1, S::kErr, "Error: the name of node 1 holds a NUL character.\n",
     Output(""), kNulGraph},
    {"motifscan", F::kCutShort, 1, S::kErr, "Error: node numbers must be greater than zero.\n",
     Output(""),
     "LEDA.GRAPH\nstring\nshort\n-2\n4\n|{a}|\n|{b}|\n|{c}|\n|{d}|\n2\n1 2 0 |{}|\n"},
    {"motifscan", F::kNumberTooLarge, 1, S::kErr, "ERROR: Invalid edge count\n", kSomeOutput,
     "LEDA.GRAPH\nstring\nshort\n-2\n2\n|{a}|\n|{b}|\n18446744073709551616\n1 2 0 |{}|\n"},

    {"link-ratio", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput},
    {"link-ratio", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"link-ratio", F::kNul, 0, S::kOut, "0.333333\n", kNoOutput, kNulGraph},
    {"link-ratio", F::kCutShort, 0, S::kOut, "0.000000\n", kNoOutput,
     "LEDA.GRAPH\nstring\nshort\n-2\n4\n|{a}|\n|{b}|"},
    {"link-ratio", F::kNumberTooLarge, 1, S::kOut,
     "Error: node count 4294967298 is out of the integer range\n", kNoOutput, kHugeNodeCount},

    {"mean-valence", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput},
    {"mean-valence", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"mean-valence", F::kNul, 0, S::kOut, "1.000000\n", kNoOutput, kNulGraph},
    {"mean-valence", F::kCutShort, 0, S::kOut, "0.000000\n", kNoOutput,
     "LEDA.GRAPH\nstring\nshort\n-2\n4\n|{a}|\n|{b}|"},
    {"mean-valence", F::kNumberTooLarge, 1, S::kOut,
     "Error: edge count -2147483649 is out of the integer range\n", kNoOutput, kHugeEdgeCount},

    {"linkgrid", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput},
    {"linkgrid", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"linkgrid", F::kNul, 0, S::kOut, kFourByFour, kNoOutput, kNulGraph},
    {"linkgrid", F::kCutShort, 0, S::kOut, "0\t1\t0\t0\n1\t0\t0\t0\n0\t0\t0\t0\n0\t0\t0\t0\n",
     kNoOutput, kCutGraph},
    {"linkgrid", F::kNumberTooLarge, 1, S::kOut,
     "Error: node count 4294967298 is out of the integer range\n", kNoOutput, kHugeNodeCount},

    {"size-tally", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput},
    {"size-tally", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"size-tally", F::kNul, 0, S::kOut, "4\t2\n", kNoOutput, kNulGraph},
    {"size-tally", F::kCutShort, 0, S::kOut, "4\t0\n", kNoOutput,
     "LEDA.GRAPH\nstring\nshort\n-2\n4\n|{a}|\n|{b}|"},
    {"size-tally", F::kNumberTooLarge, 1, S::kOut,
     "Error: node count 4294967298 is out of the integer range\n", kNoOutput, kHugeNodeCount},

    {"gw-to-pairs", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"gw-to-pairs", F::kStdoutFull, 1, S::kErr, kStdoutLost, Output(kGraphPairs)},
    {"gw-to-pairs", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"gw-to-pairs", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    // A name is kept whole, NUL and all.
    {"gw-to-pairs", F::kNul, 0, S::kOut, "d\n", Output("a\0x\tb\nb\tc\n"s), kNulGraph},
    {"gw-to-pairs", F::kCutShort, 0, S::kOut, "c\nd\n", Output("a\tb\n"), kCutGraph},
    {"gw-to-pairs", F::kNumberTooLarge, 1, S::kOut,
     "Error: edge record 1 holds a number out of the integer range\n", Output(""),
     "LEDA.GRAPH\nstring\nshort\n-2\n2\n|{a}|\n|{b}|\n1\n1 99999999999999999999 0 |{}|\n"},

    {"score-flip", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"score-flip", F::kStdoutFull, 1, S::kErr, kStdoutLost, Output("a\tb\t0.75\n")},
    {"score-flip", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"score-flip", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"score-flip", F::kNul, 0, S::kOut, "1 elements are converted from similarity to distance\n",
     Output("a\0x\tb\t0.75\n"s), "a\0x b 0.25\n"s},
    {"score-flip", F::kCutShort, 1, S::kOut, "Error: Invalid element c d\n",
     Output("a\tb\t0.75\n"), "a b 0.25\nc d"},
    {"score-flip", F::kNumberTooLarge, 1, S::kOut, "Error: Invalid element a b 1e999\n",
     Output(""), "a b 1e999\n"},

    {"squash", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"squash", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"squash", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"squash", F::kNul, 1, S::kOut, "Error: line 2 of <{in}> holds a NUL character\n",
     Output("x\t0.602060\n"), "x\t3\ny\0z\t4\n"s},
    {"squash", F::kCutShort, 0, S::kOut, "", Output("x\t0.602060\ny\t0.698970\n"), "x\t3\ny\t4"},
    {"squash", F::kNumberTooLarge, 0, S::kOut, "", Output("inf\n"), std::string(400, '9') + "\n"},

    {"census-scale", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"census-scale", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"census-scale", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    // A NUL ends the list as any item that is not a number does.
    {"census-scale", F::kNul, 0, S::kOut, "", Output("0.25\n0.75\n"), "1 3\0 5\n"s},
    {"census-scale", F::kCutShort, 0, S::kOut, "", Output("0.25\n0.75\n"), "1 3."},
    {"census-scale", F::kNumberTooLarge, 1, S::kOut, "Error: number 2 of {in} is out of range\n",
     kNoOutput, "1 1e999\n"},

    {"subnet-cut", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"subnet-cut", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"subnet-cut", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"subnet-cut", F::kSameFile, 1, S::kOut, kSame, kNoOutput, "", {"edges.txt", "{in}", "{out}"}},
    // A name is compared whole: a\0x is not the listed a.
    {"subnet-cut", F::kNul, 0, S::kOut, "", Output("a\tb\n"), "a\0x b\na b\n"s},
    {"subnet-cut", F::kCutShort, 1, S::kOut,
     "Error: {in} line 2: incomplete edge \"b\": the file ends after 1 of its 2 words\n",
     Output("a\tb\n"), "a b\nb"},

    {"mean-nearness", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput},
    {"mean-nearness", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"mean-nearness", F::kNul, 0, S::kOut, "0.666667\n", kNoOutput,
     "[0](a\0x) [1](b) 1\n[1](b) [0](a) 3\n"s},
    {"mean-nearness", F::kCutShort, 1, S::kOut,
     "Error: {in} line 2: incomplete path \"[1](b) [0](a)\"", kNoOutput, "[0](a) [1](b) 1\n[1](b) [0](a)"},
    {"mean-nearness", F::kNumberTooLarge, 1, S::kOut,
     "Error: {in} line 1: source \"[18446744073709551616](a)\" has a node index too large to hold\n",
     kNoOutput, "[18446744073709551616](a) [1](b) 1\n"},

    {"span-peak", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput},
    {"span-peak", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"span-peak", F::kNul, 0, S::kOut, "3.000000\n", kNoOutput,
     "[0](a\0x) [1](b) 1\n[1](b) [0](a) 3\n"s},
    {"span-peak", F::kCutShort, 1, S::kOut, "Error: {in} line 2: incomplete path", kNoOutput,
     "[0](a) [1](b) 1\n[1](b)"},
    {"span-peak", F::kNumberTooLarge, 1, S::kOut,
     "Error: {in} line 1: distance \"-18446744073709551617\" is out of the integer range\n",
     kNoOutput, "[0](a) [1](b) -18446744073709551617\n"},

    {"span-mean", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput},
    {"span-mean", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"span-mean", F::kNul, 0, S::kOut, "2.000000\n", kNoOutput,
     "[0](a\0x) [1](b) 1\n[1](b) [0](a) 3\n"s},
    {"span-mean", F::kCutShort, 1, S::kOut, "Error: {in} line 2: incomplete path", kNoOutput,
     "[0](a) [1](b) 1\n[1](b) [0](a)"},
    {"span-mean", F::kNumberTooLarge, 1, S::kOut,
     "Error: {in} line 2: distance \"99999999999999999999\" is out of the integer range\n",
     kNoOutput, "[0](a) [1](b) 1\n[1](b) [0](a) 99999999999999999999\n"},

    {"mesh-mean", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput},
    {"mesh-mean", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"mesh-mean", F::kNul, 0, S::kOut, "0.166667\n", kNoOutput, "a\0x 3 1\nb 1 0\n"s},
    {"mesh-mean", F::kCutShort, 1, S::kOut,
     "Error: {in} line 2: incomplete node record \"b 1\": the file ends after 2 of its 3 words\n",
     kNoOutput, "a 3 1\nb 1"},
    {"mesh-mean", F::kNumberTooLarge, 1, S::kOut,
     "Error: {in} line 1: degree \"18446744073709551619\" is out of the integer range\n",
     kNoOutput, "a 18446744073709551619 1\n"},

    {"hub-keep", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"hub-keep", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"hub-keep", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"hub-keep", F::kNul, 0, S::kOut, "", Output("a\0x\n"s), "a\0x 3\nb 1\n"s},
    {"hub-keep", F::kCutShort, 1, S::kOut, "Error: {in} line 2: incomplete degree record \"b\"",
     Output("a\n"), "a 3\nb"},
    // A minimum beyond 64 bits is held at the int limit: it keeps none.
    {"hub-keep", F::kNumberTooLarge, 0, S::kOut, "", Output(""), "",
     {"{in}", "99999999999999999999999", "{out}"}},

    {"touch-pairs", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"touch-pairs", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"touch-pairs", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"touch-pairs", F::kNul, 1, S::kOut, "Error: record 2 of <{in}> holds a NUL character\n",
     Output("1\t2\n"), "1 2\n2 2,3\0,5,6\n"s},
    {"touch-pairs", F::kCutShort, 1, S::kOut,
     "Error: {in}: record 2 is cut short: residue 2 has no contact list\n",
     Output("1\t2\n1\t3\n"), "1 2,3\n2"},

    {"family-prune", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"family-prune", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"family-prune", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    // Cut at the NUL, the two lines would count as one domain A.
    {"family-prune", F::kNul, 1, S::kOut, "Error: line 1 of <{in}> holds a NUL character\n",
     kNoOutput, "A\0x\tp\nA\0y\tq\n"s},
    {"family-prune", F::kCutShort, 0, S::kOut, "", Output("A\tp\nA\tq"), "A\tp\nB\tr\nA\tq"},
    // A minimum beyond 64 bits is held at the long limit: it keeps none.
    {"family-prune", F::kNumberTooLarge, 0, S::kOut, "", Output(""), "",
     {"{in}", "99999999999999999999999", "{out}"}},

    {"range-pick", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    // The range is left open, so the closing line goes to standard output.
    {"range-pick", F::kStdoutFull, 1, S::kErr, kStdoutLost, Output("a\nb\n"), "a 1\nb 3\n"},
    {"range-pick", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"range-pick", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"range-pick", F::kNul, 0, S::kOut, "", Output("a\0x\nb\n"s), "a\0x 1\nb 2\n"s},
    {"range-pick", F::kCutShort, 1, S::kOut, "Error\n", Output("a\n"), "a 1\n"},

    {"residue-profile", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"residue-profile", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"residue-profile", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    // A line with a NUL is no residue code: it counts in the total alone.
    {"residue-profile", F::kNul, 0, S::kOut, "", Output(kHalfAla), "ALA\nAL\0A\n"s},
    {"residue-profile", F::kCutShort, 0, S::kOut, "", Output(kHalfAla), "ALA\nAR"},

    // The graph-file producers read the graph as the census does.
    {"pairs-to-gw", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"pairs-to-gw", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput, "", {"{in}", "-"}},
    {"pairs-to-gw", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"pairs-to-gw", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"pairs-to-gw", F::kNul, 1, S::kOut, "Error: {in} line 1: name \"a\" holds a NUL byte\n", kNoOutput,
     "a\0x b\n"s},
    {"pairs-to-gw", F::kCutShort, 1, S::kOut, "Error: {in} line 2: one name \"c\"; an edge needs two\n",
     kNoOutput, "a b\nc"},
    {"pairs-to-gw", F::kNumberTooLarge, 1, S::kOut, "Error: {in} line 1: score \"1e999\" is out of range\n",
     kNoOutput, "a b 1e999\n", {"-s", "1", "{in}", "{out}"}},

    {"gw-to-shpath", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"gw-to-shpath", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput, "", {"{in}", "-"}},
    {"gw-to-shpath", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"gw-to-shpath", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"gw-to-shpath", F::kNul, 1, S::kErr, "Error: the name of node 1 holds a NUL character.\n", kNoOutput,
     kNulGraph},
    {"gw-to-shpath", F::kCutShort, 1, S::kErr, kMissingEdge, kNoOutput, kOneOfTwoEdges},
    {"gw-to-shpath", F::kNumberTooLarge, 1, S::kErr, "ERROR: Invalid node count\n", kNoOutput, kHugeNodeCount},

    {"gw-to-nodestats", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"gw-to-nodestats", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput, "", {"{in}", "-"}},
    {"gw-to-nodestats", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"gw-to-nodestats", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"gw-to-nodestats", F::kNul, 1, S::kErr, "Error: the name of node 1 holds a NUL character.\n", kNoOutput,
     kNulGraph},
    {"gw-to-nodestats", F::kCutShort, 1, S::kErr, kMissingEdge, kNoOutput, kOneOfTwoEdges},
    {"gw-to-nodestats", F::kNumberTooLarge, 1, S::kErr, "ERROR: Invalid node count\n", kNoOutput,
     kHugeNodeCount},

    {"gw-shuffle", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"gw-shuffle", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput, "", {"{in}", "1", "-"}},
    {"gw-shuffle", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"gw-shuffle", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"gw-shuffle", F::kNul, 1, S::kErr, "Error: the name of node 1 holds a NUL character.\n", kNoOutput,
     kNulGraph},
    {"gw-shuffle", F::kCutShort, 1, S::kErr, kMissingEdge, kNoOutput, kOneOfTwoEdges},
    {"gw-shuffle", F::kNumberTooLarge, 1, S::kOut,
     "Error: the seed is a whole number from 0 to 18446744073709551615, not \"18446744073709551616\"\n",
     kNoOutput, "", {"{in}", "18446744073709551616", "{out}"}},

    // census-z reads every table whole before it creates its output.
    {"census-z", F::kOutputFull, 1, S::kOut, kFull, kNoOutput},
    {"census-z", F::kStdoutFull, 1, S::kErr, kStdoutLost, kNoOutput, "", {"{in}", "r1.txt", "r2.txt", "-"}},
    {"census-z", F::kInputDirectory, 1, S::kOut, kDirectory, kOldOutput},
    {"census-z", F::kSameFile, 1, S::kOut, kSame, kNoOutput},
    {"census-z", F::kNul, 1, S::kOut,
     "Error: {in} line 1: expected row 1, a tab and a whole number within 64 bits\n", kNoOutput,
     "1\t1\0\n"s + kTable.substr(4)},
    {"census-z", F::kCutShort, 1, S::kOut,
     "Error: {in} line 8: expected row 8, a tab and a whole number within 64 bits\n", kNoOutput,
     kTable.substr(0, 30)},
    {"census-z", F::kNumberTooLarge, 1, S::kOut,
     "Error: {in} line 1: expected row 1, a tab and a whole number within 64 bits\n", kNoOutput,
     "1\t9223372036854775808\n" + kTable.substr(4)},
};

const char* FaultName(Fault fault) {
  switch (fault) {
    case F::kOutputFull: return "OutputFull";
    case F::kStdoutFull: return "StdoutFull";
    case F::kInputDirectory: return "InputDirectory";
    case F::kSameFile: return "SameFile";
    case F::kNul: return "Nul";
    case F::kCutShort: return "CutShort";
    case F::kNumberTooLarge: return "NumberTooLarge";
  }
  return "";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// One run of a row: the call and the paths that stand for {in} and {out}.
struct Trial {
  ToolCall call;
  std::string in = "in.txt";
  std::string out = "out.txt";
};

// The runs a row makes: one, or three spellings of the same file.
std::vector<Trial> TrialsOf(const Row& row) {
  const Program& program = kPrograms.at(row.program);
  Trial base;
  base.call.inputs = program.others;
  base.call.inputs["in.txt"] = row.input.empty() ? program.input : row.input;
  if (row.fault == F::kOutputFull) base.out = "/dev/full";
  if (row.fault == F::kStdoutFull) base.call.stdoutPath = "/dev/full";
  if (row.fault == F::kInputDirectory) {
    base.in = ".";
    base.call.inputs["out.txt"] = "old\n";
  }
  std::vector<Trial> trials;
  if (row.fault != F::kSameFile) {
    trials.push_back(base);
  } else {
    for (std::string spelling : {"in.txt", "link.txt", "./in.txt"}) {
      Trial trial = base;
      trial.out = spelling;
      if (spelling == "link.txt") trial.call.links["link.txt"] = "in.txt";
      trials.push_back(trial);
    }
  }
  for (Trial& trial : trials)
    for (const std::string& arg : row.args.empty() ? program.args : row.args)
      trial.call.args.push_back(Replace(Replace(arg, "{in}", trial.in), "{out}", trial.out));
  return trials;
}

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.program << " " << FaultName(row.fault);
}

class FailureTable : public testing::TestWithParam<Row> {};

TEST_P(FailureTable, StatusMessageAndFilesLeft) {
  const Row& row = GetParam();
  for (const Trial& trial : TrialsOf(row)) {
    SCOPED_TRACE(row.program + " with output " + trial.out);
    ToolRun run = RunTool(row.program, trial.call);
    EXPECT_EQ(run.status, row.status);

    std::string message = Replace(Replace(row.message, "{in}", trial.in), "{out}", trial.out);
    const std::string& shown = row.stream == S::kOut ? run.out : run.err;
    const std::string& other = row.stream == S::kOut ? run.err : run.out;
    if (message.empty())
      EXPECT_EQ(shown, "");
    else
      EXPECT_EQ(shown.substr(0, message.size()), message) << shown;
    EXPECT_EQ(other, "");

    // Every input is left as it was, and no file appears but the output.
    std::map<std::string, std::string> expected = trial.call.inputs;
    for (const auto& [link, target] : trial.call.links) expected[link] = expected[target];
    expected.erase("out.txt");
    if (row.left.exists) {
      EXPECT_TRUE(run.HasFile("out.txt"));
      expected["out.txt"] = row.left.text ? *row.left.text : run.files["out.txt"];
    }
    EXPECT_EQ(run.files, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllPrograms, FailureTable, testing::ValuesIn(kRows),
    [](const testing::TestParamInfo<Row>& info) {
      std::string name = std::to_string(info.index) + "_" + info.param.program + "_" +
                         FaultName(info.param.fault);
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
