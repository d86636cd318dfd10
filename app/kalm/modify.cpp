// kalm modify: plays the host's element-data modifier on the first certificate variant.
#include "modify.h"

#include <cstdio>

#include "QHTBase.h"
#include "host/edm.h"
#include "host/project.h"

namespace kalm::app {

namespace {

constexpr int kTypVariante = 6002;  // the module's certificate variant

// The registered name a symbol or a full name stands for; empty when none.
CString HandlerName(const CString& gegeben, std::string& liste) {
  // The loop has no early exit on a match, because liste must end up holding every registered name
  // for the caller's error message. If two names share a symbol, the later one is returned.
  CString gefunden;
  for (const CString& titel : kalm::host::ElementDataModifierNames()) {
    liste += "\n  " + titel.ToUtf8();
    const int auf = titel.ReverseFind(L'(');
    // The symbol is the text in a closing pair of brackets at the end of the name. For "Name (gs)"
    // the length is 9 and auf is 5, so Mid(6, 2) gives "gs". A name that does not end in a bracket
    // has no symbol and matches only in full.
    const CString symbol = auf >= 0 && titel.Right(1) == L")" ? titel.Mid(auf + 1, titel.GetLength() - auf - 2) : CString();
    if (titel == gegeben || (!symbol.IsEmpty() && symbol == gegeben)) gefunden = titel;
  }
  return gefunden;
}

}  // namespace

bool ParsePositions(const std::string& text, std::vector<int>& positions) {
  positions.clear();
  std::size_t start = 0;
  // The bound includes text.size() so that a trailing comma is seen: "1," leaves start at 2, the
  // last part is empty and the text is refused. An empty text fails the same way.
  while (start <= text.size()) {
    const std::size_t komma = text.find(',', start);
    const std::string teil = text.substr(start, komma == std::string::npos ? std::string::npos : komma - start);
    // Digits alone are let through, so signs and blanks are refused. The limit of six digits keeps
    // std::stoi within the range of int, where it would otherwise throw. On false, positions may
    // already hold the parts read before the bad one.
    if (teil.empty() || teil.size() > 6 || teil.find_first_not_of("0123456789") != std::string::npos) return false;
    positions.push_back(std::stoi(teil));
    if (komma == std::string::npos) break;
    start = komma + 1;
  }
  return !positions.empty();
}

int Modify(const std::string& name, const std::string& value, const std::vector<int>& positions, bool all,
           bool& changed, std::string& error) {
  changed = false;
  std::string liste;
  const CString handler = HandlerName(CString::FromUtf8(name), liste);
  if (handler.IsEmpty()) {
    error = "unknown property '" + name + "'; the properties are:" + liste;
    return 2;
  }
  CProjekt* projekt = htPrj();
  POSITION pos = projekt->GetFirstProEle(kTypVariante);
  CProElement* variante = pos != nullptr ? projekt->GetNextProEle(kTypVariante, pos) : nullptr;
  if (variante == nullptr) {
    error = "the project has no certificate variant";
    return 2;
  }
  kalm::host::SetCurrentPinel(variante);
  // The list first, unchanged, so that a position past it is refused before anything is set.
  const kalm::host::EdmLauf liste0 = kalm::host::RunElementDataModifier(handler, {}, CString(), false);
  std::vector<int> auswahl = positions;
  if (all) {
    // The flag wins over the given positions: they are dropped and replaced by 0 to count - 1.
    auswahl.clear();
    for (int i = 0; i < liste0.count; ++i) auswahl.push_back(i);
  }
  for (int i : auswahl) {
    // With 3 components, position 2 is the last one accepted and 3 is refused. Only the upper end
    // is tested, since ParsePositions cannot produce a negative number.
    if (i >= liste0.count) {
      error = "position " + std::to_string(i) + " is past the variant's " + std::to_string(liste0.count) +
              " components (positions count from 0)";
      return 2;
    }
  }
  const kalm::host::EdmLauf lauf = kalm::host::RunElementDataModifier(handler, auswahl, CString::FromUtf8(value), false);
  std::printf("%d\n", lauf.changed);
  changed = lauf.changed > 0;
  return changed ? 0 : 1;
}

}  // namespace kalm::app
