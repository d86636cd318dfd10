// The ventilation line: fields, setters, its node "LuStrang" with the duct sections, the
// diagram line and the description.
#include "calc/strang_lueftung.h"

#include "calc/lu_erzeuger.h"
#include "calc/strang_variante.h"
#include "frame/uebersetzen.h"
#include "model/textfunktionen.h"

using kalm::calc::detail::AttributSchreiber;

// Keeps the inputs of a ventilation line, saves and restores them through a node and puts them
// into words. The setters compare first, then mark the line and report the installation as
// changed, then store. Saving, loading and assignment share one node format, so a new saved field
// has to be added to both WriteProNode and setProNode at the same position. Node content the
// reader does not know is kept in m_Behalten and written out again with the next save.
IMPLEMENT_DYNCREATE(CKalmLueftungStrang, CKalmStrangElement)

namespace {

constexpr const wchar_t* kKennung = L"LuStrang";
constexpr const wchar_t* kKanal = L"LuKanal";
constexpr int kIconLueftung = 78;

}  // namespace

CKalmLueftungStrang::CKalmLueftungStrang(CProElement* owner) : CKalmStrangElement(kTypLueftungStrang, owner) {
  m_HzBeziehungen.SetTyp(kBeziehungHeizung);
  // A new line has no results yet, so it starts as due for calculation.
  SetBerechnungNoetig();
}

CKalmLueftungStrang::~CKalmLueftungStrang() = default;

CKalmLueftungStrang& CKalmLueftungStrang::operator=(const CKalmLueftungStrang& quelle) {
  if (&quelle == this) return *this;
  // The source writes its full node (filling an empty relation list, as saving does).
  UebernimmKnoten(quelle.getProNode());
  return *this;
}

LPCTSTR CKalmLueftungStrang::getProKennung() const { return kKennung; }

CProNodeBase* CKalmLueftungStrang::getProNode() const {
  // Writing fills an empty relation list, as saving does.
  return const_cast<CKalmLueftungStrang*>(this)->WriteProNode();
}

void CKalmLueftungStrang::PostCopy() {
  NummernDerKopien(m_HzBeziehungen);
}

int CKalmLueftungStrang::GetIconIndex() { return kIconLueftung; }

// Marks two levels: the line's own flag and, through MeldeAnlageGeaendert, the installation it
// belongs to. The setters call it before they store, so the old value is still in the field while
// it runs.
void CKalmLueftungStrang::Markiere() {
  SetBerechnungNoetig();
  MeldeAnlageGeaendert();
}

void CKalmLueftungStrang::SetAnzahl(int anzahl) {
  if (Anzahl == anzahl) return;
  Markiere();
  Anzahl = anzahl;
}

void CKalmLueftungStrang::SetAnteil(double anteil) {
  // Compares through StrangGleich, where the setters built on Setze use a plain ==.
  if (StrangGleich(Anteil, anteil)) return;
  Markiere();
  Anteil = anteil;
}

CStrangBeziehungen& CKalmLueftungStrang::GetHzBeziehungen() {
  // Fills the member itself and returns a reference to it, while GetHzBeziehungenWirksam works on
  // a copy and leaves the member as it is.
  m_HzBeziehungen.FillLeer(StrangVariante(this));
  return m_HzBeziehungen;
}

CStrangBeziehungen CKalmLueftungStrang::GetHzBeziehungenWirksam() const {
  return m_HzBeziehungen.Wirksam(StrangVariante(this));
}

void CKalmLueftungStrang::SetHzBeziehungen(const CStrangBeziehungen& liste) {
  Markiere();
  m_HzBeziehungen = liste;
}

void CKalmLueftungStrang::GetLuErzeugerName(CString& name) const {
  const CluErzeuger* e = FindLuErzeuger(LuErzeugerId);
  name = e != nullptr ? e->Name : CString();
}

bool CKalmLueftungStrang::IsGleicheAnlage(const CKalmLueftungStrang* o) const {
  // No other line counts as equal to an inactive one. Air change, share and count are not
  // compared, so two lines that differ only there are still the same installation.
  if (o == nullptr) return Aktiv == 0;
  return Aktiv == o->Aktiv && LuErzeugerId == o->LuErzeugerId && KanalLage == o->KanalLage &&
         AuslaesseAussenwand == o->AuslaesseAussenwand && Einzelraumregelung == o->Einzelraumregelung &&
         ZentraleVorregelung == o->ZentraleVorregelung;
}

double CKalmLueftungStrang::GetUebergabeVerlust() const {
  return LuftheizungUebergabeVerlust(g_LuftheizungUebergabe, LufttemperaturUeber20, AuslaesseAussenwand,
                                     Einzelraumregelung, ZentraleVorregelung);
}

void CKalmLueftungStrang::SetAktiv(int wert) { Setze(Aktiv, wert); }
void CKalmLueftungStrang::SetLuErzeugerId(int id) { Setze(LuErzeugerId, id); }
void CKalmLueftungStrang::SetKanalLage(int wert) { Setze(KanalLage, wert); }
void CKalmLueftungStrang::SetLuftwechsel(double wert) { Setze(Luftwechsel, wert); }
void CKalmLueftungStrang::SetLufttemperaturUeber20(int wert) { Setze(LufttemperaturUeber20, wert); }
void CKalmLueftungStrang::SetAuslaesseAussenwand(int wert) { Setze(AuslaesseAussenwand, wert); }
void CKalmLueftungStrang::SetEinzelraumregelung(int wert) { Setze(Einzelraumregelung, wert); }
void CKalmLueftungStrang::SetZentraleVorregelung(int wert) { Setze(ZentraleVorregelung, wert); }
void CKalmLueftungStrang::SetZusatzVentilatoren(int wert) { Setze(ZusatzVentilatoren, wert); }

CProNodeBase* CKalmLueftungStrang::WriteProNode() {
  // The qualified call is needed: an unqualified getProNode would reach this class's override,
  // which calls WriteProNode again without end.
  CProNodeBase* knoten = CProElement::getProNode();
  knoten->SetName(kKennung);
  kalm::calc::detail::WriteItemdata(*this, Anzahl, *knoten);
  {
    AttributSchreiber a(L"Strangdata");
    // The reader takes these ten values by position. LuErzeugerId stands last here, although it is
    // declared near the front of the class.
    a << Aktiv << Anteil << KanalLage << Luftwechsel << LufttemperaturUeber20 << AuslaesseAussenwand
      << Einzelraumregelung << ZentraleVorregelung << ZusatzVentilatoren << LuErzeugerId;
    a.In(*knoten);
  }
  {
    AttributSchreiber a(L"Beziehungen");
    kalm::calc::detail::WriteBeziehungen(a, GetHzBeziehungenWirksam());
    a.In(*knoten);
  }
  // Each duct section becomes an attribute of its own under the same name; the reader appends one
  // section per attribute, which keeps their order.
  for (const LuftKanalAbschnitt& k : Kanaele) {
    AttributSchreiber a(kKanal);
    (a << k.Art << k.Laenge << k.U << k.Lage << k.Name).In(*knoten);
  }
  m_Behalten.WriteAttribute(*knoten);
  m_Behalten.WriteKnoten(*knoten);
  return knoten;
}

bool CKalmLueftungStrang::setProNode(CProNodeBase* node, bool bNummer) {
  // A missing or foreign node is refused before anything is changed and is not freed here. Once
  // the name matches, LiesStrangKnoten deletes the node, so the caller must not use it after a
  // true result.
  if (node == nullptr || node->GetName() != kKennung) return false;
  // Both lists are filled by appending, so they are emptied first; a node without relations or
  // ducts then leaves them empty instead of keeping the old entries.
  m_HzBeziehungen.RemoveAll();
  Kanaele.RemoveAll();
  auto liesAttribut = [&](const CString& name, CProAttBase& leser) {
    if (name == L"Strangdata") {
      leser.getSubString(Aktiv);
      leser.getSubString(Anteil);
      leser.getSubString(KanalLage);
      leser.getSubString(Luftwechsel);
      // The order of the pointers is the order in which WriteProNode writes the last six values of
      // the attribute.
      for (int* feld : {&LufttemperaturUeber20, &AuslaesseAussenwand, &Einzelraumregelung, &ZentraleVorregelung,
                        &ZusatzVentilatoren, &LuErzeugerId}) {
        leser.getSubString(*feld);
      }
    } else if (name == L"Beziehungen") {
      // Emptied here as well, so that a second attribute of this name replaces the first one's
      // relations instead of adding to them.
      m_HzBeziehungen.RemoveAll();
      kalm::calc::detail::ReadBeziehungen(leser, m_HzBeziehungen);
    } else if (name == kKanal) {
      LuftKanalAbschnitt k;
      leser.getSubString(k.Art, false);
      leser.getSubString(k.Laenge, false);
      leser.getSubString(k.U, false);
      leser.getSubString(k.Lage, false);
      leser.getSubString(k.Name, false);
      Kanaele.Add(k);
    } else {
      // Answering false hands the attribute to m_Behalten, which keeps it for the next save.
      return false;
    }
    return true;
  };
  // The line has no child nodes of its own, so whatever children the node carries are kept unread.
  auto liesKind = [](CProNodeBase*) { return false; };
  kalm::calc::detail::LiesStrangKnoten(*this, node, bNummer, Anzahl, m_Behalten, liesAttribut, liesKind);
  return true;
}

void CKalmLueftungStrang::ReadDiagrammZeile(const wchar_t* zeile) {
  const CTextFelder feld(zeile != nullptr ? zeile : L"", L":");
  auto ganz = [&feld](int n) { return _wtoi(feld(n)); };
  Aktiv = ganz(2);
  // An inactive catalogue line ends here, and the other fields keep the values they had before.
  if (Aktiv == 0) return;
  // The share is not taken from the catalogue text; an active line is set to cover the whole area.
  Anteil = 1.0;
  LuErzeugerId = ganz(3);
  KanalLage = ganz(4);
  Luftwechsel = _wtof(feld(5));
  LufttemperaturUeber20 = ganz(6);
  AuslaesseAussenwand = ganz(7);
  Einzelraumregelung = ganz(8);
  ZentraleVorregelung = ganz(9);
  ZusatzVentilatoren = ganz(10);
}

CString& CKalmLueftungStrang::GetBeschreibung(CString& out) {
  out.Empty();
  if (Aktiv == 0) {
    out = KalmText("Keine mechanische Lüftungsanlage.");
    return out;
  }
  const CluErzeuger* e = FindLuErzeuger(LuErzeugerId);
  // Without a catalogue unit the line says so in place of the unit's name.
  out = e != nullptr ? StrangProduktName(e->Name, L" ") : KalmText("Unbekanntes Lüftungsgerät. ");
  CString t;
  t.Format(KalmText("%.2f facher Luftwechsel pro Stunde. "), Luftwechsel);
  out += t;
  // For an exhaust unit the text ends after the air change; ducts, air temperature and control are
  // left out.
  if (e != nullptr && e->Art == CluErzeuger::kAbluft) return out;
  // Entered duct sections take precedence over KanalLage, which is looked at only when there are
  // none. A KanalLage outside the three known values adds no sentence.
  if (!Kanaele.IsEmpty()) {
    out += KalmText("Differenzierte Wärmeverlustberechnung der Lüftungskanäle (siehe Anlage). ");
  } else if (KanalLage == LuftKanalAbschnitt::kInnen) {
    out += KalmText("Aufbau innerhalb der thermischen Hülle. ");
  } else if (KanalLage == LuftKanalAbschnitt::kAussenDach) {
    out += KalmText("Aufbau außerhalb der thermischen Hülle im Dach. ");
  } else if (KanalLage == LuftKanalAbschnitt::kAussenKeller) {
    out += KalmText("Aufbau außerhalb der thermischen Hülle im Keller. ");
  }
  // Below 20°C the text stops here, so outlets and control are described only for the warmer
  // supply air.
  if (LufttemperaturUeber20 == 0) {
    out += KalmText("Lufttemperaturen < 20°C. ");
    return out;
  }
  out += KalmText("Lufttemperaturen > 20°C. ");
  out += KalmText(AuslaesseAussenwand != 0 ? "Anordnung der Luftauslässe überwiegend im Außenwandbereich. "
                                           : "Anordnung der Luftauslässe überwiegend im Innenwandbereich. ");
  // Room control wins over central pre-control: with both flags at 1 only the room control is
  // mentioned.
  if (Einzelraumregelung != 0) {
    out += KalmText("Mit Einzelraumregelung. ");
  } else if (ZentraleVorregelung != 0) {
    out += KalmText("Ohne Einzelraumregelung, mit zentraler Vorregelung. ");
  } else {
    out += KalmText("Ohne Einzelraumregelung, ohne zentrale Vorregelung. ");
  }
  return out;
}
