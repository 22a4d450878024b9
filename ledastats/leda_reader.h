// The one reading discipline of the network statistics programs: a LEDA graph
// file taken as a single stream of whitespace-separated tokens, in four steps
// (header with the node count, node section, edge count, edge records).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/types.h>

#include "common/input_buffer.h"

// An open graph file with its read-ahead buffer. Tokens and numbers are read
// straight from the buffer, so a token of any length is read whole.
struct LedaInput {
  FILE* file = nullptr;
  const char* path = "";  // named in the message when the file cannot be read
  std::vector<char> buffer;
  std::size_t next = 0;  // first unread byte of `buffer`
  std::size_t end = 0;   // bytes of `buffer` filled from the file
  long edgeRecord = 0;   // edge records begun, named when one is bad
  // The spaces of the bytes of `buffer` looked at for the last edge record,
  // kept for the records after it.
  LookedSpaces looked;
};

// The counts a graph file declares.
struct GraphCounts {
  int nodes = 0;  // N, the node count of the header
  int edges = 0;  // E, the edge count after the node section
};

// Opens the graph file at `path`, or prints `notFoundFormat` (one %s, the
// path) on standard output and exits 1. A path that opens but cannot be read
// (a directory) gives "Error: cannot read <path>: <reason>" and exits 1; so
// does a read error later on.
LedaInput OpenGraph(const char* path, const char* notFoundFormat);

void CloseGraph(LedaInput& in);

// Reads the next token into `token`; false (and an empty token) when the file
// has ended.
bool ReadToken(LedaInput& in, std::string& token);

// Base-10 value of a count token, as strtol reads it: optional sign, then the
// leading digits; no leading digits give 0. Values beyond an int are held at
// the nearest int limit rather than wrapped. The counts of a file are read
// stricter: a node or edge count beyond the int range prints "Error: node
// count <digits> is out of the integer range" (or "edge count") and exits 1.
int TokenValue(const std::string& token);

// Node count by the adaptive header rule: header, node type, edge type, then
// the direction marker or the node count. When that fourth token is negative
// it was the direction marker and the fifth token holds the count.
int ReadNodeCountAdaptive(LedaInput& in);

// Node count by the fixed header rule: the fifth token, whatever the fourth
// held. Files for the pair converter carry exactly one direction line.
int ReadNodeCountFixed(LedaInput& in);

// Steps over up to `nodeCount` node tokens; returns how many the file held.
int SkipNodes(LedaInput& in, int nodeCount);

// The token after the node section, converted as a count (0 at end of file).
int ReadEdgeCount(LedaInput& in);

// Adaptive header, node tokens stepped over, edge count: all that the
// summary programs take from a file.
GraphCounts ReadCounts(LedaInput& in);

// Reads one edge record "source target reversal label" as the formatted
// pattern "%d%d%d%s" does. False when the record cannot be read whole (the
// file ended or a field is not a number): reading stops there. A number
// beyond the int range prints "Error: edge record <k> holds a number out of
// the integer range" and exits 1.
bool ReadEdgeRecord(LedaInput& in, int& source, int& target);

// Where the reading of a regular file stands: the offset of the next unread
// byte, and the file's size. False for any other input (a pipe), which can
// only be read on as a stream.
bool ReadPosition(const LedaInput& in, off_t& offset, off_t& size);

// Reads on from `offset` of a regular file, where edge record `records` + 1
// starts: the records before it were read elsewhere.
void ReadOnFrom(LedaInput& in, off_t offset, long records);

// A record joining a node outside 1..nodeCount has no place in the graph:
// prints a message naming record `record` and exits 1.
void CheckEdgeEnds(int record, int source, int target, int nodeCount);

// The node name inside a node token |{name}|: the token without its first
// two and last two characters, empty for a token of four characters or less.
void GetNodeName(std::string& name, const std::string& token);

