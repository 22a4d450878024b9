// touch-pairs: turns a residue contact file (each residue followed by the
// comma-joined residues in contact with it, or "-") into an edge list with
// one edge per listed contact. Identifiers are copied as text.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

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

  // The helper takes its part to start with a record; when the part before
  // ends inside one, the part is read again on the program's thread.
  RecordsInOrder order;
  HeldOutput held;
  FileParts parts(input, inputPath);
  parts.ForEach(
      [&](unsigned thread, FILE* file, std::size_t length) {
        if (thread == 1) return WriteEdges(file, inputPath, length, nullptr, held.Start());
        held.WriteHeld(output);
        return WriteEdges(file, inputPath, length, order.continued(), output);
      },
      [&](unsigned thread, PartEdges& found, std::size_t part) {
        if (thread == 1) {
          if (order.continued() != nullptr)
            found = WriteEdges(input, inputPath, parts.Seek(input, part), order.continued(), output);
          else
            held.Hold(false);
        }
        const long record = order.Last(found.read);
        if (found.fault != Fault::kNone) {
          held.WriteHeld(output);
          output.Flush();
          if (found.fault == Fault::kNul) FailNul(inputPath, "record", record);
          Fail(stdout,
               "Error: %s: record %ld (residue %s) has a contact list longer than %zu characters\n",
               inputPath, record, found.residue.c_str(), kMaxListLength);
        }
        if (found.read.cutShort && part + 1 == parts.count()) {
          held.WriteHeld(output);
          output.Flush();
          WordPairReader::FailCutShort(inputPath, record, "residue", found.read.cutWord,
                                       "contact list");
        }
        order.Take(found.read);
      });
  held.WriteHeld(output);

  std::fclose(input);
  output.Finish();
  return 0;
}
