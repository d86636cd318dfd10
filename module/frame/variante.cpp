// CKalmVariante: construction, destruction and the small class-level operations.
#include "frame/variante.h"

#include <climits>
#include <cmath>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/uebersetzen.h"
#include "frame/variante_felder.h"
#include "mfc/msgbox.h"
#include "consumption/verbrauchsdaten.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"
#include "win/time.h"

// Builds and tears down a variant and holds its rules for deletion, installation year and final
// energy. The constructor sets defaults and loads the diagrams, but the folders and lines come
// from CreateVariantenDaten and the prices from joining a project. Final-energy records are
// collected by AddEndenergie, combined by MergeEndenergie and freed by ClearEndenergie; the list
// owns them. GetBaujahrAnlage clamps the entered year, and IsAltanlage and IsAnlageVor1995 build
// on its result.
IMPLEMENT_DYNCREATE(CKalmVariante, CProElement)

namespace {

// Host element flags of a variant.
constexpr int kVarianteFlags = 33;
constexpr int kInvestitionen = 6;

// Today as the local calendar date at 00:00; invalid when the clock's date does not
// survive the round trip through an OLE date.
COleDateTime HeutigesDatum() {
  SYSTEMTIME jetzt{};
  GetLocalTime(&jetzt);
  jetzt.wHour = jetzt.wMinute = jetzt.wSecond = jetzt.wMilliseconds = 0;
  COleDateTime datum(jetzt);
  SYSTEMTIME zurueck{};
  // Converts the date back and compares it field by field, so a clock value that the OLE date
  // cannot hold exactly is marked invalid and not used as a wrong day.
  const bool gleich = datum.GetStatus() == COleDateTime::valid && datum.GetAsSystemTime(zurueck) &&
                      zurueck.wYear == jetzt.wYear && zurueck.wMonth == jetzt.wMonth && zurueck.wDay == jetzt.wDay &&
                      zurueck.wHour == 0 && zurueck.wMinute == 0 && zurueck.wSecond == 0;
  datum.SetStatus(gleich ? COleDateTime::valid : COleDateTime::invalid);
  return datum;
}

// For lists that own their elements: GetNext has moved on before the element is deleted, and the
// nodes go afterwards.
template <class Liste>
void LoescheAlle(Liste& liste) {
  for (POSITION pos = liste.GetHeadPosition(); pos != nullptr;) delete liste.GetNext(pos);
  liste.RemoveAll();
}

}  // namespace

CKalmVariante::CKalmVariante() : CProElement(kTypVariante) {
  m_strBezeichnung = KalmText("Variante");
  m_nFlags |= kVarianteFlags;
  m_nZusatz = 0;

  // The six arrays run in parallel, one row per index, so a row must be added to all of them. The
  // first row starts with 100 in m_InvestDauer and m_InvestInt2, the others with 0.
  for (int i = 1; i <= kInvestitionen; ++i) {
    CString name;
    name.Format(L"Investition %d", i);
    m_InvestNamen.Add(name);
    m_InvestKosten.Add(0.0);
    m_InvestDauer.Add(i == 1 ? 100 : 0);
    m_InvestKosten2.Add(0.0);
    m_InvestInt2.Add(i == 1 ? 100 : 0);
    m_InvestWartung.Add(0.0);
  }
  // The prices stay at their construction values until the variant joins a certificate
  // project (CKalmProjektItem::AddChild): a variant made for another building, or with no
  // building current, must not reach into the current building's project.
  m_Diagramm.SetOwner(this);
  m_Ausstellungsdatum = HeutigesDatum();
  InitDefaults();
  LoadEpDiagramme();
  LoadEpDiagrammFilter();
}

CKalmVariante::~CKalmVariante() {
  // The variant owns its reference twin, which runs through this same destructor.
  delete m_pReferenz;
  m_pReferenz = nullptr;
  DeleteVolumenKoerper();
  DeleteBauteile();
  ClearEndenergie();
  DeleteVerbrauchsdaten();
  m_InvestNamen.RemoveAll();
  // The lines and diagrams belong to the host tree below the installation data folders;
  // the host's own removal, so that no folder rule reaches into half-destroyed lines.
  if (POSITION pos = GetFirstChild(); pos != nullptr) {
    CProElement* anlage = GetNextChild(pos);
    for (POSITION f = anlage->GetFirstChild(); f != nullptr;) {
      CProElement* ordner = anlage->GetNextChild(f);
      while (POSITION k = ordner->GetFirstChild()) {
        CProElement* kind = ordner->GetNextChild(k);
        // A refused removal must end the loop, since GetFirstChild would go on finding the same
        // child forever.
        if (!ordner->CProElement::RemoveChild(kind, true)) break;
      }
    }
  }
  // These arrays only point at lines that belong to the tree, so they are emptied without
  // deleting.
  m_TwStraenge.RemoveAll();
  m_HzStraenge.RemoveAll();
  m_LuStraenge.RemoveAll();
  // The diagrams and filters, by contrast, belong to the variant and are deleted one by one.
  for (INT_PTR i = 0; i < m_EpDiagramme.GetSize(); ++i) delete m_EpDiagramme[i];
  m_EpDiagramme.RemoveAll();
  for (INT_PTR i = 0; i < m_EpFilter.GetSize(); ++i) delete m_EpFilter[i];
  m_EpFilter.RemoveAll();
  m_InvestKosten.RemoveAll();
  m_InvestDauer.RemoveAll();
  m_InvestKosten2.RemoveAll();
  m_InvestInt2.RemoveAll();
  m_InvestWartung.RemoveAll();
  for (int i = 0; i < kKnotenBereiche; ++i) {
    LoescheAlle(m_KeptKnoten[i]);
    LoescheAlle(m_KeptAttribute[i]);
  }
}

void CKalmVariante::InitDefaults() {
  // The table drives the reset: every element of a field with several values gets the same
  // default.
  for (const VarianteFeld& feld : VarianteFelder()) {
    for (int i = 0; i < feld.Anzahl; ++i) SchreibeVarianteFeld(*this, feld, i, feld.Default);
  }
  // The carriers were built with another edition's CO2 factors.
  m_Brennstoffe.SetCO2Faktoren(enRegelwerk);
  m_Regenerativ.Reset();
  m_strDruckAllgemein = L"Allgemein";
  // The installation year is kept as text and starts as the current year; GetBaujahrAnlage turns
  // it into a number.
  CString jahr;
  jahr.Format(L"%d", COleDateTime::GetCurrentTime().GetYear());
  m_BaujahrAnlage = jahr;
  m_Verbrauch.Owner = this;
  m_Verbrauch.Reset();
}

// Copies the values once; a later change of the project's proposals does not reach the variant
// through this.
void CKalmVariante::UebernehmePreise(const CKalmProjektItem& projekt) {
  m_dPreisHeizung = projekt.m_dPreisHeizung;
  m_dPreisLueftung = projekt.m_dPreisLueftung;
  m_dPreisWarmwasser = projekt.m_dPreisWarmwasser;
  m_dPreisStrom = projekt.m_dPreisStrom;
}

// Null while the variant has no owner or one of another class, so callers must check.
CKalmProjektItem* CKalmVariante::GetProjekt() const { return dynamic_cast<CKalmProjektItem*>(GetOwner()); }

void CKalmVariante::Serialize(CArchive&) {}
void CKalmVariante::AssertValid() const {}
void CKalmVariante::Dump(CDumpContext&) const {}
LPCTSTR CKalmVariante::getProKennung() const { return kKennungVariante; }
void CKalmVariante::PostLoad() {}
int CKalmVariante::ReservedVirtual11() { return 0; }
int CKalmVariante::ReservedVirtual20() { return 0; }
bool CKalmVariante::ReservedVirtual32() { return false; }
bool CKalmVariante::ReservedVirtual38() { return true; }
bool CKalmVariante::ReservedVirtual51() { return false; }

bool CKalmVariante::CanCopy(const CProElement* target) const {
  return target != nullptr && target->GetEleTyp() == kTypProjektItem;
}

bool CKalmVariante::UserWantToDelete() {
  CKalmProjektItem* projekt = GetProjekt();
  // A variant outside a project is refused with the same message as the last one.
  if (projekt == nullptr || projekt->GetVariantenAnzahl() <= 1) {
    AfxMessageBox(KalmText("Die letzte Kalm-Variante kann nicht gelöscht werden!"), MB_OK);
    return false;
  }
  CKalmVariante* basis = projekt->GetBasisVariante();
  if (basis == nullptr) return false;
  if (basis == this) {
    AfxMessageBox(KalmText("Die Basisvariante kann nicht gelöscht werden!\n"
                           "Bestimmen Sie dazu zunächst eine neue Basisvariante."),
                  MB_OK);
    return false;
  }
  return true;
}

int CKalmVariante::GetIconIndex() {
  CKalmProjektItem* projekt = GetProjekt();
  const bool basis = projekt != nullptr && projekt->IsBasisVariante(this);
  // The base variant's icon lies two places further: with an own offset of 1 it is g_nIconOffset +
  // 3, for another variant g_nIconOffset + 1.
  return g_nIconOffset + (basis ? 2 : 0) + m_nIconOffset;
}

int CKalmVariante::Notify(int code, LPARAM) {
  if (code == kNotifyEingabeSeiten) {
    // Follows the same twin rule as GetAktuelleVariante, so the pages shown fit the variant being
    // edited.
    CKalmVariante* ziel = m_bZeigeReferenz && m_pReferenz != nullptr ? m_pReferenz : this;
    ziel->UpdateEingabeSeiten();
  }
  return 1;
}

namespace {

constexpr int kSeiteAnlagentechnik = 7;

}  // namespace

int CKalmVariante::GetBaujahrAnlage() const {
  // A text that is no finite number in int range counts as 0, so the clamps apply.
  const double wert = m_BaujahrAnlage.Value();
  // Checked before rounding, because a value outside int's range has no usable conversion.
  const bool gueltig = std::isfinite(wert) && wert > static_cast<double>(INT_MIN) && wert < static_cast<double>(INT_MAX);
  const int jahr = gueltig ? static_cast<int>(std::lround(wert)) : 0;
  // An existing installation stays within 1900 to 1994: 1850 becomes 1900, 1998 becomes 1994, 1985
  // is kept. A new one is at least 1995, so an unusable text gives 1900 here and 1995 below.
  if (m_nBestandsanlage != 0) return jahr < 1900 ? 1900 : (jahr >= 1995 ? 1994 : jahr);
  return jahr < 1995 ? 1995 : jahr;
}

// GetBaujahrAnlage never exceeds 1994 while the flag is set, so the flag decides the answer.
bool CKalmVariante::IsAltanlage() const { return m_nBestandsanlage != 0 && GetBaujahrAnlage() < 1995; }

// More than a query: an old installation in a residential building whose state is not 2 answers
// false and prints a hint on each call. A reference twin is exempt and answers true.
bool CKalmVariante::IsAnlageVor1995() {
  if (!IsWohngebaeude() || !IsAltanlage()) return false;
  if (m_bIstReferenz || enGebaeudeZustand == 2) return true;
  CString text;
  text.Format(L" (%s) Hinweis: Eine Anlage vor 1995 wird bei Neubauten ab 1995 nach DIN V 4701-10 (Neuanlage) berechnet.",
              Bezeichnung().GetString());
  CAusgabePage::PrintInfo(this, kSeiteAnlagentechnik, kKalmModulId, text);
  return false;
}

// Answers null outside the range, unlike the free function of the same name, which throws.
CKalmHeizungStrang* CKalmVariante::GetHeizungStrang(int index) const {
  return index >= 0 && index < m_HzStraenge.GetSize() ? m_HzStraenge[index] : nullptr;
}

CKalmTrinkwasserStrang* CKalmVariante::GetTrinkwasserStrang(int index) const {
  return index >= 0 && index < m_TwStraenge.GetSize() ? m_TwStraenge[index] : nullptr;
}

CKalmLueftungStrang* CKalmVariante::GetLueftungStrang(int index) const {
  return index >= 0 && index < m_LuStraenge.GetSize() ? m_LuStraenge[index] : nullptr;
}

void CKalmVariante::AddEndenergie(int traeger, double kwh, enEndenergieVerwendung verwendung) {
  // Written as a negation so that NaN is refused along with 0 and negative amounts.
  if (!(kwh > 0.0) || traeger == -1 || verwendung == enEndenergieVerwendung::Keine) return;
  m_Endenergie.AddTail(new sEndenergie{kwh, traeger, verwendung});
}

// Adds later records to the first with the same carrier and use, keeping the order: carrier 1 with
// 100, carrier 2 with 50 and carrier 1 with 30, all for one use, become 130 and 50.
void CKalmVariante::MergeEndenergie() {
  for (POSITION pos = m_Endenergie.GetHeadPosition(); pos != nullptr;) {
    sEndenergie* erster = m_Endenergie.GetNext(pos);
    for (POSITION p = pos; p != nullptr;) {
      const POSITION aktuell = p;
      sEndenergie* spaeter = m_Endenergie.GetNext(p);
      if (spaeter->Traeger != erster->Traeger || spaeter->Verwendung != erster->Verwendung) continue;
      erster->Kwh += spaeter->Kwh;
      // The outer loop would resume at the node about to be removed, so it is moved on to the next
      // one first.
      if (aktuell == pos) pos = p;
      m_Endenergie.RemoveAt(aktuell);
      delete spaeter;
    }
  }
}

void CKalmVariante::ClearEndenergie() { LoescheAlle(m_Endenergie); }

void CKalmVariante::DeleteVerbrauchsdaten() {
  for (auto* liste : {&m_VerbrauchWohnen, &m_VerbrauchNichtwohnen}) {
    for (INT_PTR i = 0; i < liste->GetSize(); ++i) delete liste->GetAt(i);
    liste->RemoveAll();
  }
}

void CKalmVariante::DeleteBauteile() { LoescheAlle(m_Bauteile); }
void CKalmVariante::DeleteVolumenKoerper() { LoescheAlle(m_VolumenKoerper); }

// Copies by way of the source's saved node, so only what getProNode writes and setProNode reads is
// carried over. The target is returned in every case, and the caller cannot see from it whether
// the copy took place.
CProElement* CopyProElementByNode(CProElement* ziel, CProElement* quelle) {
  if (ziel == nullptr || quelle == nullptr) return ziel;
  CProNodeBase* knoten = quelle->getProNode();
  // A refused node stays with the caller.
  if (knoten != nullptr && !ziel->setProNode(knoten, false)) delete knoten;
  return ziel;
}
