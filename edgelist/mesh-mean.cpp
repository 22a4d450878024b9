// mesh-mean: the mean local clustering coefficient of a network, from one
// record per node (name, degree k, number e of links among its neighbours):
// each node's coefficient is 2e / (k(k - 1)), and nodes with fewer than two
// neighbours count as 0.
#include <string>
#include <string_view>
#include <vector>

#include "common/output.h"
#include "common/program_info.h"
#include "edgelist/record_scan.h"
#include "edgelist/result.h"
#include "edgelist/word_reader.h"

static double Coefficient(double k, double e) {
  double coefficient = (e + e) / ((k - 1.0) * k);
  return (k == 0 || k == 1) ? 0 : coefficient;
}

// The coefficients of one chunk of the file's usual records, those whose
// counts are short ints.
struct ChunkCoefficients {
  bool operator()(const std::string_view* record) {
    int k, e;
    if (!ConvertMixedShortInt(record[1].data(), record[1].size(), k) |
        !ConvertMixedShortInt(record[2].data(), record[2].size(), e))
      return false;
    coefficients.push_back(Coefficient(k, e));
    return true;
  }
  void Clear() { coefficients.clear(); }

  std::vector<double> coefficients;
};

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-vertexstats]",
                      "Print the mean local clustering coefficient of a network.");
  if (argc != 2) Fail(stdout, "Usage: ./mesh-mean [input-vertexstats]\n");
  FILE* file = OpenInput(argv[1]);

  // The coefficients are added up in input order, one after another, as
  // the mean's rounding depends on that order.
  double total = 0;
  long count = 0;
  long taken = TakeUsualRecords<3>(file, argv[1], ChunkCoefficients(), [&](const ChunkCoefficients& chunk) {
    for (double coefficient : chunk.coefficients) total += coefficient;
    count += static_cast<long>(chunk.coefficients.size());
    return true;
  });
  if (taken >= 0) {
    WordReader reader(file, argv[1]);
    reader.Skip(taken, 3);
    std::string_view record[3];  // name, degree, links among the neighbours
    while (reader.NextRecord(record, 3, "node record")) {
      int k = reader.Integer(record[1], "degree");
      int e = reader.Integer(record[2], "link count");
      total += Coefficient(k, e);
      ++count;
    }
  }
  PrintResult(total / static_cast<double>(count));

  std::fclose(file);
  FinishStandardOutput();
  return 0;
}
