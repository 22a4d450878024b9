// touch-pairs: turns a residue contact file (each residue followed by the
// comma-joined residues in contact with it, or "-") into an edge list with
// one edge per listed contact. Identifiers are copied as text.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/output.h"
#include "common/program_info.h"
#include "protein/word_pairs.h"
#include "text/line_tokenizer.h"

// A contact list is split as one tokenizer line.
using ContactTokenizer = StringTokenizer<10000>;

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

  // Commas join the contacts; a run of them (or a blank) never yields an
  // empty contact.
  ContactTokenizer contacts("", ", ");
  FILE* output = CreateOutput(outputPath);
  // Edges go out through the stream's own buffer, enlarged: a run that ends
  // on a bad record still leaves the edges before it in the file.
  std::setvbuf(output, nullptr, _IOFBF, 1 << 20);

  WordPairReader records(input, inputPath, "residue", "contact list");
  std::string_view residue, contactList;
  std::string list;  // the contact list as the tokenizer's C string
  char contact[ContactTokenizer::kMaxLineLength + 1];
  while (records.Next(residue, contactList)) {
    // "-" stands for a residue with no contacts (or for no residue at all).
    if (residue == "-" || contactList == "-") continue;
    if (contactList.size() > ContactTokenizer::kMaxLineLength)
      Fail(stdout, "Error: %s: record %ld (residue %s) has a contact list longer than %d characters\n",
           inputPath, records.record(), std::string(residue).c_str(),
           ContactTokenizer::kMaxLineLength);
    // The tokenizer takes the list as a C string, which a NUL would end.
    if (contactList.find('\0') != std::string_view::npos)
      FailNul(inputPath, "record", records.record());
    list.assign(contactList);
    contacts.SetLine(list.c_str());
    while (!contacts.IsTokenFinished()) {
      contacts.GetNextToken(contact);
      fwrite_unlocked(residue.data(), 1, residue.size(), output);
      putc_unlocked('\t', output);
      fwrite_unlocked(contact, 1, std::strlen(contact), output);
      putc_unlocked('\n', output);
    }
  }

  std::fclose(input);
  CloseOutput(output, outputPath);
  return 0;
}
