// The project page's list for kalm calc (pages/projekt_export.h).
#include "pages/projekt_export.h"

#include <cstring>
#include <string>

#include "frame/projekt_zugriff.h"
#include "pages/projekt_page.h"

// Serves a caller in two steps: a null or too small buffer yields just the size, a second call the
// text, which isn't copied in part. Lines "ab" and "c" need 3 + 2 + 1 = 6 bytes.
extern "C" __attribute__((visibility("default"))) int KalmProjektListe(char* text, int groesse) {
  CKalmProjektItem* projekt = GetProjektItem();
  CStringList links, rechts;
  if (projekt == nullptr || !kalm::pages::ProjektBericht(*projekt, links, rechts)) return 0;
  std::string utf8;
  for (POSITION pos = links.GetHeadPosition(); pos != nullptr;) utf8 += links.GetNext(pos).ToUtf8() + "\n";
  const int noetig = static_cast<int>(utf8.size()) + 1;
  if (text != nullptr && groesse >= noetig) std::memcpy(text, utf8.c_str(), static_cast<std::size_t>(noetig));
  return noetig;
}
