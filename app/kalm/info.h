// kalm info: the open project's elements, numbers and extensions as a tree.
#pragma once

#include <string>

class CProjekt;

namespace kalm::app {

// The project tree, then each module's workbench tree, one line per element, extension
// and kept node, indented by depth.
std::string ProjectTree(CProjekt* projekt);

}  // namespace kalm::app
