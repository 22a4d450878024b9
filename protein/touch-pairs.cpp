// touch-pairs: turns a residue contact file (each residue followed by the
// comma-joined residues in contact with it, or "-") into an edge list with
// one edge per listed contact. Identifiers are copied as text.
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

// The longest contact list: the line buffer of the contact tokenizer holds
// 10000 characters with the terminator.
constexpr std::size_t kMaxListLength = 9999;

// A contact list the tokenizer cannot take: one too long for its line
// buffer, or one with a NUL, which would end it as a C string.
enum class Fault { kNone, kTooLong, kNul };

// What the edges of a part of the input came to.
struct PartEdges {
  PartRecords read;  // the faulty record the last one read
  Fault fault = Fault::kNone;
  std::string residue;  // of a faulty record
};

// The usual record: a residue of at most 15 characters and a contact list
// of at most 63, whose edges take at most kShortRoom bytes.
constexpr std::size_t kShortResidue = 15;
constexpr std::size_t kShortList = 63;
constexpr std::size_t kShortRoom = 768;

// Writes the edges of a usual record at `out` and returns their end, or null
// when the contact list holds a NUL. The commas of the list are found as
// bits, sixteen bytes at a time, and each edge is copied in pieces of sixteen
// bytes: the words have readable bytes after them, and the bytes past each
// edge are written over by the next.
static inline char* WriteShortRecord(char* out, std::string_view residue, std::string_view list) {
  std::uint64_t commas = 0, nuls = 0;
  for (std::size_t at = 0; at < list.size(); at += 16) {
    commas |= std::uint64_t{ByteMask16(list.data() + at, ',')} << at;
    nuls |= std::uint64_t{ByteMask16(list.data() + at, '\0')} << at;
  }
  const std::uint64_t inside = (std::uint64_t{1} << list.size()) - 1;
  if ((nuls & inside) != 0) return nullptr;
  const std::size_t tab = residue.size();
  // Commas join the contacts; a run of them never yields an empty contact.
  std::uint64_t stops = (commas & inside) | (inside + 1);
  std::size_t from = 0;
  for (; stops != 0; stops &= stops - 1) {
    const std::size_t stop = __builtin_ctzll(stops);
    if (stop > from) {
      const std::size_t contact = stop - from;
      std::memcpy(out, residue.data(), 16);
      out[tab] = '\t';
      std::memcpy(out + tab + 1, list.data() + from, 16);
      if (contact > 16) std::memcpy(out + tab + 17, list.data() + from + 16, contact - 16);
      out += tab + 1 + contact;
      *out++ = '\n';
    }
    from = stop + 1;
  }
  return out;
}

// Writes the edges of the records of `length` bytes of `input` to `output`
// (a BlockWriter or KeptText), the first record's residue being `continued`
// when it is not null; stops before a faulty record.
template <typename Output>
static PartEdges WriteEdges(FILE* input, const char* path, std::size_t length,
                            const std::string* continued, Output& output) {
  PartEdges found;
  WordPairReader records(input, path, "residue", "contact list", length);
  if (continued != nullptr) records.Continue(*continued);
  std::string_view residue, contactList;
  while (records.NextInPart(residue, contactList)) {
    // "-" stands for a residue with no contacts (or for no residue at all).
    if (residue == "-" || contactList == "-") continue;
    if (residue.size() <= kShortResidue && contactList.size() <= kShortList) {
      if (char* end = WriteShortRecord(output.Reserve(kShortRoom), residue, contactList)) {
        output.Commit(end);
        continue;
      }
      found.fault = Fault::kNul;
      found.read = records.Stop();
      found.residue.assign(residue);
      return found;
    }
    const char* end = contactList.data() + contactList.size();
    if (contactList.size() > kMaxListLength)
      found.fault = Fault::kTooLong;
    // A list is split as a C string, which a NUL would end.
    else if (FindEither(contactList.data(), end, '\0', '\0') != end)
      found.fault = Fault::kNul;
    if (found.fault != Fault::kNone) {
      found.read = records.Stop();
      found.residue.assign(residue);
      return found;
    }
    // Commas join the contacts; a run of them never yields an empty contact.
    const char* at = contactList.data();
    for (;;) {
      while (at < end && *at == ',') ++at;
      if (at == end) break;
      const char* stop = FindEither(at, end, ',', ',');
      const std::size_t contact = stop - at;
      const std::size_t size = residue.size() + contact + 2;
      char* out = output.Reserve(size + 16);
      // Short identifiers, the usual ones, are copied sixteen bytes at a
      // time: the words have readable bytes after them, and the bytes past
      // each copy are written over next.
      if (residue.size() <= 16 && contact <= 16) {
        std::memcpy(out, residue.data(), 16);
        std::memcpy(out + residue.size() + 1, at, 16);
      } else {
        std::memcpy(out, residue.data(), residue.size());
        std::memcpy(out + residue.size() + 1, at, contact);
      }
      out[residue.size()] = '\t';
      out[size - 1] = '\n';
      output.Commit(out + size);
      at = stop;
    }
  }
  found.read = records.Stop();
  return found;
}

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-contact] [output-edge]",
                      "Turn a residue contact list into an edge list.");
  if (argc != 3) Fail(stdout, "./touch-pairs [input-contact] [output-edge]\n");
  const char* inputPath = argv[1];
  FILE* input = std::fopen(inputPath, "r");
  if (input == nullptr) Fail(stdout, "File <%s> not found\n", inputPath);
  const char* outputPath = argv[2];
  CheckReadable(input, inputPath);
  RefuseSameFile(stdout, inputPath, outputPath);

  // Edges are gathered in large blocks; a write that fails is reported when
  // the output is closed, and a run that ends on a bad record still leaves
  // the edges before it in the file.
  BlockWriter output(CreateOutput(outputPath), outputPath, BlockWriter::kAtFinish);

  // A part's edges are kept until the part's turn, the part taken to start
  // with a record; when the part before ends inside one, the part is read
  // again in its turn.
  FileParts parts(input, inputPath);
  std::vector<KeptText> kept(FileParts::kSlots, KeptText(FileParts::kPartSize * 3 / 2));
  RecordsInOrder order;
  PartEdges stop;  // of the part that ended the run
  long record = 0;
  const bool whole = parts.InTurns(
      [&](unsigned, FILE* file, std::size_t length, unsigned slot) {
        if (parts.count() == 1) return WriteEdges(file, inputPath, length, nullptr, output);
        kept[slot].Clear();
        return WriteEdges(file, inputPath, length, nullptr, kept[slot]);
      },
      [&](unsigned, FILE* file, PartEdges& found, std::size_t part, unsigned slot) {
        if (order.continued() != nullptr)
          found = WriteEdges(file, inputPath, parts.Seek(file, part), order.continued(), output);
        else if (parts.count() > 1)
          output.WriteText(kept[slot].Text());
        record = order.Last(found.read);
        if (found.fault != Fault::kNone || (found.read.cutShort && part + 1 == parts.count())) {
          stop = std::move(found);
          return false;
        }
        order.Take(found.read);
        return true;
      });
  if (!whole) {
    output.Flush();
    if (stop.fault == Fault::kNul) FailNul(inputPath, "record", record);
    if (stop.fault == Fault::kTooLong)
      Fail(stdout,
           "Error: %s: record %ld (residue %s) has a contact list longer than %zu characters\n",
           inputPath, record, stop.residue.c_str(), kMaxListLength);
    WordPairReader::FailCutShort(inputPath, record, "residue", stop.read.cutWord, "contact list");
  }

  std::fclose(input);
  output.Finish();
  return 0;
}
