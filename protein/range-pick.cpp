// range-pick: writes the names of the nodes from the record at a start
// position through the record at an end position, as a name list. Positions
// are words compared exactly as written, never read as numbers.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/block_writer.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/file_parts.h"
#include "protein/word_pairs.h"

// Whether a part of the input ends inside a range, as far as its records
// tell: a part without a start or end position leaves it as it was.
enum class RangeState { kUnknown, kOpen, kClosed };

// What the names of a part of the input came to.
struct PartNames {
  PartRecords read;
  RangeState end = RangeState::kUnknown;
};

// Appends `name` and a line feed to `output`.
template <typename Output>
static void PutName(Output& output, std::string_view name) {
  // A short name, the usual one, is copied sixteen bytes at a time: the
  // words have readable bytes after them.
  char* out = output.Reserve(name.size() + 16);
  if (name.size() <= 16)
    std::memcpy(out, name.data(), 16);
  else
    std::memcpy(out, name.data(), name.size());
  out[name.size()] = '\n';
  output.Commit(out + name.size() + 1);
}

// Writes the names of the records of `length` bytes of `input` that lie in a
// range to `output` (a BlockWriter or KeptText), the first record's name
// being `continued` when it is not null. A part that starts in an unknown
// state writes the names up to its first start or end position, which are
// in the range only if one is open before the part, to `ifOpen` instead.
template <typename Output>
static PartNames WriteNames(FILE* input, const char* path, std::size_t length,
                            const std::string* continued, RangeState start,
                            std::string_view startKey, std::string_view endKey, Output& output,
                            KeptText& ifOpen) {
  PartNames found;
  WordPairReader records(input, path, "node", "position", length);
  if (continued != nullptr) records.Continue(*continued);
  // A range opens at a record at the start position and closes after the
  // record at the end position; both records belong to it, and a later start
  // position opens a new range.
  bool inRange = start == RangeState::kOpen;
  std::string_view name, position;
  if (start == RangeState::kUnknown) {
    while (records.NextInPart(name, position)) {
      if (position == startKey) {
        PutName(output, name);
        inRange = position != endKey;
        found.end = inRange ? RangeState::kOpen : RangeState::kClosed;
        break;
      }
      PutName(ifOpen, name);
      if (position == endKey) {
        found.end = RangeState::kClosed;
        break;
      }
    }
  }
  if (start != RangeState::kUnknown || found.end != RangeState::kUnknown) {
    while (records.NextInPart(name, position)) {
      if (inRange || position == startKey) {
        PutName(output, name);
        inRange = true;
      }
      if (position == endKey) inRange = false;
    }
    found.end = inRange ? RangeState::kOpen : RangeState::kClosed;
  }
  found.read = records.Stop();
  return found;
}

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-ecoli] [start-pos] [end-pos] [output-file]",
                      "Write the names of a stretch of positioned nodes.");
  if (argc != 5)
    Fail(stdout, "Usage: ./range-pick [input-ecoli] [start-pos] [end-pos] [output-file]\n");
  const char* inputPath = argv[1];
  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Fail(stdout, "File <%s> not found\n", inputPath);

  const std::string_view startKey = argv[2];
  const std::string_view endKey = argv[3];
  const char* outputPath = argv[4];
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  // Names are gathered in large blocks; a write that fails is reported when
  // the output is closed.
  BlockWriter output(CreateOutput(outputPath), outputPath, BlockWriter::kAtFinish);

  // The helper takes its part to start with a record, in a range or not;
  // when the part before ends inside a record, the part is read again on
  // the program's thread.
  RangeState state = RangeState::kClosed;
  RecordsInOrder order;
  HeldOutput held;
  KeptText unused;
  FileParts parts(input, inputPath);
  parts.ForEach(
      [&](unsigned thread, FILE* file, std::size_t length) {
        if (thread == 1) {
          KeptText& text = held.Start();
          return WriteNames(file, inputPath, length, nullptr, RangeState::kUnknown, startKey,
                            endKey, text, held.prefix());
        }
        held.WriteHeld(output);
        return WriteNames(file, inputPath, length, order.continued(), state, startKey, endKey,
                          output, unused);
      },
      [&](unsigned thread, PartNames& found, std::size_t part) {
        if (thread == 1) {
          if (order.continued() != nullptr)
            found = WriteNames(input, inputPath, parts.Seek(input, part), order.continued(), state,
                               startKey, endKey, output, unused);
          else
            held.Hold(state == RangeState::kOpen);
        }
        if (found.read.cutShort && part + 1 == parts.count()) {
          held.WriteHeld(output);
          output.Flush();
          WordPairReader::FailCutShort(inputPath, order.Last(found.read), "node",
                                       found.read.cutWord, "position");
        }
        if (found.end != RangeState::kUnknown) state = found.end;
        order.Take(found.read);
      });
  held.WriteHeld(output);

  std::fclose(input);
  output.Finish();
  // A range still open means the end position never followed the start: the
  // names up to the end of the input stay written, and the run fails.
  if (state == RangeState::kOpen) {
    std::printf("Error\n");
    FinishStandardOutput();
    ExitWith(1);
  }
  return 0;
}
