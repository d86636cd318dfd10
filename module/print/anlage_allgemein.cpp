// The installation's overall sheet (DIN V 4701-10: key figures and the energy of hot
// water, heating and ventilation) and its description page with the diagram picture.
#include <cmath>

#include "QHTBase.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_schleifen.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/ep_diagramm.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"

namespace {

// Fills two kinds of record for one variant: the key figures with yearly energies, and the
// description of the installation with or without a picture. Both fillers add a child to the
// record they are given and write named values into it. The installation procedure steers the data
// path: with detailed lines (2) the variant's own lines are walked by index, otherwise the single
// lines of its diagram are read. The helpers above the fillers hide that choice for the credits
// and the remaining heat demand.
constexpr int kDetailStraenge = 2;

// Only the reference variant gets a name here; the field is still written for the others, as an
// empty text.
CString Name(const CKalmVariante& v) { return v.m_bIstReferenz ? CString(L"Referenzgeb\u00e4ude") : CString(); }

double Summe(const double* werte, enStrangSumme s) { return werte[SummenIndex(s)]; }

// Takes three field names and one array of sums, so hot water, heating and ventilation share the
// same order: final, auxiliary, primary energy, each as a whole number.
void Jahreswerte(CDataTree* r, const wchar_t* e, const wchar_t* he, const wchar_t* p, const double* werte) {
  SchreibeZahl(r, e, Summe(werte, enStrangSumme::Endenergie), L"%.0f");
  SchreibeZahl(r, he, Summe(werte, enStrangSumme::Hilfsenergie), L"%.0f");
  SchreibeZahl(r, p, Summe(werte, enStrangSumme::Primaerenergie), L"%.0f");
}

// The share-weighted credits to heating of the lines in use: the variant's own with detailed
// lines, else the diagram's.
double GutschriftTrinkwasser(CKalmVariante& v) {
  // A diagram has one hot water line, so its credit counts in full and no share is applied;
  // without a line the credit is 0.
  if (v.GetAnlagenVerfahren() != kDetailStraenge) {
    const CKalmTrinkwasserStrang* s = v.GetDiagrammTWStrang();
    return s != nullptr ? s->Ergebnis.qhTW : 0.0;
  }
  // The shares are used as they stand and are not scaled to 1. Two lines with 5 and 10 at shares
  // 0.6 and 0.4 give 3 + 4 = 7.
  double q = 0.0;
  for (int i = 0; i < v.GetTrinkwasserStrangAnzahl(); ++i) {
    if (const CKalmTrinkwasserStrang* s = v.GetTrinkwasserStrang(i)) q += s->Ergebnis.qhTW * s->Anteil;
  }
  return q;
}
double GutschriftLueftung(CKalmVariante& v) {
  if (v.GetAnlagenVerfahren() != kDetailStraenge) {
    const CKalmLueftungStrang* s = v.GetDiagrammLUStrang();
    return s != nullptr ? s->Ergebnis.qhL : 0.0;
  }
  double q = 0.0;
  for (int i = 0; i < v.GetLueftungStrangAnzahl(); ++i) {
    if (const CKalmLueftungStrang* s = v.GetLueftungStrang(i)) q += s->Ergebnis.qhL * s->Anteil;
  }
  return q;
}

// The heat demand left to the heating lines after the credits, weighted alike.
double RestbedarfHeizung(CKalmVariante& v) {
  // Must branch on the procedure exactly as the two credit helpers do, since the sheet prints
  // these three figures side by side and they have to describe the same lines.
  if (v.GetAnlagenVerfahren() != kDetailStraenge) {
    const CKalmHeizungStrang* s = v.GetDiagrammHZStrang();
    return s != nullptr ? s->Ergebnis.qhNetto : 0.0;
  }
  double q = 0.0;
  for (int i = 0; i < v.GetHeizungStrangAnzahl(); ++i) {
    if (const CKalmHeizungStrang* s = v.GetHeizungStrang(i)) q += s->Ergebnis.qhNetto * s->Anteil;
  }
  return q;
}

// Accepts null, so callers can pass a diagram's ventilation part unchecked. A line that exists but
// is not active reads the same as no line.
CString Lueftungstext(CKalmLueftungStrang* s) {
  CString t;
  if (s == nullptr || s->Aktiv == 0) return CString(L"keine mechanische L\u00fcftungsanlage.");
  return s->GetBeschreibung(t);
}

// A picture name from the diagram catalogue becomes part of a path: it must be a plain file
// name, or there is no picture.
bool IstDateiname(const CString& name) {
  // Two dots in a row are refused anywhere in the name, so "a..b" fails as well as "..".
  if (name.IsEmpty() || name.Find(L"..") >= 0) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const wchar_t c = name[i];
    // Separators and the drive colon would lead out of the picture folder; control characters are
    // refused too.
    if (c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

// Without a record or a variant nothing is added. A null project is allowed and leaves the three
// address fields empty.
void FillKopfdaten(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  if (record == nullptr || variante == nullptr) return;
  CKalmVariante& v = *variante;
  CDataTree* r = record->AddChild();
  r->AddValue(L"NAME", Name(v));
  CString bez, strasse, plz;
  if (projekt != nullptr) {
    bez = projekt->GetText(enPrjText::GebBezeichnung);
    strasse = projekt->GetText(enPrjText::GebStrasse);
    plz = projekt->GetText(enPrjText::GebPlz);
  }
  r->AddValue(L"VAR_GEB_BEZ", bez);
  r->AddValue(L"VAR_STR_HNR", strasse);
  r->AddValue(L"VARORT", plz);
  r->AddValue(L"VAR_FLST_NR", v.m_Druckdaten.Flurstueck);
  r->AddValue(L"VAR_GEMARK", v.m_Druckdaten.Gemarkung);
  // The reference area turns the values per m² into yearly amounts: 200 m² at 12.5 gives 2500. The
  // fields starting with QKL_ keep the specific value with two decimals.
  const double an = v.GetAN(false);
  SchreibeZahl(r, L"VAR_AN", an, L"%.0f");
  SchreibeZahl(r, L"T_HP", GetHeiztage(&v), L"%.0f");
  if (v.IsWohngebaeude()) {
    SchreibeZahl(r, L"Q_TW", an * v.GetQtwSpezifisch(), L"%.0f");
    SchreibeZahl(r, L"QKL_TW", v.GetQtwSpezifisch(), L"%.2f");
  } else {
    // Other buildings get a fixed zero text in both hot water fields, so neither is missing from
    // the record.
    r->AddValue(L"Q_TW", L"0.00");
    r->AddValue(L"QKL_TW", L"0.00");
  }
  SchreibeZahl(r, L"Q_H", an * v.GetQh(), L"%.0f");
  SchreibeZahl(r, L"QKL_H", v.GetQh(), L"%.2f");
  SchreibeZahl(r, L"QKL_HTW", GutschriftTrinkwasser(v), L"%.2f");
  Jahreswerte(r, L"Q_TWE_W", L"Q_TWE_H", L"Q_TWP", v.m_dTwWert);
  SchreibeZahl(r, L"QKL_HH", RestbedarfHeizung(v), L"%.2f");
  Jahreswerte(r, L"Q_HE_W", L"Q_HE_H", L"Q_HP", v.m_dHzWert);
  SchreibeZahl(r, L"QKL_HL", GutschriftLueftung(v), L"%.2f");
  Jahreswerte(r, L"Q_LE_W", L"Q_LE_H", L"Q_LP", v.m_dLuWert);
  SchreibeZahl(r, L"Q_E_W", v.m_dQE, L"%.0f");
  SchreibeZahl(r, L"Q_E_H", v.m_dHilfsenergie, L"%.0f");
  SchreibeZahl(r, L"Q_P", v.m_dQP, L"%.0f");
  SchreibeZahl(r, L"E_P", v.m_deP, L"%.3f");
}

// The flag works in both directions: nonzero on entry asks for the single page with picture, and
// on return it tells whether a picture path was set. Zero or a null pointer asks for the text list
// instead, and the flag then stays as it was.
void FillAnlagenbild(CDataTree* record, CKalmVariante* variante, int* grafik) {
  if (record == nullptr || variante == nullptr) {
    if (grafik != nullptr) *grafik = 0;
    return;
  }
  CKalmVariante& v = *variante;
  CDataTree* r = record->AddChild();
  r->AddValue(L"NAME", Name(v));
  const bool mitGrafik = grafik != nullptr && *grafik != 0;
  if (!mitGrafik) {
    // In text mode a variant with a diagram ends here, with nothing but its NAME in the child
    // record.
    if (v.GetAnlagenVerfahren() != kDetailStraenge) return;
    CString t, b;
    for (int i = 0; i < v.GetTrinkwasserStrangAnzahl(); ++i) {
      CKalmTrinkwasserStrang* s = v.GetTrinkwasserStrang(i);
      if (s == nullptr) continue;
      t.Format(L"\nTrinkwasserstrang: %s\n\n%s\n", s->Bezeichnung().GetString(), s->GetBeschreibung(b, &v).GetString());
      // Each line's description becomes a child of its own below the named record, in the order
      // hot water, ventilation, heating.
      r->AddChild()->AddValue(L"BESCHREIBUNG", t);
    }
    for (int i = 0; i < v.GetLueftungStrangAnzahl(); ++i) {
      CKalmLueftungStrang* s = v.GetLueftungStrang(i);
      if (s == nullptr) continue;
      t.Format(L"\nL\u00fcftungsstrang: %s\n\n%s\n", s->Bezeichnung().GetString(), Lueftungstext(s).GetString());
      r->AddChild()->AddValue(L"BESCHREIBUNG", t);
    }
    for (int i = 0; i < v.GetHeizungStrangAnzahl(); ++i) {
      CKalmHeizungStrang* s = v.GetHeizungStrang(i);
      if (s == nullptr) continue;
      t.Format(L"\nHeizungsstrang: %s\n\n%s\n", s->Bezeichnung().GetString(), s->GetBeschreibung(b, &v).GetString());
      r->AddChild()->AddValue(L"BESCHREIBUNG", t);
    }
    return;
  }

  // Detailed lines have no diagram of their own, so a fitting one is looked up. If none is found,
  // the text and the path stay empty, but all three fields are still written.
  CKalmEpDiagramm* d = v.GetAnlagenVerfahren() == kDetailStraenge ? v.FindPassendesEpDiagramm() : v.GetAktuellesDiagramm();
  CString text, pfad;
  if (d != nullptr) {
    // A missing part reads as no ventilation, or an empty description.
    CString b, tw, lu, hz;
    if (d->pTwStrang != nullptr) d->pTwStrang->GetBeschreibung(b, &v);
    tw.Format(L"Trinkwasserstrang: \n%s\n", b.GetString());
    lu.Format(L"L\u00fcftungsstrang: \n%s\n", Lueftungstext(d->pLuStrang).GetString());
    // The buffer still holds the hot water description; without clearing it, a diagram lacking a
    // heating line would repeat that text under the heating title.
    b.Empty();
    if (d->pHzStrang != nullptr) d->pHzStrang->GetBeschreibung(b, &v);
    hz.Format(L"Heizungsstrang: \n%s\n", b.GetString());
    text.Format(L"%s\n\n\n%s\n\n\n%s\n\n\nAnlagenaufwandszahl: ep = %.2f", tw.GetString(), lu.GetString(), hz.GetString(),
                v.m_deP);
    // A refused name costs only the picture; the description text has already been built and is
    // kept.
    if (IstDateiname(d->Anzeigename)) {
      pfad.Format(L"%sKalm\\Support\\Kalmbmp\\%s.bmp", htGetRootPath().GetString(), d->Anzeigename.GetString());
    }
  }
  r->AddValue(L"BESCHREIBUNGSTEXT", text);
  // The path alone decides the caption and the returned flag, so the two agree.
  const bool bild = !pfad.IsEmpty();
  r->AddValue(L"SYSTEMBILD", bild ? CString(L"Systembild:") : CString());
  r->AddValue(L"ANLAGENBILD", pfad);
  *grafik = bild ? 1 : 0;
}
