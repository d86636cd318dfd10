// The envelope components of the demand section.
#include "exchange/bauteile_xml.h"

#include <algorithm>
#include <iterator>

#include "exchange/bedarfswerte.h"
#include "exchange/energieausweis_xml.h"
#include "frame/variante.h"
#include "model/bauteil.h"

namespace {

// The designation of an unnamed component by its category code.
constexpr const wchar_t* kFlaechenbezeichnungen[] = {
    L"Dach an Außenluft",          L"Geschossdecke",           L"Wand an Außenluft Nord",
    L"Wand an Außenluft Nordost",  L"Wand an Außenluft Ost",   L"Wand an Außenluft Südost",
    L"Wand an Außenluft Süd",      L"Wand an Außenluft Südwest", L"Wand an Außenluft West",
    L"Wand an Außenluft Nordwest", L"Wand an andere Temperatur", L"Wand an Erdreich",
    L"Boden an Außenluft",         L"Boden an andere Temperatur", L"Boden an Erdreich",
    L"Dachfenster",                L"Fenster Nord",            L"Fenster Nordost",
    L"Fenster Ost",                L"Fenster Südost",          L"Fenster Süd",
    L"Fenster Südwest",            L"Fenster West",            L"Fenster Nordwest",
};
// The category code is the index into this table, so the count has to match the codes 0 to 23 that
// GetKategorie can return. A new category needs both a name here and its code there.
static_assert(std::size(kFlaechenbezeichnungen) == 24);

// Indexed by the orientation minus 1, so 1 gives N, 5 gives S and 9 gives HOR.
constexpr const wchar_t* kAusrichtungen[] = {L"N", L"NO", L"O", L"SO", L"S", L"SW", L"W", L"NW", L"HOR"};

constexpr int kOhneRichtung = 10;  // a sub-component: faces as its main component
constexpr int kHorizontal = 9;
constexpr int kAussenluft = 0;
constexpr int kErdreich = 2;
constexpr int kErsterTransparent = 15;  // codes 15 to 23: windows; 0 roofs; 1 to 14 opaque
constexpr int kLetzterCode = 23;
constexpr int kUebersprungen = -1;

bool IstHimmelsrichtung(int o) { return o >= 1 && o <= 8; }

// The category code of a component kind facing o with boundary b; kUebersprungen where
// the document has no place for it.
int GetKategorie(int art, int o, int b, bool hatGs) {
  // Directions 1 to 8 are shifted into two code blocks: windows become 16 to 23, opaque walls 2 to
  // 9. A window facing south (o = 5) gives 20, "Fenster Süd", and a wall facing south gives 6,
  // "Wand an Außenluft Süd".
  switch (art) {
    case 1:  // window
      if (IstHimmelsrichtung(o)) return o + 15;
      return o == kHorizontal ? kErsterTransparent : kUebersprungen;
    case 2:  // outer wall, transparent with a gs value
      if (!IstHimmelsrichtung(o)) return kUebersprungen;
      // An outer wall with a gs value takes the code of a window, so it is later written as
      // "Bauteil-Transparent" with its g value and not as a wall.
      return hatGs ? o + 15 : o + 1;
    case 3:  // wall
      // Only a wall to outside air needs a direction. The codes 10 and 11 carry none, so a wall to
      // the ground or to another temperature is kept with any o.
      if (b == kAussenluft) return IstHimmelsrichtung(o) ? o + 1 : kUebersprungen;
      return b == kErdreich ? 11 : 10;
    case 4:
    case 9:  // roof or ceiling
      // The boundary also decides the element: code 0 goes out as "Bauteil-Dach", code 1 as
      // "Bauteil-Opak".
      return b == kAussenluft ? 0 : 1;
    case 5:
    case 6:
    case 7:
      return 10;
    case 8:  // floor
      if (b == kAussenluft) return 12;
      return b == kErdreich ? 14 : 13;
    case 12:
      return kErsterTransparent;
    default:
      return kUebersprungen;
  }
}

bool IstGEG(const CEnergieausweisXML& xml) { return xml.m_pVariante != nullptr && xml.m_pVariante->IsEditionGEG(); }

CString Zahl(double wert, int stellen) { return CEnergieausweisXML::FormatXmlNumber(wert, stellen); }

}  // namespace

int CompareXmlBauteil(const xmlBauteil& a, const xmlBauteil& b) {
  // Only the code counts, so different components compare as equal; their order among each other
  // comes from the stable sort alone.
  if (a.Code < b.Code) return -1;
  return a.Code > b.Code ? 1 : 0;
}

int CollectBauteile(CEnergieausweisXML& xml, xmlBauteilListe& liste) {
  // Raises a COM error before the reference is formed, so a call without a variant ends in the
  // caller's _com_error handling.
  if (xml.m_pVariante == nullptr) _com_issue_error(E_POINTER);
  CKalmVariante& v = *xml.m_pVariante;
  const sUebergangswiderstaende r = sUebergangswiderstaende::Von(v.GetProjekt());
  // A sub-component stands behind its main component and faces as that one does, as the
  // calculation takes it.
  const CKalmBauteil* haupt = nullptr;
  for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    const CKalmBauteil* bt = v.m_Bauteile.GetNext(pos);
    // Taken before the validity and kind checks below, so a main component that is itself left out
    // still gives its direction and boundary to the sub-components behind it.
    if (bt->hrtype != kOhneRichtung) haupt = bt;
    if (!bt->IsValid()) continue;
    const int art = bt->rbtypes;
    if (art < 1 || art > 12 || art == 10 || art == 11) continue;
    int o = bt->hrtype;
    int b = bt->getGra();
    // A sub-component ahead of any main component keeps 10 and its own boundary. GetKategorie then
    // drops it as a window, an outer wall or a wall to outside air, while a floor or roof still
    // gets a code.
    if (o == kOhneRichtung && haupt != nullptr) {
      o = haupt->hrtype;
      b = haupt->getGra();
    }
    const int code = GetKategorie(art, o, b, bt->HasGs());
    if (code == kUebersprungen) continue;
    xmlBauteil rec;
    rec.Name = bt->Bezeichnung();
    rec.Code = code;
    rec.Ausrichtung = o;
    rec.Grenze = b;
    rec.U = bt->GetUWert(r);
    rec.Flaeche = bt->getfFlaecheNetto();
    // The components keep gs as a fraction already: gs [%] / 100.
    rec.g = code >= kErsterTransparent ? bt->GetGsWert() : 0.0;
    liste.Add(rec);
  }
  // Stable, so that a document of the same input is the same document.
  if (liste.GetSize() > 1) {
    // Sorts the whole array in place, including records the caller had in it before the call; the
    // answered count covers those too.
    std::stable_sort(liste.GetData(), liste.GetData() + liste.GetSize(),
                     [](const xmlBauteil& a, const xmlBauteil& b) { return CompareXmlBauteil(a, b) < 0; });
  }
  return static_cast<int>(liste.GetSize());
}

void WriteBauteile(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  xmlBauteilListe liste;
  CollectBauteile(xml, liste);
  const bool geg = IstGEG(xml);
  // Outside the GEG edition the designation is empty even for a named component; the element is
  // still written, without text.
  auto bezeichnung = [&](const xmlBauteil& bt) { return geg ? GetFlaechenbezeichnung(bt) : CString(); };
  // Closes each opaque and transparent component in the GEG edition. Roofs do not get these two
  // elements.
  auto gegFlags = [&](IXMLDOMNodePtr element) {
    if (!geg) return;
    AddTextElement(xml, element, L"Glasdach-Lichtband-Lichtkuppel", L"false");
    AddTextElement(xml, element, L"Vorhangfassade", L"false");
  };
  // Three passes over one sorted list give the order of the elements: code 0 sorts to the front
  // but is written last, so a single pass would put the roofs before the walls.
  for (int i = 0; i < liste.GetSize(); ++i) {
    const xmlBauteil& bt = liste[i];
    if (bt.Code < 1 || bt.Code >= kErsterTransparent) continue;
    IXMLDOMNodePtr e = xml.AddElement(section, L"Bauteil-Opak");
    AddTextElement(xml, e, L"Flaechenbezeichnung", bezeichnung(bt));
    AddTextElement(xml, e, L"Flaeche", Zahl(bt.Flaeche, 0));
    AddTextElement(xml, e, L"U-Wert", Zahl(bt.U, 3));
    AddTextElement(xml, e, L"Ausrichtung", GetAusrichtungText(bt.Ausrichtung));
    AddTextElement(xml, e, L"grenztAn", GetGrenztAnText(bt.Grenze));
    gegFlags(e);
  }
  for (int i = 0; i < liste.GetSize(); ++i) {
    const xmlBauteil& bt = liste[i];
    if (bt.Code < kErsterTransparent || bt.Code > kLetzterCode) continue;
    IXMLDOMNodePtr e = xml.AddElement(section, L"Bauteil-Transparent");
    AddTextElement(xml, e, L"Flaechenbezeichnung", bezeichnung(bt));
    AddTextElement(xml, e, L"Flaeche", Zahl(bt.Flaeche, 0));
    AddTextElement(xml, e, L"U-Wert", Zahl(bt.U, 3));
    AddTextElement(xml, e, L"g-Wert", Zahl(bt.g, 2));
    AddTextElement(xml, e, L"Ausrichtung", GetAusrichtungText(bt.Ausrichtung));
    gegFlags(e);
  }
  for (int i = 0; i < liste.GetSize(); ++i) {
    const xmlBauteil& bt = liste[i];
    if (bt.Code != 0) continue;
    IXMLDOMNodePtr e = xml.AddElement(section, L"Bauteil-Dach");
    AddTextElement(xml, e, L"Flaechenbezeichnung", bezeichnung(bt));
    AddTextElement(xml, e, L"Flaeche", Zahl(bt.Flaeche, 0));
    AddTextElement(xml, e, L"U-Wert", Zahl(bt.U, 3));
  }
}

CString GetFlaechenbezeichnung(const xmlBauteil& bauteil) {
  if (!bauteil.Name.IsEmpty()) return bauteil.Name;
  // A code outside the table gives an empty text instead of a read past its end.
  if (bauteil.Code < 0 || bauteil.Code >= static_cast<int>(std::size(kFlaechenbezeichnungen))) return CString();
  return kFlaechenbezeichnungen[bauteil.Code];
}

CString GetAusrichtungText(int ausrichtung) {
  // Covers the 10 of a sub-component without a main component, whose "Ausrichtung" element then
  // has no text.
  if (ausrichtung < 1 || ausrichtung > static_cast<int>(std::size(kAusrichtungen))) return CString();
  return kAusrichtungen[ausrichtung - 1];
}

CString GetGrenztAnText(int grenze) {
  if (grenze == kAussenluft) return L"Aussenluft";
  if (grenze == kErdreich || (grenze >= 16 && grenze <= 19)) return L"Erdreich";
  // Every other boundary value falls through to here, so a new kind of ground contact has to be
  // added to the line above.
  return L"Raumluft";
}
