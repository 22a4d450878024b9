// --help and --version, answered alike by every program of the suite.
#include "common/program_info.h"

#include <cstdio>
#include <cstring>

#include "common/output.h"

void AnswerHelpOrVersion(int argc, char* argv[], const char* arguments, const char* purpose) {
  // Only a command line with exactly one argument is answered.
  if (argc != 2) return;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::printf("Usage: %s %s\n%s\n", argv[0], arguments, purpose);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    // Only the part of the program path after its last slash is printed.
    const char* slash = std::strrchr(argv[0], '/');
    std::printf("%s (%s) %s\n", slash != nullptr ? slash + 1 : argv[0], SUITE_NAME, SUITE_VERSION);
  } else {
    return;
  }
  // A failed write of the answer exits 1 here instead of 0.
  FinishStandardOutput();
  ExitWith(0);
}
