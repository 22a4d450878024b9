// Creating a stream-based output file, reported like every other output file.
#include "tables/output_stream.h"

#include <cerrno>
#include <cstring>

#include "common/output.h"

void CreateOutput(std::ofstream& stream, const char* path) {
  errno = 0;
  stream.open(path, std::ios::out | std::ios::trunc);
  if (!stream.is_open())
    Fail(stdout, "Error: cannot create %s: %s\n", path,
         errno != 0 ? std::strerror(errno) : "cannot open");
}
