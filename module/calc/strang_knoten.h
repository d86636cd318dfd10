// Node helpers the line classes share, taken from the module's common node tools: writing an
// attribute's sub-strings in order, the node items a reader did not know, detaching a node's
// children and reading a count.
#pragma once

#include "model/attribut_schreiber.h"
#include "model/knoten_werkzeug.h"
#include "model/produktkopf.h"

namespace kalm::calc::detail {

using kalm::model::AttributSchreiber;
using kalm::model::BehalteneKnoten;
using kalm::model::LiesAnzahl;
using kalm::model::LoeseKinder;

}  // namespace kalm::calc::detail
