// CKalmVariante: the equivalent-building command. Components and volume bodies the user
// agreed to delete are kept aside until the new model is kept, so that abandoning it puts
// the old model back whole, with its input method, balance procedure and volume mode.
#include <utility>

#include "QHTBase.h"
#include "calc/ersatzgebaeude.h"
#include "calc/uebergabe_dlg.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "model/bauteil.h"
#include "model/hostauswahl.h"
#include "model/volumenkoerper.h"

namespace {

// Replaces the variant's model by a simple building whose envelope U-value is searched so that the
// heat demand meets the figure confirmed in the dialog. BaueAequivalentesGebaeude checks the
// input, asks, builds the new components, switches the variant's modes and then runs the search.
// CAlterStand is created before the first change and holds the old modes and, once taken away, the
// old parts. Abandoning after that point has to go through StelleWiederHer; leaving without it
// deletes the parts set aside.
constexpr double kUStart = 0.01;  // [W/(m²K)]
// A U-value found above this is kept only with the user's consent.
constexpr double kUHoch = 5.0;

template <class Liste>
void Verschiebe(Liste& von, Liste& nach) {
  for (POSITION pos = von.GetHeadPosition(); pos != nullptr;) nach.AddTail(von.GetNext(pos));
  von.RemoveAll();
}

template <class Liste>
void Loesche(Liste& liste) {
  // GetNext moves pos on before the element is deleted; RemoveAll then drops the pointers, which
  // are no longer valid.
  for (POSITION pos = liste.GetHeadPosition(); pos != nullptr;) delete liste.GetNext(pos);
  liste.RemoveAll();
}

// What the command changes of the variant before the model is kept.
class CAlterStand {
 public:
  explicit CAlterStand(CKalmVariante& v)
      : m_v(v),
        m_nEingabe(v.enEingabeVerfahren),
        m_nBilanz(v.m_nBilanzVerfahren),
        m_nWbNeubau(v.m_nWbNeubau),
        m_nVolumenModus(v.m_nVolumenModus) {}
  // A copy would own the same components and delete them a second time.
  CAlterStand(const CAlterStand&) = delete;
  CAlterStand& operator=(const CAlterStand&) = delete;
  // Deletes what is still set aside: the old model when the new one is kept, nothing after a
  // restore, because the lists are empty again.
  ~CAlterStand() {
    Loesche(m_Bauteile);
    Loesche(m_Koerper);
  }

  // Moves ownership here, leaving the variant's lists empty for the new components.
  void NimmAlteWeg() {
    Verschiebe(m_v.m_Bauteile, m_Bauteile);
    Verschiebe(m_v.m_VolumenKoerper, m_Koerper);
  }

  // The new model deleted, the old one back.
  void StelleWiederHer() {
    // The new parts have to go before the old ones return to the same lists, or the old ones would
    // be deleted with them.
    m_v.DeleteBauteile();
    m_v.DeleteVolumenKoerper();
    Verschiebe(m_Bauteile, m_v.m_Bauteile);
    Verschiebe(m_Koerper, m_v.m_VolumenKoerper);
    m_v.SetEingabeVerfahren(m_nEingabe);
    m_v.SetMonatsbilanz(m_nBilanz);
    // Changing the balance procedure reset the new-building thermal-bridge choice.
    m_v.m_nWbNeubau = m_nWbNeubau;
    m_v.SetVolumenModus(m_nVolumenModus);
    m_v.SetModifiedKomplett();
  }

 private:
  CKalmVariante& m_v;
  const int m_nEingabe, m_nBilanz, m_nWbNeubau, m_nVolumenModus;
  CTypedPtrList<CPtrList, CKalmBauteil*> m_Bauteile;
  CTypedPtrList<CPtrList, CKalmVolumenKoerper*> m_Koerper;
};

// The limits themselves pass; a NaN fails every comparison and is refused.
bool Plausibel(CKalmVariante& v) {
  const double AVe = v.GetAVe();
  return AVe >= 0.2 && AVe <= 1.05 && v.GetAN(true) >= 30.0 && v.GetQh() >= 20.0;
}

bool Ja(const char* frage) { return AfxMessageBox(KalmText(frage), MB_YESNO | MB_ICONQUESTION) == IDYES; }

}  // namespace

enErsatzErgebnis BaueAequivalentesGebaeude(CKalmVariante& v) {
  if (v.m_bIstReferenz) {
    AfxMessageBox(KalmText("Die Funktion wird bei Ansicht des Referenzgebäudes nicht unterstützt!"), MB_OK);
    return enErsatzErgebnis::Keins;
  }
  if (v.enEingabeVerfahren != 1 && v.enEingabeVerfahren != 2) return enErsatzErgebnis::Keins;
  if (!Plausibel(v)) {
    AfxMessageBox(KalmText("Bitte sinnvolle Werte eingeben:\n  An > 30 m²\n  A/Ve = 0.2 ... 1.05\n  Qh > 20 kWh/(m²a)"),
                  MB_OK);
    return enErsatzErgebnis::Keins;
  }
  const double A_N = v.GetAN(true);
  const double AVe = v.GetAVe();
  CUebergabeDlg dlg(nullptr, &v);
  // The dialog gets whole numbers, while the geometry uses the unrounded area: 152.7 shows as 152
  // but enters ErsatzGeometrie as 152.7.
  dlg.m_nAN = static_cast<int>(A_N);
  dlg.m_nQh = static_cast<int>(v.GetQh());
  dlg.m_nGeschosse = 1;
  dlg.m_nFensteranteil = 30;
  dlg.m_strUFenster = L"5.00";
  if (dlg.DoModal() != IDOK) return enErsatzErgebnis::Abgebrochen;

  CAlterStand alt(v);
  if (!v.m_Bauteile.IsEmpty() || !v.m_VolumenKoerper.IsEmpty()) {
    // Nothing has been moved or switched yet, so refusing here needs no restore.
    if (!Ja("Es sind schon Flächen/Volumina vorhanden\nKönnen diese Daten gelöscht werden?\n'Nein' führt zum Abbruch "
            "der Übergabe"))
      return enErsatzErgebnis::Abgebrochen;
    alt.NimmAlteWeg();
  }

  double Ve = 0.0, A = 0.0, h = 0.0, a = 0.0;
  ErsatzGeometrie(A_N, AVe, dlg.m_nGeschosse, Ve, A, h, a);
  ErzeugeErsatzBauteile(v, Ve, a, h, dlg.m_nFensteranteil / 100.0, dlg.m_strUFenster);
  if (v.m_nVolumenModus == 0) v.SetVolumenModus(1);
  v.SetEingabeVerfahren(0);
  v.SetMonatsbilanz(1);

  const double soll = dlg.m_nQh;
  // The demand at the lowest U-value decides whether a search makes sense. With a target of 40 and
  // 46 already reached here, the message reports 6 too much; answering no keeps the new model
  // without a search.
  const double qMin = ErsatzQh(v, kUStart);
  if (qMin > soll) {
    CString frage;
    frage.Format(KalmText("Hinweis: Der geforderte Heizwärmebedarf von %.0f kWh/(m²a) ist bei einem\nAußenflächen-U-Wert "
                          "von %.2f W/(m²K) schon um %.0f kWh/(m²a) überschritten .\nAbbrechen?"),
                 soll, kUStart, qMin - soll);
    if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      alt.StelleWiederHer();
      return enErsatzErgebnis::Abgebrochen;
    }
  } else {
    double U = kUStart;
    if (!FindEquivalentU(v, soll, U)) {
      // Yes abandons here and in the question above, but in the question on a high U-value below
      // it accepts the result.
      if (Ja("Fehler: Es konnte kein U-Wert für das Ersatzgebäude gefunden werden!\nAbbrechen?")) {
        alt.StelleWiederHer();
        return enErsatzErgebnis::Abgebrochen;
      }
    } else if (U > kUHoch &&
               !Ja("Hinweis:\nDer errechnete Hüllflächen-U-Wert ist größer als 5.0 W/(m²K) um den qh-Wert zu "
                   "erreichen.\n\n - Mit \"Ja\" kann das Ergebnis übernommen werden\n - Mit \"Nein\" wird die "
                   "Übergabe abgebrochen. (Dann können Wärmeverluste und geometrischen Angaben überprüft werden!")) {
      alt.StelleWiederHer();
      return enErsatzErgebnis::Abgebrochen;
    }
  }
  // Reached only when the new model is kept; the old parts are deleted when alt goes out of scope
  // on return.
  htMarkModified();
  SelectProElementInHost(&v, 32, 0);
  return enErsatzErgebnis::Behalten;
}

void CKalmVariante::BuildAequivalentesGebaeude() { BaueAequivalentesGebaeude(*this); }
