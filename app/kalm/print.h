// kalm print: the print topics of the open project listed, printed to PDF or PNG, or their
// print data written as text.
#pragma once

#include <string>
#include <vector>

namespace kalm::app {

struct PrintRequest {
  std::vector<int> topics;  // in the order given
  bool all = false;         // every available topic, in table order
  bool data = false;        // the print data as text, not the pages
  std::string out;          // .pdf or .png; with data, a text file (empty: stdout)
};

// Calculates the project first, as kalm calc does (consumption results are not stored in
// the file). Without topics: one line per topic, number, title and availability. With
// them: each prepared and rendered into out, or their print data written. 0 written; 1
// written but the calculation counted errors or a result is not valid; 2 nothing written.
int Print(const PrintRequest& request);

}  // namespace kalm::app
