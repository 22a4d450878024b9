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
#include "protein/word_pairs.h"

// The longest contact list: the line buffer of the contact tokenizer holds
// 10000 characters with the terminator.
constexpr std::size_t kMaxListLength = 9999;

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
  auto flush = [&] { output.Flush(); };

  WordPairReader records(input, inputPath, "residue", "contact list");
  std::string_view residue, contactList;
  while (records.Next(residue, contactList, flush)) {
    // "-" stands for a residue with no contacts (or for no residue at all).
    if (residue == "-" || contactList == "-") continue;
    if (contactList.size() > kMaxListLength) {
      flush();
      Fail(stdout, "Error: %s: record %ld (residue %s) has a contact list longer than %zu characters\n",
           inputPath, records.record(), std::string(residue).c_str(), kMaxListLength);
    }
    // A list is split as a C string, which a NUL would end.
    const char* end = contactList.data() + contactList.size();
    if (FindEither(contactList.data(), end, '\0', '\0') != end) {
      flush();
      FailNul(inputPath, "record", records.record());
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

  std::fclose(input);
  output.Finish();
  return 0;
}
