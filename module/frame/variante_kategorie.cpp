// CKalmVariante: the building category of the host building type, the typology of the short
// procedure and the usage texts of non-residential buildings.
#include "consumption/verbrauch.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/gebaeudetyp.h"

namespace {

constexpr int kGeg2020 = 2;
// The category name as the older editions and the short form print it.
constexpr int kNutzungsartKurz = 40;

}  // namespace

int CKalmVariante::GetGebaeudeKategorie() const {
  return static_cast<int>(GebaeudeTypVon(htPrj()->getGebTyp()).Kategorie);
}

bool CKalmVariante::IsEinZweifamilienhaus() const {
  return GetGebaeudeKategorie() == static_cast<int>(enGebaeudeKategorie::EinZweifamilienhaus);
}

bool CKalmVariante::IsKellerBeheizt() const { return IsEinZweifamilienhaus() && m_bKellerBeheizt != 0; }

void CKalmVariante::GetAnzahlWohneinheiten(CValString& out) const {
  switch (htPrj()->getGebTyp()) {
    case 0: out = CValString(L"1"); break;
    case 1: out = CValString(L"2"); break;
    default: out = m_Druckdaten.Wohneinheiten; break;
  }
}

void CKalmVariante::GetGebaeudetypText(CString& out) const {
  const char* text = GebaeudeTypVon(htPrj()->getGebTyp()).Text;
  out = text != nullptr ? KalmText(text) : CString(L"-");
}

int CKalmVariante::GetTypologieAnzahl(int haustyp, int region) {
  const sTypologieZeile* zeile = FindTypologieZeile(haustyp, region);
  return zeile != nullptr ? zeile->Anzahl : -1;
}

int CKalmVariante::GetTypologieIndex(int baualter, int haustyp, int region) {
  return TypologieIndex(baualter, haustyp, region);
}

void CKalmVariante::GetTypologieBezeichnung(CString& out, int baualter, int haustyp, int region) {
  const sTypologieEintrag* eintrag = FindTypologieEintrag(baualter, haustyp, region);
  out = eintrag != nullptr ? KalmText(eintrag->Baualter) : CString(L"error");
}

double CKalmVariante::GetTypologieWert(int baualter, int haustyp, int region) {
  const sTypologieEintrag* eintrag = FindTypologieEintrag(baualter, haustyp, region);
  return eintrag != nullptr ? eintrag->qh : 0.0;
}

void CKalmVariante::GetNutzungsartText(CString& out, const int& nummer, const bool& kurz) const {
  if (IsWohngebaeude()) {
    out = L"-";
    return;
  }
  const sGebaeudeKategorie* kategorie = GetKalmVerbrauch()->FindGebaeudeKategorie(nummer);
  const CString name = kategorie != nullptr ? kategorie->Name : CString(L"-");
  if (enRegelwerk != kGeg2020 || kurz) {
    out = name.Left(kNutzungsartKurz);
    return;
  }
  // A number the table does not hold falls in the group of the other usages.
  GetGebaeudekategorieText(out, GetNutzungsGruppe(kategorie != nullptr ? kategorie->Nummer : -1));
}

void CKalmVariante::GetHauptnutzungText(CString& out, const bool& kurz) const {
  if (IsWohngebaeude()) {
    out = L"-";
    return;
  }
  GetNutzungsartText(out, m_Verbrauch.Nutzung.GetHauptKategorie(), kurz);
}
