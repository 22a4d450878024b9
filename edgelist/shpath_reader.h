// The shortest-path file (".shpath") reader shared by mean-nearness, span-peak
// and span-mean. Each line is a path: source node word, target node word and
// the distance between them; a node word carries the node's index between
// "[" and "]" and its label between "(" and ")", as in "[12](UBQ_K48)".
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

// Copies the text between the word's first "[" and the next "]" (the node's
// index) into `number`. False, with `number` empty, when the word has no "["
// with a "]" after it.
bool GetFirstNumber(const std::string& word, std::string& number);

// The same for the first "(" and the next ")", the node's label.
bool GetSecondNumber(const std::string& word, std::string& label);

// What the paths leaving one source node add up to.
struct SourceTally {
  double sumDist = 0;  // sum of the distances from this source
  double maxDist = 0;  // largest of them, never below 0
};

// Everything one pass over a shortest-path file gathers.
struct ShortestPaths {
  // One entry for every node index that occurs as a source, in ascending
  // index order, so that sums over the sources are formed in that order.
  std::map<long, SourceTally> sources;
  int64_t totalDist = 0;  // sum of the distances of all paths
  int64_t lineCount = 0;  // number of paths
};

// Reads the whole file. A path cut short, a distance that is not an int, or a
// source word without a non-negative index in "[...]" is reported with its
// line and exits 1.
ShortestPaths ReadShortestPaths(FILE* file, const char* path);

// Opens the file at `path`, reads it whole and closes it; a file that cannot
// be opened gives "File <path> not found" and exit status 1.
ShortestPaths ReadShortestPathFile(const char* path);
