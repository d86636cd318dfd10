// The climate data file Klimafaktoren.kldx, its loading for the chosen station and the
// lookups on the loaded periods.
#include <cmath>
#include <memory>

#include "QHTBase.h"
#include "TravV1.h"
#include "afxwin.h"
#include "consumption/verbrauch.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"

namespace {

// Stores climate factors per weather station in a node tree on disk and answers questions about
// the periods loaded for one station. WriteKlimadatenDatei turns the stations held in
// m_WetterStationen into that tree; ReadKlimadatenDatei goes the other way, but for a single
// postcode, and fills m_Klimafaktoren. LoadKlimafaktoren decides whether a read is needed, with
// m_strPlz remembering which station the loaded periods belong to, and reports failures through
// the text kept by LetzterLesefehler. The lookups at the end work on m_Klimafaktoren alone, so
// they depend on a load having succeeded before.
constexpr const wchar_t* kWurzel = L"KLIMADATEN";
constexpr const wchar_t* kVersion = L"DATAVERSION";
constexpr const wchar_t* kKommentar = L"KOMMENTAR";
constexpr const wchar_t* kStationen = L"WETTERSTATIONEN";
constexpr const wchar_t* kStation = L"STATION";
constexpr const wchar_t* kPlz = L"PLZ";
constexpr const wchar_t* kPeriode = L"X";
constexpr int kSeiteVerbrauch = 1;
// A factor outside this open range is no climate factor (the import accepts no other).
constexpr double kFaktorMin = 0.01;
constexpr double kFaktorMax = 10.0;

// Reads one "X": start and end OLE date and the factor; the reason when it is damaged.
bool LiesPeriode(const CProNodeAttribut& x, sKlimafaktoren& periode, CString& grund) {
  CProAttBase werte;
  werte.getSubStringReset(x.GetValue());
  double beginn = 0.0, ende = 0.0, faktor = -1.0;
  CString rest;
  // The fourth getSubString has to fail: a value left over after the factor makes the period
  // damaged, just as a missing one does.
  if (!werte.getSubString(beginn) || !werte.getSubString(ende) || !werte.getSubString(faktor) ||
      werte.getSubString(rest)) {
    grund = L"a period is not three numbers";
    return false;
  }
  // Checked before the dates are built, so that NaN or infinity never reaches COleDateTime.
  if (!std::isfinite(beginn) || !std::isfinite(ende) || !std::isfinite(faktor)) {
    grund = L"a period holds a number that is not finite";
    return false;
  }
  periode.Beginn = COleDateTime(beginn);
  periode.Ende = COleDateTime(ende);
  if (periode.Beginn.GetStatus() != COleDateTime::valid || periode.Ende.GetStatus() != COleDateTime::valid) {
    grund = L"a period has a date out of range";
    return false;
  }
  if (!(periode.Beginn < periode.Ende)) {
    grund = L"a period does not start before it ends";
    return false;
  }
  // Both limits are excluded, so exactly 10.0 is refused while 9.99 passes. This also keeps the
  // -1.0 that FindKlimafaktor returns for "not found" apart from any loaded factor.
  if (!(faktor > kFaktorMin && faktor < kFaktorMax)) {
    grund = L"a period has a factor outside 0.01 to 10";
    return false;
  }
  periode.Faktor = faktor;
  return true;
}

// Looks at the first substring only; further ones in the same attribute are ignored.
CString ErsterWert(const CProNodeAttribut& a) {
  CProAttBase werte;
  werte.getSubStringReset(a.GetValue());
  CString text;
  werte.getSubString(text);
  return text;
}

// The reason of the last failed read, for the load message.
CString& LetzterLesefehler() {
  static CString grund;
  return grund;
}

}  // namespace

// A station owns its periods, which the list holds as plain pointers, so deleting the station is
// enough to free them.
CKalmVerbrauch::WetterStation::~WetterStation() {
  for (sKlimafaktoren* k : Klimafaktoren) delete k;
  Klimafaktoren.RemoveAll();
}

// Leaves m_strPlz as it is. LoadKlimafaktoren therefore also tests the list's size before it
// trusts the remembered postcode.
void CKalmVerbrauch::DeleteKlimafaktoren() {
  for (sKlimafaktoren* k : m_Klimafaktoren) delete k;
  m_Klimafaktoren.RemoveAll();
}

void CKalmVerbrauch::DeleteWetterStationen() {
  for (WetterStation* s : m_WetterStationen) delete s;
  m_WetterStationen.RemoveAll();
}

// Fills m_Klimafaktoren from the first station whose postcode matches. The old periods go before
// the file is opened, so after a failure the list is empty rather than holding another station's
// factors. A station without periods still counts as read and gives true with an empty list.
bool ReadKlimadatenDatei(CKalmVerbrauch* verbrauch, const CString& pfad, const CString& plz) {
  CString& grund = LetzterLesefehler();
  grund.Empty();
  if (verbrauch == nullptr) return false;
  CWaitCursor warten;
  verbrauch->DeleteKlimafaktoren();
  // Without this, an error left by an earlier operation could be reported as the reason for this
  // one.
  kalm::trav::ClearLastError();
  std::unique_ptr<CProNodeBase> wurzel(CProNodeBase::ReadFromFile(pfad));
  if (!wurzel) {
    grund = kalm::trav::LastError();
    return false;
  }
  const CProNodeAttribut* version = wurzel->findAttr(kVersion);
  if (wurzel->GetName() != kWurzel || version == nullptr || ErsterWert(*version) != L"2") {
    grund = L"no climate data file of version 2";
    return false;
  }
  const CProNodeBase* stationen = wurzel->findChild(kStationen);
  if (stationen == nullptr) {
    grund = L"the file has no stations";
    return false;
  }
  for (int i = 0; i < stationen->GetChildCount(); ++i) {
    const CProNodeBase* station = stationen->GetChild(i);
    if (station->GetName() != kStation) continue;
    const CProNodeAttribut* plzAttr = station->findAttr(kPlz);
    // Postcodes are compared as text, so leading zeros count: the import stores 1067 as "01067",
    // and a search for "1067" does not find it.
    if (plzAttr == nullptr || ErsterWert(*plzAttr) != plz) continue;
    // Every period of the station or none: a damaged one fails the read.
    CKlimafaktorListe gelesen;
    bool gut = true;
    // Periods are repeated attributes of one name, hence the walk over all attributes instead of
    // findAttr.
    for (int a = 0; a < station->GetAttributCount() && gut; ++a) {
      const CProNodeAttribut* x = station->GetAttribut(a);
      if (x->GetName() != kPeriode) continue;
      auto periode = std::make_unique<sKlimafaktoren>();
      gut = LiesPeriode(*x, *periode, grund);
      if (gut) gelesen.Add(periode.release());
    }
    if (!gut) {
      // Periods read before the damaged one are still owned here and must be freed by hand.
      for (sKlimafaktoren* k : gelesen) delete k;
      grund = L"station " + plz + L": " + grund;
      return false;
    }
    // Hands the pointers over; from here DeleteKlimafaktoren frees them.
    for (sKlimafaktoren* k : gelesen) verbrauch->m_Klimafaktoren.Add(k);
    return true;
  }
  grund = L"the file has no station " + plz;
  return false;
}

bool WriteKlimadatenDatei(CKalmVerbrauch* verbrauch, int version, const CString& pfad) {
  if (verbrauch == nullptr) return false;
  CProNodeBase wurzel(kWurzel);
  CProNodeAttribut* a = wurzel.AddAttribut(new CProNodeAttribut(kVersion));
  a->setSubStringReset();
  a->setSubString(version);
  a->setSubStringFlush();
  a = wurzel.AddAttribut(new CProNodeAttribut(kKommentar));
  a->setSubStringReset();
  a->setSubString(CString(L"Klimadaten nach Ort und Zeitraum"));
  a->setSubStringFlush();
  CProNodeBase* stationen = wurzel.AddChild(new CProNodeBase(kStationen));
  for (const CKalmVerbrauch::WetterStation* s : verbrauch->m_WetterStationen) {
    CProNodeBase* station = stationen->AddChild(new CProNodeBase(kStation));
    a = station->AddAttribut(new CProNodeAttribut(kPlz));
    a->setSubStringReset();
    a->setSubString(s->Plz);
    a->setSubStringFlush();
    for (const sKlimafaktoren* k : s->Klimafaktoren) {
      a = station->AddAttribut(new CProNodeAttribut(kPeriode));
      a->setSubStringReset();
      // Start, end, factor is the order LiesPeriode expects. Dates are stored as OLE day counts:
      // 1.1.2005 becomes 38353.
      a->setSubString(static_cast<double>(static_cast<DATE>(k->Beginn)));
      a->setSubString(static_cast<double>(static_cast<DATE>(k->Ende)));
      a->setSubString(k->Faktor);
      a->setSubStringFlush();
    }
  }
  return wurzel.WriteToFile(pfad);
}

void CKalmVerbrauch::LoadKlimafaktoren(const CString& pfad) {
  CKalmProjektItem* projekt = GetProjektItem();
  CKalmVariante* basis = GetBasisVariante();
  if (projekt == nullptr || basis == nullptr) return;
  const CString& plz = projekt->m_strWetterstation;
  CString text;
  if (plz.IsEmpty()) {
    DeleteKlimafaktoren();
    text.Format(KalmText(" (%s) Klimafaktoren: Es wurde keine Wetterstation gewählt. Die Eingabe der "
                         "Klimafaktoren kann manuell erfolgen.")
                    .GetString(),
                basis->Bezeichnung());
    CAusgabePage::PrintInfo(basis, kSeiteVerbrauch, kKalmModulId, text);
    return;
  }
  // Skips the file when this station is already loaded. The import empties m_strPlz after writing
  // a new file, which forces a fresh read here.
  if (m_strPlz == plz && m_Klimafaktoren.GetSize() > 0) return;
  if (ReadKlimadatenDatei(this, pfad, plz)) {
    m_strPlz = plz;
    return;
  }
  text.Format(KalmText(" (%s) Klimafaktoren laden: Die Wetterstationsdaten für \"%s\" konnte nicht geladen "
                       "werden.")
                  .GetString(),
              basis->Bezeichnung(), plz);
  CAusgabePage::PrintError(basis, kSeiteVerbrauch, kKalmModulId, text);
  basis->IncFehler();
  // Why, for whoever has to mend the file; not counted a second time.
  if (!LetzterLesefehler().IsEmpty()) {
    CAusgabePage::PrintError(basis, kSeiteVerbrauch, kKalmModulId, L"Klimafaktoren.kldx: " + LetzterLesefehler());
  }
}

double CKalmVerbrauch::FindKlimafaktor(const COleDateTime& beginn, const COleDateTime& ende) const {
  for (const sKlimafaktoren* k : m_Klimafaktoren) {
    if (k->Beginn == beginn && k->Ende == ende) return k->Faktor;
  }
  return -1.0;
}

// Takes the first entry in file order, without searching for the earliest. An empty list gives a
// default date, which is itself valid (30.12.1899), so callers must test for emptiness first.
COleDateTime CKalmVerbrauch::GetKlimaAnfang() const {
  return m_Klimafaktoren.GetSize() > 0 ? m_Klimafaktoren[0]->Beginn : COleDateTime();
}

COleDateTime CKalmVerbrauch::GetKlimaEnde() const {
  return m_Klimafaktoren.GetSize() > 0 ? m_Klimafaktoren[m_Klimafaktoren.GetSize() - 1]->Ende : COleDateTime();
}

// Compares with the outer ends of the loaded span only. True does not mean that FindKlimafaktor
// has a factor for these bounds.
bool CKalmVerbrauch::IsKlimaZeitraum(const COleDateTime& beginn, const COleDateTime& ende) const {
  if (m_Klimafaktoren.GetSize() == 0) return false;
  if (beginn.GetStatus() != COleDateTime::valid || ende.GetStatus() != COleDateTime::valid) return false;
  return beginn >= GetKlimaAnfang() && ende <= GetKlimaEnde();
}

// Empty text when nothing is loaded; otherwise days and months without leading zeros, as in
// "1.1.2005 - 31.12.2005".
CString CKalmVerbrauch::FormatKlimaZeitraum() const {
  CString text;
  if (m_Klimafaktoren.GetSize() == 0) return text;
  const COleDateTime a = GetKlimaAnfang();
  const COleDateTime e = GetKlimaEnde();
  text.Format(L"%d.%d.%d - %d.%d.%d", a.GetDay(), a.GetMonth(), a.GetYear(), e.GetDay(), e.GetMonth(), e.GetYear());
  return text;
}
