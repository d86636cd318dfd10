// kalm print: the print topics of the open project listed, or printed to PDF or PNG.
#pragma once

#include <string>
#include <vector>

namespace kalm::app {

// Without topics: one line per topic, number, title and availability. With topics: each
// prepared and rendered into out (.pdf or .png). 0 on success, 2 when a topic cannot be
// printed (nothing is written then).
int Print(const std::vector<int>& topics, const std::string& out);

}  // namespace kalm::app
