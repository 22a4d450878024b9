// Reader for the protein files that are streams of whitespace-separated words
// taken two at a time (a residue and its contact list, a node and its
// position). Line ends carry no meaning; words may be of any length.
#pragma once

#include <cstdio>
#include <string>

enum class PairRead {
  kRecord,    // both words of a record were read
  kEnd,       // the input ended before the first word of a record
  kCutShort,  // the input ended after the first word: `first` holds it
};

// Reads the next record into `first` and `second`. A failed read of the
// input stops the program with a message naming `path` and status 1, so that
// a read error is never taken for the end of the file.
PairRead ReadWordPair(FILE* in, const char* path, std::string& first,
                      std::string& second);
