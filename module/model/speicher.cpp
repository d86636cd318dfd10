// The storage product item: defaults, copy, key, kind and description.
#include "model/speicher.h"

#include "catalogues/containers.h"
#include "model/textfunktionen.h"

namespace {

// Holds the data of one storage product and derives its lookup key, kind and display text. Both
// converting constructors start from the defaults of Reset; a source item or a catalogue entry is
// then taken over through Assign, the one place that copies fields. SpeicherArt decides which way
// the kind is found: a code of its own counts directly, while 0 hands the question to Id and the
// table kSpeicherArten. GetArtCode and GetBeschreibung share that table, so a new kind needs a
// complete row there.
constexpr double kToleranz = 1e-10;
constexpr int kBeschreibungsbreite = 40;  // characters per line of a product description

// -1.0 marks a value as not given. 0 counts as given, so a volume of 0 still gets its line in the
// description.
bool IstAngegeben(double wert) { return wert < -1.0 - kToleranz || wert > -1.0 + kToleranz; }

struct SpeicherArtText {
  int Code;
  // 0 also keeps a row out of the search by Id, as both lookups skip it.
  int DinId;             // entry id of the kind in the DIN group, 0 when it has none
  const wchar_t* Name;   // the kind as the DIN entry names it
  // Looked for in the product name, case-sensitively; when the name holds it, the type line is
  // left out.
  const wchar_t* Stichwort;
  const wchar_t* Typzeile;
};

// Storage kinds: code, DIN entry, keyword and the type line of the description.
constexpr SpeicherArtText kSpeicherArten[] = {
    {CKalmSpeicher::kIndirekt, 1, L"Indirekt beheizter Speicher", L"Indirekt", L"\n\nTyp: Indirekt beheizter Speicher"},
    {CKalmSpeicher::kBivalentSolar, 5, L"Bivalenter Solarspeicher", L"Bivalent", L"\n\nTyp: Bivalenter Solarspeicher"},
    {CKalmSpeicher::kElektroNacht, 2, L"Elektro-Nachtspeicher", L"Nacht", L"\n\nTyp: Elektro-Nachtspeicher"},
    {CKalmSpeicher::kElektroTag, 3, L"Elektro-Tagesspeicher", L"Tages", L"\n\nTyp: Elektro-Tagesspeicher"},
    {CKalmSpeicher::kElektroKlein, 4, L"Elektro-Kleinspeicher", L"Kleinspeicher", L"\n\nTyp: Elektro-Kleinspeicher"},
    {CKalmSpeicher::kGasbeheizt, 6, L"Gasbeheizter Trinkwasserspeicher", L"Gasbeheizter", L"\n\nTyp: Gasbeheizter Trinkwasserspeicher"},
    {CKalmSpeicher::kPuffer, 0, L"Heizungs-Pufferspeicher", L"Pufferspeicher", L"\n\nTyp: Heizungs-Pufferspeicher"},
};

// Lies outside the codes 12 to 18, so no row of the table matches it and no type line is added.
constexpr int kArtUnbekannt = 1;
constexpr const wchar_t* kKeinSpeicher = L"kein Speicher";

}  // namespace

// A null source is allowed and leaves the defaults.
CKalmSpeicher::CKalmSpeicher(const CKalmSpeicher* quelle) : CKalmSpeicher() {
  if (quelle != nullptr) Assign(*quelle);
}

// An unknown group or id leaves the item at its defaults, recognisable by Id -1.
CKalmSpeicher::CKalmSpeicher(int gruppenId, int id) : CKalmSpeicher() { SetFromKatalog(gruppenId, id); }

// Verlust is not touched either, so the result of an earlier calculation outlives a Reset.
void CKalmSpeicher::Reset() {
  Id = -1;
  SpeicherArt = 0;
  SpeicherKennzahl = 0;
  PassendeErzeuger.RemoveAll();
  qTWs_il.RemoveAll();
  qTWs_al.RemoveAll();
  qhTWs.RemoveAll();
  qTWs_HE.RemoveAll();
  SpeicherKennwert = -1.0;
  Volumen = -1.0;
  Hilfsanteil = -1.0;
}

void CKalmSpeicher::Assign(const CKalmSpeicher& quelle) {
  // Without this, each array would be copied from itself.
  if (&quelle == this) return;
  KopiereKopf(quelle);
  SpeicherArt = quelle.SpeicherArt;
  SpeicherKennzahl = quelle.SpeicherKennzahl;
  PassendeErzeuger.Copy(quelle.PassendeErzeuger);
  qTWs_il.Copy(quelle.qTWs_il);
  qTWs_al.Copy(quelle.qTWs_al);
  qhTWs.Copy(quelle.qhTWs);
  qTWs_HE.Copy(quelle.qTWs_HE);
  SpeicherKennwert = quelle.SpeicherKennwert;
  Volumen = quelle.Volumen;
  Hilfsanteil = quelle.Hilfsanteil;
}

// Name "Abc", kind 12, volume 300 and no share give "ABC\12\300.00\-1.00". Values that agree to
// two decimals share a key. The raw SpeicherArt goes in, so a product whose kind follows Id has 0
// there.
int CKalmSpeicher::GetProduktKey(const CString& name) {
  CString key;
  key.Format(L"%s\\%d\\%.2f\\%.2f", name, SpeicherArt, Volumen, Hilfsanteil);
  key.MakeUpper();
  ProduktKey = key;
  return 1;
}

int CKalmSpeicher::GetArtCode() const {
  if (SpeicherArt != 0) return SpeicherArt;
  for (const SpeicherArtText& a : kSpeicherArten) {
    // The test for 0 keeps an item with Id 0 from matching the buffer row. Id 5 gives code 13.
    if (a.DinId != 0 && a.DinId == Id) return a.Code;
  }
  return kArtUnbekannt;
}

CString CKalmSpeicher::GetBeschreibung() const {
  if (SpeicherArt == 0) {
    for (const SpeicherArtText& a : kSpeicherArten) {
      if (a.DinId != 0 && a.DinId == Id) return CString(a.Name);
    }
    return CString(kKeinSpeicher);
  }
  CString text = Name;
  // Wrapped before anything is appended, because WrapText would turn the line feeds of the lines
  // below into blanks.
  WrapText(text, kBeschreibungsbreite);
  const int code = GetArtCode();
  for (const SpeicherArtText& a : kSpeicherArten) {
    if (a.Code == code && text.Find(a.Stichwort) < 0) text += a.Typzeile;
  }
  // The shares are litres of the volume, so they need it: 300 l with Hilfsanteil 0.4 gives 180 l
  // solar and 120 l auxiliary.
  if (IstAngegeben(Volumen)) {
    text.AppendFormat(L"\nVolumen: %.0f Liter", Volumen);
    if (IstAngegeben(Hilfsanteil)) {
      text.AppendFormat(L"\nSolaranteil: %.0f l", (1.0 - Hilfsanteil) * Volumen);
      text.AppendFormat(L"\nHilfsanteil: %.0f l", Hilfsanteil * Volumen);
    }
  }
  return text;
}

void CKalmSpeicher::SetFromKatalog(int gruppenId, int id) {
  // Comes before the search, so a miss leaves defaults and not the values of the previous product.
  Reset();
  const int gruppe = gruppenId == 0 ? kGruppeDinProdukte : gruppenId;
  for (const CKalmSpeicherGruppe* g : g_SpeicherGruppen) {
    if (g->GruppenId != gruppe) continue;
    for (const CKalmSpeicher* s : g->Produkte) {
      if (s->Id == id) {
        Assign(*s);
        return;
      }
    }
    // Only the first group with this id is searched.
    return;
  }
}
