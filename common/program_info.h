// What every program answers about itself: how it is run and what it is for
// (--help), and which release of the suite it belongs to (--version).
#pragma once

// When the only argument is --help, prints "Usage: <program> <arguments>" and
// `purpose` on standard output; when it is --version, prints
// "<program> (pinsuite) <version>". Either way the program then ends with
// status 0 (1 when standard output cannot be written). Any other command line,
// these words among other arguments included, returns untouched for the
// program to read as it always has.
void AnswerHelpOrVersion(int argc, char* argv[], const char* arguments, const char* purpose);
