// kalm modify: the host's bulk edit of one window property of the envelope components.
#pragma once

#include <string>
#include <vector>

namespace kalm::app {

// On the open project: sets the property of that name (the module's registered name, or its
// symbol gs, Ff, Fc, Fs) to value on the components at the given positions (from 0, in the
// envelope page's order) of the first certificate variant, all of them when none are given;
// prints the number changed. 0 changed, 1 refused or none changed, 2 bad input (message in
// error). changed tells whether the project is to be saved.
int Modify(const std::string& name, const std::string& value, const std::vector<int>& positions, bool all,
           bool& changed, std::string& error);

// "1,3,5" into positions; false for anything that is not a list of numbers from 0.
bool ParsePositions(const std::string& text, std::vector<int>& positions);

}  // namespace kalm::app
