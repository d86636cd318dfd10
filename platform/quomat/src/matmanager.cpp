// CMatManager: loading catalogues from their node trees and reading their tables.
#include "quomat/matmanager.h"

#include <algorithm>
#include <cwchar>

#include "tabelle.h"
#include "text_zahl.h"
#include "trav/node.h"

// Builds the tables of catalogues from node trees and answers lookups on them. LoadKatalog fills a
// new catalogue object through Lader and enters it into the map only when the whole tree was
// accepted. FindKatalog picks the current catalogue, where FindTable and GetHeadTab start when no
// parent is given; the table pointers they answer then lead to fields, named values and items.
// Handles come from KeyToHdl and belong to the manager, so they outlast the catalogue whose texts
// they name.
struct CMatManager::Katalog {
  CString Source;
  CMatTable Wurzel;  // its children are the top-level tables
};

namespace {

// Every sub-string of an attribute value, as texts.
std::vector<CString> Teile(const CProNodeAttribut& attr) {
  std::vector<CString> teile;
  CProAttBase leser;
  leser.getSubStringReset(attr.GetValue());
  CString teil;
  while (leser.getSubString(teil, true)) teile.push_back(teil);
  return teile;
}

// Reads the "Tabelle" children of a node into parent; false with the reason in fehler.
class Lader {
 public:
  explicit Lader(const CString& source) : m_source(source) {}

  // Kinder and Tabelle call each other, one pair of calls for each level of nesting. pfad serves
  // the messages only and is empty at the top level.
  bool Kinder(const CProNodeBase& knoten, CMatTable& eltern, const CString& pfad, CString& fehler) {
    for (int i = 0; i < knoten.GetChildCount(); ++i) {
      const CProNodeBase* kind = knoten.GetChild(i);
      if (kind->GetName() != L"Tabelle") {
        fehler = Ort(pfad) + L": unknown node \"" + kind->GetName() + L"\" (only \"Tabelle\" nodes hold tables)";
        return false;
      }
      auto tabelle = std::make_unique<CMatTable>();
      // The stored address stays good because tables are held by unique_ptr: a growing vector
      // moves the pointers, not the tables. Index is the size before the push, so a third child
      // gets 2, and GetNextTab relies on it.
      tabelle->Eltern = &eltern;
      tabelle->Index = eltern.Kinder.size();
      if (!Tabelle(*kind, *tabelle, pfad, i, fehler)) return false;
      eltern.Kinder.push_back(std::move(tabelle));
    }
    return true;
  }

 private:
  bool Tabelle(const CProNodeBase& knoten, CMatTable& tabelle, const CString& pfad, int nummer, CString& fehler) {
    // The place of a table whose key is not known yet: its parent and its position there.
    CString hier;
    // The third child below "100-1" is named "100-1[3]" until its key is read, and by its path
    // afterwards.
    hier.Format(L"%s[%d]", pfad, nummer + 1);
    bool hatKey = false;
    for (int i = 0; i < knoten.GetAttributCount(); ++i) {
      const CProNodeAttribut& attr = *knoten.GetAttribut(i);
      const CString& name = attr.GetName();
      const std::vector<CString> teile = Teile(attr);
      if (name == L"Key") {
        if (hatKey || teile.size() != 1) {
          fehler = Ort(hier) + L": \"Key\" must stand once, with one value";
          return false;
        }
        hatKey = true;
        tabelle.Key = teile[0];
        // FindTable cuts names at every ".", so a key holding one could not match any part of a
        // path.
        if (tabelle.Key.IsEmpty() || tabelle.Key.Find(L'.') >= 0) {
          fehler = Ort(hier) + L": key \"" + tabelle.Key + L"\" is empty or holds \".\"";
          return false;
        }
        hier = pfad.IsEmpty() ? tabelle.Key : pfad + L"." + tabelle.Key;
      } else if (name == L"Satz") {
        if (tabelle.HatSatz) {
          fehler = Ort(hier) + L": \"Satz\" stands twice (a table holds one record)";
          return false;
        }
        tabelle.HatSatz = true;
        tabelle.Felder = teile;
      } else if (name == L"Wert") {
        if (teile.size() != 2) {
          fehler = Ort(hier) + L": \"Wert\" must hold a name and a text";
          return false;
        }
        // A repeated name is kept, but GetStringValue answers the first one.
        tabelle.Werte.emplace_back(teile[0], teile[1]);
      } else if (name == L"Item") {
        if (teile.size() != 1) {
          fehler = Ort(hier) + L": \"Item\" must hold one TGA text";
          return false;
        }
        auto item = std::make_unique<CMatItem>();
        item->Wert = teile[0];
        // The way back to the table lets GetNextItem and GetHdlValue turn down an item of another
        // table.
        item->Tabelle = &tabelle;
        item->Index = tabelle.Items.size();
        tabelle.Items.push_back(std::move(item));
      } else if (name == L"Bestellnummer") {
        MatBestellnummer b;
        if (!Bestellnummer(teile, b)) {
          fehler = Ort(hier) + L": \"Bestellnummer\" must hold a number, then pairs of a position 0 to 31 "
                               L"(each once) and a value of 0 or more";
          return false;
        }
        tabelle.Bestellnummern.push_back(std::move(b));
      } else {
        fehler = Ort(hier) + L": unknown attribute \"" + name + L"\"";
        return false;
      }
    }
    // Attributes may stand in any order, so a missing key shows only after the loop. It must be
    // settled before the children are read, since their paths build on it.
    if (!hatKey) {
      fehler = Ort(hier) + L": the table has no \"Key\"";
      return false;
    }
    return Kinder(knoten, tabelle, hier, fehler);
  }

  static bool Bestellnummer(const std::vector<CString>& teile, MatBestellnummer& b) {
    // One number plus pairs makes an odd count: five parts are the number and two pairs. A number
    // alone is accepted and belongs to a text with no position set.
    if (teile.empty() || teile.size() % 2 != 1) return false;
    b.Nummer = teile[0];
    for (std::size_t i = 1; i < teile.size(); i += 2) {
      int stelle = 0;
      int wert = 0;
      if (!kalm::quomat::detail::LeseZahl(teile[i], stelle) || !kalm::quomat::detail::LeseZahl(teile[i + 1], wert))
        return false;
      if (stelle < 0 || stelle >= kalm::quomat::detail::kStellen || wert < 0) return false;
      b.Stellen.emplace_back(stelle, wert);
    }
    // Sorting brings equal positions side by side, so comparing neighbours finds a repeated one.
    // getBestellNummer also needs this order, as it compares whole lists: pairs (7,2), (0,5) are
    // stored as (0,5), (7,2).
    std::sort(b.Stellen.begin(), b.Stellen.end());
    for (std::size_t i = 1; i < b.Stellen.size(); ++i) {
      if (b.Stellen[i].first == b.Stellen[i - 1].first) return false;
    }
    return true;
  }

  CString Ort(const CString& pfad) const {
    return L"Catalogue \"" + m_source + L"\" refused: table \"" + pfad + L"\"";
  }

  CString m_source;
};

}  // namespace

// Constructor and destructor are defined here because destroying the map's unique_ptrs needs the
// complete Katalog, which the header only declares.
CMatManager::CMatManager() = default;
CMatManager::~CMatManager() = default;

CMatManager* CMatManager::getInstance() {
  static CMatManager manager;
  return &manager;
}

bool CMatManager::LoadKatalog(const CString& key, const CProNodeBase& root, const CString& source,
                              CString& fehler) {
  fehler.Empty();
  if (key.IsEmpty()) {
    fehler = L"Catalogue \"" + source + L"\" refused: it has no key";
    return false;
  }
  // Built apart from the map, so a refused tree leaves a catalogue already loaded under this key,
  // and the current one, as they were.
  auto katalog = std::make_unique<Katalog>();
  katalog->Source = source;
  Lader lader(source);
  if (!lader.Kinder(root, katalog->Wurzel, CString(), fehler)) return false;
  // A catalogue loaded again under its key replaces the old one; its pointers die with it.
  if (auto alt = m_kataloge.find(key); alt != m_kataloge.end() && alt->second.get() == m_aktuell) m_aktuell = nullptr;
  // Loading does not select: after replacing the current catalogue, FindKatalog must be called
  // again before lookups without a parent.
  m_kataloge[key] = std::move(katalog);
  return true;
}

bool CMatManager::IsKatalogLoaded(const CString& key) const { return m_kataloge.count(key) != 0; }

CString CMatManager::GetKatalogSource(const CString& key) const {
  auto it = m_kataloge.find(key);
  return it == m_kataloge.end() ? CString() : it->second->Source;
}

void CMatManager::CloseKatalog(const CString& key) {
  auto it = m_kataloge.find(key);
  if (it == m_kataloge.end()) return;
  // Unset before the erase, or the next lookup without a parent would follow a dangling pointer.
  if (it->second.get() == m_aktuell) m_aktuell = nullptr;
  m_kataloge.erase(it);
}

void CMatManager::CloseAll() {
  m_aktuell = nullptr;
  m_kataloge.clear();
}

int CMatManager::FindKatalog(const CString& key) {
  auto it = m_kataloge.find(key);
  m_aktuell = it == m_kataloge.end() ? nullptr : it->second.get();
  return m_aktuell ? 0 : -1;
}

int CMatManager::FindTable(CMatTable** table, CMatTable* parent, const CString& name) {
  *table = nullptr;
  CMatTable* ebene = parent ? parent : (m_aktuell ? &m_aktuell->Wurzel : nullptr);
  if (!ebene || name.IsEmpty()) return 1;
  int start = 0;
  // Each pass resolves one part. For "100-1.110-2" the first takes "100-1" and sets start to 6;
  // the second finds no further ".", takes "110-2" and sets start to 12, past the length of 11.
  // With "<=" a trailing "." still yields an empty last part, which matches no table because empty
  // keys are refused on loading.
  while (ebene && start <= name.GetLength()) {
    int ende = name.Find(L'.', start);
    if (ende < 0) ende = name.GetLength();
    const CString teil = name.Mid(start, ende - start);
    CMatTable* gefunden = nullptr;
    for (const auto& kind : ebene->Kinder) {
      if (kind->Key == teil) {
        gefunden = kind.get();
        break;
      }
    }
    ebene = gefunden;
    start = ende + 1;
  }
  if (!ebene) return 1;
  *table = ebene;
  return 0;
}

CMatTable* CMatManager::GetHeadTab(CMatTable* parent) {
  CMatTable* ebene = parent ? parent : (m_aktuell ? &m_aktuell->Wurzel : nullptr);
  if (!ebene || ebene->Kinder.empty()) return nullptr;
  return ebene->Kinder.front().get();
}

CMatTable* CMatManager::GetNextTab(CMatTable* table) {
  // Only the root has no parent. Top-level tables hang below it, so they are walked like any
  // others, even when their catalogue is not the current one.
  if (!table || !table->Eltern) return nullptr;
  const std::size_t naechster = table->Index + 1;
  return naechster < table->Eltern->Kinder.size() ? table->Eltern->Kinder[naechster].get() : nullptr;
}

MATHDL CMatManager::KeyToHdl(const CString& text) {
  auto it = m_handles.find(text);
  if (it != m_handles.end()) return it->second;
  m_texte.push_back(text);
  // Taken after the push, so the first text gets 1 and 0 stays free for "nothing". Texts are never
  // removed, which keeps handles already given out valid.
  const auto hdl = static_cast<MATHDL>(m_texte.size());
  m_handles.emplace(text, hdl);
  return hdl;
}

CString CMatManager::HdlToKey(MATHDL hdl) const {
  if (hdl <= 0 || static_cast<std::size_t>(hdl) > m_texte.size()) return CString();
  return m_texte[static_cast<std::size_t>(hdl) - 1];
}

CString CMatManager::HdlToKey(const CMatTable* table) const { return table ? table->Key : CString(); }

int CMatManager::GetStringValue(CString& text, CMatTable* table, MATHDL hdl, int, int) {
  text.Empty();
  if (!table) return 1;
  const CString name = HdlToKey(hdl);
  // Handle 0, an unknown handle and the handle of an empty text all end here, so a value stored
  // under an empty name cannot be fetched.
  if (name.IsEmpty()) return 1;
  for (const auto& [wertName, wert] : table->Werte) {
    if (wertName == name) {
      text = wert;
      return 0;
    }
  }
  return 1;
}

// The key's handle stands for the record, so tables with equal keys share one.
MATHDL CMatManager::TableHdl(CMatTable* table) { return table ? KeyToHdl(table->Key) : 0; }

int CMatManager::GetSubString(CString& text, CMatTable* table, MATHDL hdl, int, int field, const wchar_t* separator) {
  text.Empty();
  if (!table || !table->HatSatz || hdl == 0 || hdl != TableHdl(table)) return 1;
  if (!separator || std::wcscmp(separator, L";") != 0) return 1;
  if (field < 0 || static_cast<std::size_t>(field) >= table->Felder.size()) return 1;
  text = table->Felder[static_cast<std::size_t>(field)];
  return 0;
}

CMatItem* CMatManager::GetFirstItem(CMatTable* table) {
  if (!table || table->Items.empty()) return nullptr;
  return table->Items.front().get();
}

CMatItem* CMatManager::GetNextItem(CMatTable* table, CMatItem* item) {
  if (!table || !item || item->Tabelle != table) return nullptr;
  const std::size_t naechstes = item->Index + 1;
  return naechstes < table->Items.size() ? table->Items[naechstes].get() : nullptr;
}

// An item with an empty value still answers 0 and a handle other than 0, whose text is "".
int CMatManager::GetHdlValue(MATHDL* hdl, CMatTable* table, CMatItem* item, int, int) {
  *hdl = 0;
  if (!table || !item || item->Tabelle != table) return 1;
  *hdl = KeyToHdl(item->Wert);
  return 0;
}
