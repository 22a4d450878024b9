// Creating a stream-based output file with the same checked report as the
// C-library output files of every other program.
#pragma once

#include <fstream>

// Opens `path` for writing (created or truncated). When it cannot be created,
// prints "Error: cannot create <path>: <reason>" on standard output and exits 1.
void CreateOutput(std::ofstream& stream, const char* path);
