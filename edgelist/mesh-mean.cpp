// mesh-mean: the mean local clustering coefficient of a network, from one
// record per node (name, degree k, number e of links among its neighbours):
// each node's coefficient is 2e / (k(k - 1)), and nodes with fewer than two
// neighbours count as 0.
#include <string>
#include <string_view>

#include "common/output.h"
#include "common/program_info.h"
#include "edgelist/result.h"
#include "edgelist/word_reader.h"

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-vertexstats]",
                      "Print the mean local clustering coefficient of a network.");
  if (argc != 2) Fail(stdout, "Usage: ./mesh-mean [input-vertexstats]\n");
  FILE* file = OpenInput(argv[1]);

  WordReader reader(file, argv[1]);
  std::string_view record[3];  // name, degree, links among the neighbours
  double total = 0;
  long count = 0;
  while (reader.NextRecord(record, 3, "node record")) {
    double k = reader.Integer(record[1], "degree");
    double e = reader.Integer(record[2], "link count");
    double coefficient = (k == 0 || k == 1) ? 0 : (e + e) / ((k - 1.0) * k);
    total += coefficient;
    ++count;
  }
  PrintResult(total / static_cast<double>(count));

  std::fclose(file);
  FinishStandardOutput();
  return 0;
}
