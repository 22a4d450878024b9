// The table programs share a regular file out in parts to two threads: the
// in-memory writer each part's text goes to, and the programs on large files
// with a tricky line somewhere, against the same input from a pipe, which one
// thread reads.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/block_writer.h"
#include "tests/support/run_tool.h"
#include "tests/tables/failure_checks.h"

namespace {

TEST(TwoThreads, WriterInMemoryKeepsEverything) {
  BlockWriter text;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    text.PutGeneral(i / 7.0);
    text.Put('\n');
    char line[32];
    expected.append(line, std::snprintf(line, sizeof line, "%g\n", i / 7.0));
  }
  EXPECT_EQ(text.Text(), expected);
  text.Clear();
  text.Put("again");
  EXPECT_EQ(text.Text(), "again");
}

// Runs `program` on `input` as a file and from a pipe; both runs must end
// alike, with the same messages and the same output file.
void ExpectFileAsPipe(const std::string& program, std::vector<std::string> args,
                      const std::string& input) {
  ToolRun file = RunTool(program, args, {{"in.txt", input}});
  ToolCall call;
  call.args = args;
  call.args[0] = "/dev/stdin";
  call.stdinText = input;
  ToolRun pipe = RunTool(program, call);
  std::string out = pipe.out;
  for (std::size_t at; (at = out.find("/dev/stdin")) != std::string::npos;) out.replace(at, 10, "in.txt");
  EXPECT_EQ(file.status, pipe.status);
  EXPECT_EQ(file.out, out);
  EXPECT_EQ(file.files["out.txt"], pipe.files["out.txt"]);
}

// About `size` bytes of `line(i)`, with `tricky` in place of the line at
// each of a few places: in 600 kB, in first and second halves of blocks of
// 256 kB and of 512 kB; in 4.5 MB, in each of the three parts of 2 MB that
// the two threads take in turn.
template <class Line>
std::vector<std::string> LargeInputs(Line line, const std::string& tricky,
                                     double size = 600000) {
  std::vector<std::string> inputs;
  for (double place : {0.3, 0.6, 0.9}) {
    std::string text;
    bool placed = false;
    for (int i = 0; text.size() < size; ++i) {
      if (!placed && text.size() >= place * size) {
        text += tricky;
        placed = true;
      } else {
        text += line(i);
      }
    }
    inputs.push_back(text);
  }
  return inputs;
}

TEST(TwoThreads, CensusScaleOnLargeFiles) {
  auto count = [](int i) { return std::to_string(i * 7919 % 1000003) + (i % 3 == 0 ? " " : "\n"); };
  for (const std::string tricky : {"", "2.5\n", "x\n", "1e999\n", "-4\n", "12345678901\n", "1-2\n"}) {
    SCOPED_TRACE("tricky \"" + tricky + "\"");
    for (const std::string& input : LargeInputs(count, tricky))
      ExpectFileAsPipe("census-scale", {"in.txt", "out.txt"}, input);
  }
}

TEST(TwoThreads, CensusScaleSumsLargeCountsInOrder) {
  // Counts near 2^53 after small ones: the sum of a part overflows the
  // exact range of a double, and a 64-bit sum of a part wraps around; in
  // 900 kB within one part, in 4.5 MB in parts after a part of small ones.
  for (std::size_t small : {300000, 2200000}) {
    std::string input;
    for (int i = 0; input.size() < small; ++i) input += std::to_string(i % 1000) + "\n";
    for (int i = 0; input.size() < small * 2 + 300000; ++i)
      input += std::to_string(9007199254740000 + i) + "\n";
    ExpectFileAsPipe("census-scale", {"in.txt", "out.txt"}, input);
  }
}

TEST(TwoThreads, SquashOnLargeFiles) {
  auto row = [](int i) {
    return "g" + std::to_string(i) + "\t" + std::to_string(i % 1000) + "\t" + std::to_string(i * 31) + "\n";
  };
  const std::string tooLong(10000, 'x');
  for (const std::string& tricky : std::vector<std::string>{"a\tb\n", std::string("nul\t\0\n", 6), tooLong + "\n", " 5 \t\t6\t\n"}) {
    SCOPED_TRACE("tricky \"" + tricky.substr(0, 20) + "\"");
    for (const std::string& input : LargeInputs(row, tricky))
      ExpectFileAsPipe("squash", {"in.txt", "out.txt"}, input);
  }
}

TEST(TwoThreads, ScoreFlipOnLargeFiles) {
  auto pair = [](int i) {
    return "P" + std::to_string(i) + " Q" + std::to_string(i * 13) + " 0." + std::to_string(i % 997) + "\n";
  };
  for (const std::string tricky : {"a b 1\n", "a b\n", "\n", "a b c d\n", "a b 1e-9\n", "a b x\n"}) {
    SCOPED_TRACE("tricky \"" + tricky + "\"");
    for (const std::string& input : LargeInputs(pair, tricky))
      ExpectFileAsPipe("score-flip", {"in.txt", "0.75", "out.txt"}, input);
  }
}

// Inputs of several parts: a part whose text is written before the part
// that stops the run, and parts after it that are scanned but not written.
TEST(TwoThreads, ProgramsOnFilesOfSeveralParts) {
  constexpr double kSize = 4.5e6;
  auto count = [](int i) { return std::to_string(i * 7919LL % 1000003) + "\n"; };
  for (const std::string tricky : {"", "x\n", "1-2\n"}) {
    SCOPED_TRACE("census-scale, tricky \"" + tricky + "\"");
    for (const std::string& input : LargeInputs(count, tricky, kSize))
      ExpectFileAsPipe("census-scale", {"in.txt", "out.txt"}, input);
  }
  auto row = [](int i) { return "g" + std::to_string(i) + "\t" + std::to_string(i % 1000) + "\n"; };
  for (const std::string& tricky : {std::string("a\tb\n"), std::string(10000, 'x') + "\n"}) {
    SCOPED_TRACE("squash, tricky \"" + tricky.substr(0, 20) + "\"");
    for (const std::string& input : LargeInputs(row, tricky, kSize))
      ExpectFileAsPipe("squash", {"in.txt", "out.txt"}, input);
  }
  auto pair = [](int i) { return "P" + std::to_string(i) + " Q " + std::to_string(i % 97) + "\n"; };
  for (const std::string tricky : {"a b 1\n", "a b\n"}) {
    SCOPED_TRACE("score-flip, tricky \"" + tricky + "\"");
    for (const std::string& input : LargeInputs(pair, tricky, kSize))
      ExpectFileAsPipe("score-flip", {"in.txt", "0.75", "out.txt"}, input);
  }
}

// An output that cannot be created or written is reported as on a small
// input, also when the input holds a line that stops the run.
TEST(TwoThreads, OutputFailuresOnFilesOfSeveralParts) {
  std::string counts, rows, pairs;
  for (int i = 0; counts.size() < 4500000; ++i) counts += std::to_string(i * 7919LL % 1000003) + "\n";
  for (int i = 0; rows.size() < 4500000; ++i) rows += "g" + std::to_string(i) + "\t" + std::to_string(i % 1000) + "\n";
  for (int i = 0; pairs.size() < 4500000; ++i) pairs += "P" + std::to_string(i) + " Q 0.5\n";
  ExpectOutputFailuresReported("census-scale", {"in.txt"}, counts);
  ExpectOutputFailuresReported("squash", {"in.txt"}, rows);
  ExpectOutputFailuresReported("score-flip", {"in.txt", "0.75"}, pairs + "bad\n" + pairs);
}

}  // namespace
