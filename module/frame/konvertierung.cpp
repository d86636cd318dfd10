// Converting single-certificate data into a certificate project with one variant.
#include "frame/konvertierung.h"

#include <vector>

#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/geb_elex.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"

namespace {

// Extends the copy of a relation list to one entry per line of its kind (nummern: the
// lines' element numbers, in the variant's order) and puts them in line order where it can.
// A list that already holds as many entries as there are lines is left as it is.
bool Ergaenze(CStrangBeziehungen& liste, const std::vector<int>& nummern) {
  const int n = static_cast<int>(nummern.size());
  if (liste.GetCount() >= n) return false;
  while (liste.GetCount() < n) liste.Add(-1, 0.0);
  auto nummerAn = [&liste](int index) {
    int nummer = 0;
    double anteil = 0.0;
    liste.Get(index, nummer, anteil);
    return nummer;
  };
  for (int strang : nummern) {
    if (liste.Contains(strang)) continue;
    for (int k = 0; k < liste.GetCount(); ++k) {
      if (nummerAn(k) <= 0) {
        liste.Set(k, strang, 0.0);
        break;
      }
    }
  }
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      if (b != a && nummern[static_cast<std::size_t>(a)] == nummerAn(b)) liste.Swap(a, b);
    }
  }
  return true;
}

template <class Strang>
std::vector<int> Nummern(const CArrayEx<Strang*, Strang*>& straenge) {
  std::vector<int> nummern;
  for (INT_PTR i = 0; i < straenge.GetSize(); ++i)
    nummern.push_back(straenge[i] != nullptr ? straenge[i]->GetPin() : 0);
  return nummern;
}

void ZeigeHinweis() {
  CString text = KalmText(
      "Achtung!\n\nDer Kalm-Anteil in diesem Projekt muss wegen der Umstellung auf Variantenberechnung in\n"
      "einem neuen Format gespeichert werden. Dazu werden die bisherigen Kalm-Daten auto-\n"
      "matisch in die neue Struktur konvertiert und gehen nicht verloren.\n");
  text += KalmText(
      "Da die bisherigen Quorel-Haustechnik-Versionen diese neue Struktur nicht kennen, kann der\n"
      "Kalm-Anteil dieses Projekts nach dem Speichern von älteren Programmversionen nicht mehr\n"
      "erkannt werden und ist deshalb leer.\n");
  text += KalmText(
      "Wir empfehlen daher, solche Projekte direkt nach dem Laden unter einem anderen\n"
      "Projektnamen zu speichern.\n\n");
  text += KalmText(
      "Die Daten der Module Heizlast, Kühllast, Heizkörperauslegung, Fußbodenheizung, U-Wert-\n"
      "Berechnung und Baustoffliste sind von der Umstellung nicht betroffen und behalten ihre\n"
      "Gültigkeit.\n\n\n");
  text += KalmText(
      "Hinweis: Diese Meldung kommt nur, wenn die Kalm-Daten des geladenen Projektes nicht in\n"
      "dem neuen Format für die Kalm6 vorliegen.");
  kalm::mfc::ShowMessageBox(text, CString(), MB_OK | MB_ICONINFORMATION);
}

// The building that takes the converted data, made current for the scope (the module's
// readers work on the current building); the previous one is current again afterwards.
class ZielGebaeude {
 public:
  explicit ZielGebaeude(CProElement* element) {
    projekt_ = htPrj();
    if (element != nullptr && element->GetEleTyp() == kalm::host::kTypGebaeude) {
      gebaeude_ = element;
    } else {
      auto* eigenes = dynamic_cast<CProjekt*>(element);
      if (eigenes != nullptr) projekt_ = eigenes;
      gebaeude_ = projekt_->getCurGebaeude();
      // Old files may hold no building; the data need one, and the project gets one
      // after reading anyway.
      if (gebaeude_ == nullptr) gebaeude_ = projekt_->NewGebaeude(L"Gebäude 1");
    }
    if (projekt_ == htPrj()) {
      vorher_ = projekt_->getCurGebaeude();
      projekt_->setCurGebaeude(gebaeude_);
    }
  }
  ~ZielGebaeude() {
    if (vorher_ != nullptr) htPrj()->setCurGebaeude(vorher_);
  }
  ZielGebaeude(const ZielGebaeude&) = delete;
  ZielGebaeude& operator=(const ZielGebaeude&) = delete;

  CProElement* Gebaeude() const { return gebaeude_; }
  CProjekt* Projekt() const { return projekt_; }

 private:
  CProjekt* projekt_ = nullptr;
  CProElement* gebaeude_ = nullptr;
  CProElement* vorher_ = nullptr;
};

// Gives the element and everything below it an element number (the readers take the
// numbers stored in the node, and the host registers only the elements it reads itself);
// a number that is positive and free is kept, so the relation lists still fit.
void Registriere(CProjekt& projekt, CProElement* element, int tiefe = 0) {
  constexpr int kMaxTiefe = 64;
  if (element == nullptr || tiefe > kMaxTiefe) return;
  projekt.DefinePin(element);
  for (POSITION pos = element->GetFirstChild(0); pos != nullptr;) {
    Registriere(projekt, element->GetNextChild(pos), tiefe + 1);
  }
}

}  // namespace

void AbgleichStraenge(CKalmVariante& variante) {
  const std::vector<int> tw = Nummern(variante.m_TwStraenge);
  const std::vector<int> lu = Nummern(variante.m_LuStraenge);
  if (tw.size() < 2 && lu.size() < 2) return;
  for (INT_PTR i = 0; i < variante.m_HzStraenge.GetSize(); ++i) {
    CKalmHeizungStrang* hz = variante.m_HzStraenge[i];
    if (hz == nullptr) continue;
    CStrangBeziehungen twListe = hz->GetTwBeziehungen(true);
    CStrangBeziehungen luListe = hz->GetLuBeziehungen();
    if (Ergaenze(luListe, lu)) hz->SetLuBeziehungen(luListe);
    if (Ergaenze(twListe, tw)) hz->SetTwBeziehungen(twListe);
  }
}

bool KonvertiereEinzelausweis(CProElement* element, CProNodeBase* node, bool flag) {
  ZeigeHinweis();
  myExtensionModule.LoadKataloge();

  ZielGebaeude ziel(element);
  auto* elex = dynamic_cast<CKalmGebElex*>(ziel.Gebaeude()->FindElex(kKennungGebElex));
  if (elex == nullptr) return false;

  // An existing certificate project keeps its variants; the old data join them.
  const bool neuesProjekt = elex->m_pProjektItem == nullptr;
  if (neuesProjekt) {
    elex->m_pProjektItem = new CKalmProjektItem;
    elex->m_pProjektItem->SetOwner(&myExtensionModule.m_Root);
  }
  CKalmProjektItem* projekt = elex->m_pProjektItem;

  auto* variante = new CKalmVariante;
  projekt->AddChild(variante, 0, -1);
  ziel.Projekt()->DefinePin(variante);
  if (!variante->setProNode(node, flag)) {
    projekt->RemoveChild(variante, true);
    if (neuesProjekt) {
      elex->m_pProjektItem = nullptr;
      delete projekt;
    }
    return false;
  }
  Registriere(*ziel.Projekt(), variante);
  // The new variant, not whichever one is current: the project may hold others.
  AbgleichStraenge(*variante);
  return true;
}
