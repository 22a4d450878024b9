// range-pick: writes the names of the nodes from the record at a start
// position through the record at an end position, as a name list. Positions
// are words compared exactly as written, never read as numbers.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// A start or end position, compared with the positions read: a short one,
// the usual kind, eight bytes at once, since the words read have readable
// bytes after them.
class PositionKey {
 public:
  explicit PositionKey(std::string_view key) : key_(key) {
    char head[8] = {}, mask[8] = {};
    for (std::size_t i = 0; i < key.size() && i < 8; ++i) {
      head[i] = key[i];
      mask[i] = '\xff';
    }
    std::memcpy(&head_, head, 8);
    std::memcpy(&mask_, mask, 8);
  }

  bool Matches(std::string_view position) const {
    if (position.size() != key_.size()) return false;
    if (position.size() > 8) return position == key_;
    std::uint64_t word;
    std::memcpy(&word, position.data(), 8);
    return ((word ^ head_) & mask_) == 0;
  }

 private:
  std::string_view key_;
  std::uint64_t head_;  // the first eight bytes of the key, zeros after it
  std::uint64_t mask_;  // all ones over the key's bytes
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
                            const PositionKey& startKey, const PositionKey& endKey,
                            Output& output, KeptText& ifOpen) {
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
      if (startKey.Matches(position)) {
        PutName(output, name);
        inRange = !endKey.Matches(position);
        found.end = inRange ? RangeState::kOpen : RangeState::kClosed;
        break;
      }
      PutName(ifOpen, name);
      if (endKey.Matches(position)) {
        found.end = RangeState::kClosed;
        break;
      }
    }
  }
  if (start != RangeState::kUnknown || found.end != RangeState::kUnknown) {
    while (records.NextInPart(name, position)) {
      if (inRange || startKey.Matches(position)) {
        PutName(output, name);
        inRange = true;
      }
      if (endKey.Matches(position)) inRange = false;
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

  const PositionKey startKey(argv[2]);
  const PositionKey endKey(argv[3]);
  const char* outputPath = argv[4];
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);
  // Names are gathered in large blocks; a write that fails is reported when
  // the output is closed.
  BlockWriter output(CreateOutput(outputPath), outputPath, BlockWriter::kAtFinish);

  // A part's names are kept until the part's turn, the part taken to start
  // with a record, in a range or not; when the part before ends inside a
  // record, the part is read again in its turn.
  FileParts parts(input, inputPath);
  std::vector<KeptText> kept(FileParts::kSlots, KeptText(FileParts::kPartSize));
  std::vector<KeptText> ifOpen(FileParts::kSlots);
  RangeState state = RangeState::kClosed;
  RecordsInOrder order;
  PartRecords cut;  // of the last part, when it ends inside a record
  const bool whole = parts.InTurns(
      [&](unsigned, FILE* file, std::size_t length, unsigned slot) {
        if (parts.count() == 1)
          return WriteNames(file, inputPath, length, nullptr, state, startKey, endKey, output,
                            ifOpen[slot]);
        kept[slot].Clear();
        ifOpen[slot].Clear();
        return WriteNames(file, inputPath, length, nullptr, RangeState::kUnknown, startKey, endKey,
                          kept[slot], ifOpen[slot]);
      },
      [&](unsigned, FILE* file, PartNames& found, std::size_t part, unsigned slot) {
        if (order.continued() != nullptr) {
          found = WriteNames(file, inputPath, parts.Seek(file, part), order.continued(), state,
                             startKey, endKey, output, ifOpen[slot]);
        } else if (parts.count() > 1) {
          if (state == RangeState::kOpen) output.WriteText(ifOpen[slot].Text());
          output.WriteText(kept[slot].Text());
        }
        if (found.read.cutShort && part + 1 == parts.count()) {
          cut = std::move(found.read);
          cut.records = order.Last(cut);
          return false;
        }
        if (found.end != RangeState::kUnknown) state = found.end;
        order.Take(found.read);
        return true;
      });
  if (!whole) {
    output.Flush();
    WordPairReader::FailCutShort(inputPath, cut.records, "node", cut.cutWord, "position");
  }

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
