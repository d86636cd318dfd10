// CKalmProjektItem: fields, the variants as children and the base index.
#include "frame/projekt_item.h"

#include "calc/wirtschaftlichkeit.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "mfc/winapp.h"
#include "model/knoten_werkzeug.h"
#include "win/file.h"

#include <cmath>

// Lets the class be created through the RUNTIME_CLASS entry that InitModule registers for it,
// which is why the constructor has to work without arguments.
IMPLEMENT_DYNCREATE(CKalmProjektItem, CProElement)

namespace {

constexpr int kProjektFlags = 0x860;

// The index does not identify a row: the four Erdgas rows and the two Stadtgas rows all carry 1. A
// price per kWh is given directly only for Elektro; the other rows have a price per unit or 0.
struct KostenVorgabe {
  const wchar_t* name;
  double heizwert;
  const wchar_t* einheit;
  double preis;
  const wchar_t* preisEinheit;
  double preisKWh;
  int index;  // fuel index of the catalogue
};

// The fuel-cost table a user starts from.
constexpr KostenVorgabe kKostenVorgaben[] = {
    {L"leichtes Heizöl EL", 10.0, L"kWh/l", 0.57, L"€/l", 0, 0},
    {L"schweres Heizöl", 10.9, L"kWh/kg", 0, L"€/kg", 0, 0},
    {L"Erdgas H (m³)", 10.0, L"kWh/m³n", 0.5, L"€/m³/n", 0, 1},
    {L"Erdgas H (kWh)", 0.9, L"kWh/kWh(Hs)", 0.045, L"€/kWh(Hs)", 0, 1},
    {L"Erdgas L (m³)", 9.0, L"kWh/m³n", 0.5, L"€/m³/n", 0, 1},
    {L"Erdgas L (kWh)", 0.9, L"kWh/kWh(Hs)", 0.045, L"€/kWh(Hs)", 0, 1},
    {L"Stadtgas (m³)", 4.5, L"kWh/m³n", 0, L"€/m³n", 0, 1},
    {L"Stadtgas (kWh)", 0.9, L"kWh/kWh(Hs)", 0, L"€/kWh(Hs)", 0, 1},
    {L"Flüssiggas", 13.0, L"kWh/kg", 0, L"€/kWh", 0, 2},
    {L"Koks", 8.0, L"kWh/kg", 0, L"€/kg", 0, 3},
    {L"Braunkohle", 5.5, L"kWh/kg", 0, L"€/kg", 0, 4},
    {L"Holz (lufttrocken)", 4.1, L"kWh/kg", 0, L"€/kg", 0, 7},
    {L"Holzpellets", 5.0, L"kWh/kg", 0, L"€/kg", 0, 7},
    {L"Holzhackschnitzel", 650.0, L"kWh/SRm", 0, L"€/SRm", 0, 7},
    {L"Elektro", 1.0, L"kWh/kWh", 0, L"-", 0.17, 12},
};

// Appends without clearing, so the caller empties the table first. Each record is allocated here
// and belongs to the table until ClearBrennstoffkosten deletes it.
void FuelleVorgaben(CBrennstoffkostenListe& tabelle) {
  for (const KostenVorgabe& v : kKostenVorgaben) {
    auto* satz = new Brennstoffkosten;
    satz->Name = v.name;
    satz->Heizwert = v.heizwert;
    satz->Einheit = v.einheit;
    satz->Preis = v.preis;
    satz->PreisEinheit = v.preisEinheit;
    satz->PreisKWh = v.preisKWh;
    satz->Index = v.index;
    tabelle.Add(satz);
  }
}

// The text is translated before the path is put in, so it must contain exactly one %s, and so must
// its translation.
void Melde(const char* text, const CString& pfad) {
  CString meldung;
  meldung.Format(KalmText(text), pfad.GetString());
  AfxMessageBox(meldung, MB_OK);
}

}  // namespace

// The flags are OR-ed in, so those that the base constructor has set remain.
CKalmProjektItem::CKalmProjektItem() : CProElement(kTypProjektItem) {
  m_strBezeichnung = KalmText("GEG/Kalm-Projekt");
  m_nFlags |= kProjektFlags;
}

CKalmProjektItem::~CKalmProjektItem() { ClearBrennstoffkosten(); }

// The table holds owning raw pointers, and RemoveAll would drop them without freeing the records,
// hence the loop before it. Afterwards the table is empty, so a second call does nothing.
void CKalmProjektItem::ClearBrennstoffkosten() {
  for (INT_PTR i = 0; i < m_Brennstoffkosten.GetSize(); ++i) delete m_Brennstoffkosten[i];
  m_Brennstoffkosten.RemoveAll();
}

// Leaves the table filled in each case. True means that it came from the file or that the defaults
// were written to it; false means that the defaults exist in memory only, because the file was
// unreadable or could not be written.
bool CKalmProjektItem::InitBrennstoffkosten() {
  ClearBrennstoffkosten();
  const CString pfad = BrennstoffkostenPfad(kBrennstoffkostenDatei);
  // Asked separately from reading, since the result of reading alone does not tell a missing file,
  // which gets created, from an unreadable one, which is left alone.
  const bool vorhanden = PathFileExists(pfad) != FALSE;
  const bool gelesen = ReadBrennstoffkostenFile(pfad, m_Brennstoffkosten);
  if (gelesen && m_Brennstoffkosten.GetSize() > 0) return true;
  // A read that failed halfway may have left records behind; without this the defaults would be
  // appended to them.
  ClearBrennstoffkosten();
  FuelleVorgaben(m_Brennstoffkosten);
  if (vorhanden && !gelesen) {
    // The user's file may hold prices worth mending by hand; it is never overwritten.
    Melde("Die Datei \"%s\" konnte nicht gelesen werden!\n"
          "Es werden die Standard-Brennstoffkosten verwendet; die Datei bleibt unverändert.",
          pfad);
    return false;
  }
  // A file that was read but held no record gets past both messages and is filled with the
  // defaults by the write below.
  if (!vorhanden) Melde("Die Datei \"%s\" konnte nicht geladen werden!\nDie Datei wird daher neu angelegt", pfad);
  if (WriteBrennstoffkostenFile(pfad, m_Brennstoffkosten)) return true;
  Melde("Die Datei \"%s\" konnte nicht gespeichert werden!\n", pfad);
  return false;
}

LPCTSTR CKalmProjektItem::getProKennung() const { return kKennungProjektItem; }

int CKalmProjektItem::GetIconIndex() { return g_nIconOffset; }

// Positions: base index, the seven older economy values (always written as not given),
// observation period, R_si/R_se upward, downward, horizontal, heating periods, degree
// days, the four prices, weather station, electric hot water in the reference building.
CProNodeBase* CKalmProjektItem::getProNode() const {
  // The base's node gets one further attribute whose values are told apart by position alone.
  // setProNode must read them in exactly this order, so a change here needs the same change there.
  CProNodeBase* knoten = CProElement::getProNode();
  CProAttBase liste;
  liste.setSubStringReset();
  liste.setSubString(m_nBasisIndex);
  // The seven positions stay in the list so that the later values keep their places. The loop also
  // sets the members themselves to -1.0, so values read from an older file are gone from memory
  // after the first save.
  for (double& d : m_dAltWirtschaft) {
    d = -1.0;
    liste.setSubString(d);
  }
  liste.setSubString(m_nZeitraum);
  // Index 2 is stored before index 1. setProNode walks the same 0, 2, 1; counting 0, 1, 2 on one
  // side only would swap the resistances for downward and horizontal heat flow.
  for (int richtung : {0, 2, 1}) {
    liste.setSubString(m_dRsi[richtung]);
    liste.setSubString(m_dRse[richtung]);
  }
  for (double d : {m_dHeiztageVor1995, m_dHeiztageAb1995, m_dGradtageVor1995, m_dGradtageAb1995, m_dPreisHeizung,
                   m_dPreisLueftung, m_dPreisWarmwasser, m_dPreisStrom}) {
    liste.setSubString(d);
  }
  liste.setSubString(m_strWetterstation);
  liste.setSubString(m_bElektrWarmwasserReferenz);
  liste.setSubStringFlush();
  knoten->AddAttribut(new CProNodeAttribut(kAttributKalmdaten, liste.GetValue()));
  return knoten;
}

// Takes only the module's own attribute and leaves other names, and a null name, to the base. A
// null value is read like an empty text.
bool CKalmProjektItem::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  if (name == nullptr || CString(name) != kAttributKalmdaten) return CProElement::setProNode(name, value, flag);
  CProAttBase liste;
  liste.getSubStringReset(CString(value != nullptr ? value : L""));
  kalm::model::LiesWert(liste, m_nBasisIndex);
  // Only a negative index is mended here: the variants are read after this attribute,
  // and GetBasisVariante pulls an index beyond the last one back.
  if (m_nBasisIndex < 0) m_nBasisIndex = 0;
  for (double& d : m_dAltWirtschaft) kalm::model::LiesWert(liste, d);
  kalm::model::LiesWert(liste, m_nZeitraum);
  for (int richtung : {0, 2, 1}) {
    kalm::model::LiesWert(liste, m_dRsi[richtung]);
    kalm::model::LiesWert(liste, m_dRse[richtung]);
  }
  kalm::model::LiesWert(liste, m_dHeiztageVor1995);
  kalm::model::LiesWert(liste, m_dHeiztageAb1995);
  kalm::model::LiesWert(liste, m_dGradtageVor1995);
  kalm::model::LiesWert(liste, m_dGradtageAb1995);
  kalm::model::LiesWert(liste, m_dPreisHeizung);
  kalm::model::LiesWert(liste, m_dPreisLueftung);
  kalm::model::LiesWert(liste, m_dPreisWarmwasser);
  kalm::model::LiesWert(liste, m_dPreisStrom);
  kalm::model::LiesWert(liste, m_strWetterstation);
  kalm::model::LiesWert(liste, m_bElektrWarmwasserReferenz);
  // Kept as stored files expect it: a missing value resets both of a pair to the
  // values from 1995 on (185 d/a, 2900 Kd/a), not to their own defaults.
  if (m_dHeiztageVor1995 <= 0.0 || m_dHeiztageAb1995 <= 0.0) m_dHeiztageVor1995 = m_dHeiztageAb1995 = 185.0;
  // Stored values of 3500 and 0 become 2900 and 2900: the usable one of the pair is replaced too.
  if (m_dGradtageVor1995 <= 0.0 || m_dGradtageAb1995 <= 0.0) m_dGradtageVor1995 = m_dGradtageAb1995 = 2900.0;
  return true;
}

// With a null child a new variant is made, numbered and given its default subtree. A child passed
// in gets no default data, which suits the conversion: it adds an empty variant and then reads the
// old node into it.
CProElement* CKalmProjektItem::AddChild(CProElement* child, int copy, int pos) {
  CWaitCursor warten;
  const bool neu = child == nullptr;
  if (neu) {
    child = new CKalmVariante;
    // Only the element made here is numbered. A caller that brings its own does this itself, as
    // KonvertiereEinzelausweis does.
    htPrj()->DefinePin(child);
  }
  child->SetNummer(0);
  // With copy other than 0 the project's prices are not taken over, so a copied variant keeps
  // those it brings along.
  if (auto* variante = dynamic_cast<CKalmVariante*>(child); variante != nullptr && copy == 0) {
    variante->UebernehmePreise(*this);
  }
  CProElement* ergebnis = CProElement::AddChild(child, copy, pos);
  // The default subtree is made once the variant hangs in the project: its lines find
  // their variant through the owners.
  if (neu) CreateVariantenDaten(dynamic_cast<CKalmVariante*>(child));
  return ergebnis;
}

// Keeps the base index on the same variant. With the base at 2, removing variant 0 moves the index
// to 1, and removing variant 3 leaves it. Removing the base itself also leaves it, so the next
// variant takes over, or the new last one once GetBasisVariante has corrected the index. For
// anything that is not a variant of this project the answer is false and nothing is removed.
bool CKalmProjektItem::RemoveChild(CProElement* child, bool bDelete) {
  // Has to be found before the base removes the child, as the search goes through the child list.
  const int index = GetVariantenIndex(child);
  if (index < 0) return false;
  if (index < m_nBasisIndex && m_nBasisIndex >= 1) --m_nBasisIndex;
  CProElement::RemoveChild(child, bDelete);
  return true;
}

int CKalmProjektItem::GetVariantenAnzahl() const {
  int anzahl = 0;
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
    if (m_Children.GetNext(pos)->GetEleTyp() == kTypVariante) ++anzahl;
  }
  return anzahl;
}

// The index counts variants only and passes over other children, just as GetVariantenIndex counts,
// so the two are each other's inverse. An index below zero or beyond the last variant gives null.
CKalmVariante* CKalmProjektItem::GetVariante(int index) const {
  if (index < 0) return nullptr;
  int i = 0;
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
    CProElement* e = m_Children.GetNext(pos);
    // The type test comes first so that i++ runs for variants only; the other way round, other
    // children would shift the index.
    if (e->GetEleTyp() == kTypVariante && i++ == index) return dynamic_cast<CKalmVariante*>(e);
  }
  return nullptr;
}

// Compares addresses only. Null, an element of another type or a variant of another project gives
// -1.
int CKalmProjektItem::GetVariantenIndex(const CProElement* element) const {
  if (element == nullptr) return -1;
  int i = 0;
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
    CProElement* e = m_Children.GetNext(pos);
    if (e->GetEleTyp() != kTypVariante) continue;
    if (e == element) return i;
    ++i;
  }
  return -1;
}

// Not const, because the corrected index is stored: with 3 variants, a stored 5 becomes 2. Without
// variants the index first becomes -1 and then 0, and the result is null.
CKalmVariante* CKalmProjektItem::GetBasisVariante() {
  const int anzahl = GetVariantenAnzahl();
  if (m_nBasisIndex > anzahl - 1) m_nBasisIndex = anzahl - 1;
  // A negative index from a damaged file would otherwise name no variant at all.
  if (m_nBasisIndex < 0) m_nBasisIndex = 0;
  return GetVariante(m_nBasisIndex);
}

// The null test matters for a project without variants: its base is null, and a null element would
// otherwise count as the base.
bool CKalmProjektItem::IsBasisVariante(const CProElement* element) {
  return element != nullptr && element == GetBasisVariante();
}

namespace {

// Calls f(tipp) for each further recommendation of the base variant, then g(variante) for
// each other variant, in order.
template <class FTipp, class FVariante>
void FuerVergleich(CKalmProjektItem& projekt, FTipp f, FVariante g) {
  // Fetched first for a second reason: the call brings m_nBasisIndex into range, and the loop
  // below compares with it. Without a base neither function is called. Example: a base at index 1
  // with two recommendations, among three variants, gives recommendation 0, recommendation 1,
  // variant 0, variant 2.
  CKalmVariante* basis = projekt.GetBasisVariante();
  if (basis == nullptr) return;
  for (INT_PTR i = 0; i < basis->m_Tipps.GetSize(); ++i) f(basis->m_Tipps[i]);
  for (int i = 0; i < projekt.GetVariantenAnzahl(); ++i) {
    if (i != projekt.m_nBasisIndex) g(*projekt.GetVariante(i));
  }
}

bool HatText(const sTipp& t) { return !t.Beschreibung.IsEmpty() || !t.Name.IsEmpty() || !t.Bauteil.IsEmpty(); }

}  // namespace

// Takes over empty names as well, so that this list has the same length and order as the CO2 and
// energy lists, which phaseCalculate relies on when it pairs them by index.
void CKalmProjektItem::GetVariantenNamen(CStringArray& namen) {
  namen.RemoveAll();
  FuerVergleich(
      *this, [&](const sTipp& t) { namen.Add(t.Name); }, [&](CKalmVariante& v) { namen.Add(v.Bezeichnung()); });
}

void CKalmProjektItem::GetTippTexte(CStringArray& texte) {
  texte.RemoveAll();
  FuerVergleich(
      *this, [&](const sTipp& t) { texte.Add(t.Beschreibung); },
      [&](CKalmVariante& v) { texte.Add(v.m_Tipp.Beschreibung); });
}

// Leaves out recommendations without text, so its positions do not match those of the other
// comparison lists.
void CKalmProjektItem::GetTippListe(CArray<sTipp, const sTipp&>& tipps) {
  tipps.RemoveAll();
  auto nimm = [&](const sTipp& t) {
    if (HatText(t)) tipps.Add(t);
  };
  FuerVergleich(*this, nimm, [&](CKalmVariante& v) { nimm(v.m_Tipp); });
}

// A recommendation has no CO2 value of its own here; -1.0 holds its place so that the positions
// still fit the names.
void CKalmProjektItem::GetVariantenCO2(CArray<double, double>& werte) {
  werte.RemoveAll();
  FuerVergleich(
      *this, [&](const sTipp&) { werte.Add(-1.0); }, [&](CKalmVariante& v) { werte.Add(v.m_dCO2); });
}

// Recommendations supply their own estimate, variants their computed figure. The way back through
// GetVariantenIndex is needed because the figure is asked for by index.
void CKalmProjektItem::GetVariantenEndenergie(CArray<double, double>& werte) {
  werte.RemoveAll();
  FuerVergleich(
      *this, [&](const sTipp& t) { werte.Add(t.EndenergieGeschaetzt); },
      [&](CKalmVariante& v) { werte.Add(GetVarianteEndenergie(GetVariantenIndex(&v))); });
}

// The -1.0 entries for recommendations are dropped by phaseCalculate, which prints values from 0
// upwards only.
void CKalmProjektItem::GetVariantenPrimaerenergieangabe(CArray<double, double>& werte) {
  werte.RemoveAll();
  FuerVergleich(
      *this, [&](const sTipp&) { werte.Add(-1.0); },
      [&](CKalmVariante& v) { werte.Add(GetVariantePrimaerenergieangabe(GetVariantenIndex(&v))); });
}

// Like the three getters below, it answers an index without a variant with an empty value.
// GetVarianteCO2 gives 0.0 then, which a caller cannot tell from a computed zero.
CString CKalmProjektItem::GetVarianteName(int index) const {
  const CKalmVariante* v = GetVariante(index);
  return v != nullptr ? v->Bezeichnung() : CString();
}

CString CKalmProjektItem::GetVarianteTippText(int index) const {
  const CKalmVariante* v = GetVariante(index);
  return v != nullptr ? v->m_Tipp.Beschreibung : CString();
}

sTipp CKalmProjektItem::GetVarianteTipp(int index) const {
  const CKalmVariante* v = GetVariante(index);
  return v != nullptr ? v->m_Tipp : sTipp();
}

double CKalmProjektItem::GetVarianteCO2(int index) const {
  const CKalmVariante* v = GetVariante(index);
  return v != nullptr ? v->m_dCO2 : 0.0;
}

namespace {

// The figure of one variant [kWh/(m²a)]: the demand result per A_N, or the consumption
// block's figure when complete; 0 otherwise.
template <class FBedarf, class FVerbrauch>
double Kennwert(CKalmVariante* v, FBedarf bedarf, FVerbrauch verbrauch) {
  // Written as a negated comparison further down, the area test also catches a NaN, and it guards
  // the division. A demand of 12000 with an area of 150 gives 80. The consumption figure is
  // returned undivided, but it too is 0 without an area.
  if (v == nullptr) return 0.0;
  const double an = v->GetAN(true);
  if (!(an > 0.0)) return 0.0;
  if (v->enAusweisArt == 0) return bedarf(*v) / an;
  if (v->enAusweisArt == 1 && v->m_Verbrauch.IsVollstaendig()) return verbrauch(v->m_Verbrauch);
  return 0.0;
}

}  // namespace

// The demand side adds the auxiliary energy to the total before Kennwert divides by the area; the
// consumption side adds heat and electricity, which are area figures already.
double CKalmProjektItem::GetVarianteEndenergie(int index) const {
  return Kennwert(
      GetVariante(index), [](const CKalmVariante& v) { return v.m_dQE + v.m_dHilfsenergie; },
      [](const sVerbrauchskennwerte& k) { return k.GetEndenergieWaerme() + k.GetEndenergieStrom(); });
}

double CKalmProjektItem::GetVariantePrimaerenergieangabe(int index) const {
  return Kennwert(
      GetVariante(index), [](const CKalmVariante& v) { return v.m_dQP; },
      [](const sVerbrauchskennwerte& k) { return k.GetPrimaerenergieWaerme() + k.GetPrimaerenergieStrom(); });
}

// The pointer to member selects the price once, so that one loop serves all four uses. The
// numbering has hot water at 1 and ventilation at 2, the reverse of their order in the stored
// attribute. Other numbers change nothing, and the project's own prices stay as they are.
void CKalmProjektItem::SetEndenergiepreisAlleVarianten(int verwendung, double preis) {
  double CKalmVariante::*feld = nullptr;
  switch (verwendung) {
    case 0:
      feld = &CKalmVariante::m_dPreisHeizung;
      break;
    case 1:
      feld = &CKalmVariante::m_dPreisWarmwasser;
      break;
    case 2:
      feld = &CKalmVariante::m_dPreisLueftung;
      break;
    case 3:
      feld = &CKalmVariante::m_dPreisStrom;
      break;
    default:
      return;
  }
  for (int i = 0; i < GetVariantenAnzahl(); ++i) GetVariante(i)->*feld = preis;
}

// Nothing is left to do after loading, as GetBasisVariante corrects the base index whenever it is
// asked.
void CKalmProjektItem::PostLoad() {}

// The false return refuses the deletion by the user. Code can still delete the object, as the
// conversion does when its variant is refused.
bool CKalmProjektItem::UserWantToDelete() {
  AfxMessageBox(KalmText("Das GEG/Kalm-Projekt kann nicht gelöscht werden!"), MB_OK);
  return false;
}

// The base runs first, so the figures of the variants exist before the summary is built from them.
// The left and right lists are parallel: each entry on one side needs one on the other, even if
// empty as for the heading. An inactive module reports success without calculating.
bool CKalmProjektItem::phaseCalculate(enCalcPhase phase) {
  CHtModuleItem& item = myExtensionModule.m_ModulItem;
  if (item.getIsAktiv() == 0) return true;
  const bool r = CProElement::phaseCalculate(phase);
  CStringList& links = item.GetListeLinks();
  CStringList& rechts = item.GetListeRechts();
  if (phase == calcPhaseVorbereiten) {
    // Emptied at the start of a calculation, since the closing phase only appends and a second run
    // would otherwise double the lines.
    links.RemoveAll();
    rechts.RemoveAll();
    return r;
  }
  if (phase != calcPhaseAbschluss) return r;
  // The variants ran in list order: those before the base variant compared with its old total.
  RechneWirtschaftlichkeitNach(this);
  links.AddTail(KalmText("GEG/Kalm-Projektvarianten:"));
  rechts.AddTail(CString());
  // Without a variant there is no base to describe: the heading stands alone.
  CKalmVariante* basis = GetBasisVariante();
  if (basis == nullptr) return r;
  // Stays 0.0 when there is no area for the demand or the consumption data are incomplete. The
  // base is then still listed, with 0.0.
  double wert = 0.0;
  const double an = basis->GetAN(true);
  if (basis->enAusweisArt == 0 && an > 0.0) {
    wert = basis->m_dQP / an;
  } else if (basis->enAusweisArt == 1 && basis->m_Verbrauch.IsVollstaendig()) {
    // For a residential building the summary leaves electricity out.
    wert = basis->m_Verbrauch.GetPrimaerenergieWaerme();
    if (!basis->IsWohngebaeude()) wert += basis->m_Verbrauch.GetPrimaerenergieStrom();
  }
  CString label;
  label.Format(KalmText("%s (Basis)"), basis->Bezeichnung().GetString());
  CArray<double, double> werte;
  CStringArray namen;
  GetVariantenPrimaerenergieangabe(werte);
  GetVariantenNamen(namen);
  // The comparison lists leave the base out, so it is appended to both here and appears as the
  // last line of the summary.
  werte.Add(wert);
  namen.Add(label);
  const CString format = KalmText("Primärenergieangabe: %.1f kWh/(m²a)");
  for (INT_PTR i = 0; i < werte.GetSize() && i < namen.GetSize(); ++i) {
    // Drops the -1.0 of the recommendations, and a NaN as well, so that the summary shows variants
    // only.
    if (!(werte[i] >= 0.0)) continue;
    CString zeile;
    zeile.Format(format, werte[i]);
    links.AddTail(namen[i]);
    rechts.AddTail(zeile);
  }
  return r;
}

// Fills the list with marks scaled from q, or with two fixed marks when there is no positive q to
// scale. Earlier contents are discarded in both cases.
void GetKfWText(const CKalmVariante& variante, double q, CArray<sKfWMarke, const sKfWMarke&>& marken) {
  struct Klasse {
    const wchar_t* titel;
    float faktor;
  };
  static constexpr Klasse kBestand[] = {
      {L"KfW-Effizienzhaus Denkmal 160", 1.6f}, {L"KfW-Effizienzhaus 115", 1.15f}, {L"KfW-Effizienzhaus 100", 1.0f},
      {L"KfW-Effizienzhaus 85", 0.85f},         {L"KfW-Effizienzhaus 70", 0.7f},   {L"KfW-Effizienzhaus 55", 0.55f},
  };
  static constexpr Klasse kNeubau[] = {
      {L"KfW-Effizienzhaus 100", 1.0f}, {L"KfW-Effizienzhaus 70", 0.7f},
      {L"KfW-Effizienzhaus 55", 0.55f}, {L"KfW-Effizienzhaus 40", 0.4f},
  };
  marken.RemoveAll();
  // A NaN ends up in this branch too, as it fails the comparison with zero.
  if (!(q > 0.0)) {
    const bool neu = variante.enRegelwerk >= 1;  // 2014 and GEG 2020
    marken.Add({L"Nicht modern. Gebäude", neu ? 250.0 : 400.0});
    marken.Add({L"Teilmodernisiertes Gebäude", neu ? 125.0 : 200.0});
    return;
  }
  auto fuege = [&](const Klasse& k) {
    // The product is formed in float and only then rounded to two decimals, halves upwards: 61.37
    // times 0.7 is 42.959 and becomes 42.96. Multiplying in double could change the last digit in
    // borderline cases.
    const float wert = static_cast<float>(q) * k.faktor;
    marken.Add({k.titel, std::floor(static_cast<double>(wert) * 100.0 + 0.5) / 100.0});
  };
  // Zero selects the four classes for new buildings, other values the six for existing ones. Both
  // tables run from the largest factor to the smallest, so the marks come out in descending order.
  if (variante.enGebaeudeZustand != 0) {
    for (const Klasse& k : kBestand) fuege(k);
  } else {
    for (const Klasse& k : kNeubau) fuege(k);
  }
}
