// The component and installation-part names of the recommendations.
#include "model/bauteil_anlagenteil.h"

#include <cstdint>

#include "model/tipp.h"

namespace {

// The schemas' list of modernised parts ("Modernisierung-Teil-enum" of the control data of
// 2016 and of GEG 2020), in its order.
constexpr const wchar_t* kNamen[] = {
    L"Dach",
    L"oberste Geschossdecke",
    L"Abseiten",
    L"Gauben",
    L"Dachfenster",
    L"Außenwand gg. Außenluft",
    L"Fenster",
    L"Rollläden und -kästen",
    L"Eingangstür",
    L"Nebentür",
    L"Kellerdecke",
    L"Boden gg. Außenluft",
    L"Außenwand gg. Erdreich",
    L"Boden gegen Erdreich",
    L"Luftundichtigkeiten",
    L"Heizung",
    L"Wärmeerzeuger",
    L"Wärmeverteilung / -abgabe",
    L"Warmwasserbereitung",
    L"Lüftung",
    L"Lüftungskonzept",
    L"Lüftungsanlage",
    L"Luftverteilung / -abgabe",
    L"Kühlung",
    L"Kälteerzeugung",
    L"Kälteverteilung / -abgabe",
    L"Be-/Entfeuchtung",
    L"Beleuchtung",
    L"Anlagenregelung",
    L"Gebäudeautomation",
    L"Sonstiges",
};

// Fallback of GetBauteilAnlagenteilName. The same text closes kNamen, so the result is a key of
// the map in either case.
constexpr wchar_t kSonstiges[] = L"Sonstiges";

}  // namespace

// Goes through two steps: m_Index gives the key's number, counted from 1 and stored as a pointer
// value, and that number minus 1 is the place in m_Werte. On a miss rValue keeps what the caller
// had in it.
BOOL CBauteilAnlagenteilMap::Lookup(LPCTSTR key, void*& rValue) const {
  void* index = nullptr;
  if (!m_Index.Lookup(key, index)) return FALSE;
  rValue = m_Werte[static_cast<INT_PTR>(reinterpret_cast<std::uintptr_t>(index)) - 1];
  return TRUE;
}

void CBauteilAnlagenteilMap::SetAt(LPCTSTR key, void* newValue) {
  void* index = nullptr;
  if (m_Index.Lookup(key, index)) {
    // A known key gets its new value in place; m_Namen and m_Index stay untouched, which keeps its
    // rank in the enumeration.
    m_Werte[static_cast<INT_PTR>(reinterpret_cast<std::uintptr_t>(index)) - 1] = newValue;
    return;
  }
  // Name and value are appended together, so both arrays share one index. The number is taken
  // after the append: the first key finds size 1 and is stored as 1, meaning element 0.
  m_Namen.Add(key);
  m_Werte.Add(newValue);
  m_Index.SetAt(key, reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_Namen.GetSize())));
}

POSITION CBauteilAnlagenteilMap::GetStartPosition() const {
  // A position is the entry's number counted from 1, not an address. Starting at 1 leaves null
  // free to mean the end.
  return IsEmpty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

void CBauteilAnlagenteilMap::GetNextAssoc(POSITION& rNextPosition, CString& rKey, void*& rValue) const {
  const auto nummer = static_cast<INT_PTR>(reinterpret_cast<std::uintptr_t>(rNextPosition));
  // A null position converts to 0 and throws here, as does a number beyond the last entry, before
  // either array is read.
  if (nummer < 1 || nummer > GetCount()) AfxThrowInvalidArgException();
  rKey = m_Namen[nummer - 1];
  rValue = m_Werte[nummer - 1];
  rNextPosition = nummer < GetCount() ? reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(nummer + 1)) : nullptr;
}

CBauteilAnlagenteilMap& GetBauteilAnlagenteilMap() {
  static CBauteilAnlagenteilMap map;
  if (map.IsEmpty()) {
    for (const wchar_t* name : kNamen) map.SetAt(name, nullptr);
  }
  return map;
}

CString GetBauteilAnlagenteilName(const sTipp& tipp) {
  void* wert = nullptr;
  // The map's values are null, so the result of Lookup decides and wert is not used.
  if (!tipp.Bauteil.IsEmpty() && GetBauteilAnlagenteilMap().Lookup(tipp.Bauteil, wert)) return tipp.Bauteil;
  return kSonstiges;
}
