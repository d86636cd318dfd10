// kalm info: the project as a tree of elements, extensions and kept nodes.
#include "info.h"

#include <cwchar>
#include <map>
#include <memory>
#include <vector>

#include "QHTBase.h"
#include "mfc/crt.h"
#include "mfc/datetime.h"

namespace kalm::app {

namespace {

constexpr int kMaxDepth = 64;

void Line(std::string& out, int depth, const std::string& text);

// The certificate variant's element type and node name: kalm reads its main fields from the
// node it stores, as any other program reading the file would.
constexpr int kTypVariante = 6002;
constexpr const wchar_t kKennungVariante[] = L"Kalm";
constexpr const wchar_t kKennungHeizungStrang[] = L"HzStrang";

// The values of one attribute of a node as texts; empty when the node or attribute is missing.
std::vector<CString> Werte(const CProNodeBase* knoten, const wchar_t* attribut) {
  std::vector<CString> werte;
  const CProNodeAttribut* attr = knoten != nullptr ? knoten->findAttr(attribut) : nullptr;
  if (attr == nullptr) return werte;
  CProAttBase leser;
  leser.getSubStringReset(attr->GetValue());
  for (CString wert; leser.getSubString(wert);) werte.push_back(wert);
  return werte;
}

// Position pos (counting from 1) of the list, or fallback when the list is shorter.
std::string Wert(const std::vector<CString>& werte, std::size_t pos, const char* fallback = "-") {
  return pos >= 1 && pos <= werte.size() ? werte[pos - 1].ToUtf8() : std::string(fallback);
}

// The name of the code at that position (namen[code]; null: no name), else the value as stored.
std::string Name(const std::vector<CString>& werte, std::size_t pos, std::initializer_list<const char*> namen) {
  const std::string wert = Wert(werte, pos);
  std::size_t i = 0;
  for (const char* name : namen) {
    if (name != nullptr && wert == std::to_string(i)) return name;
    ++i;
  }
  return wert;
}

int Anzahl(const CProNodeBase* knoten, const wchar_t* name, bool kinder) {
  if (knoten == nullptr) return 0;
  int anzahl = 0;
  if (kinder) {
    for (int i = 0; i < knoten->GetChildCount(); ++i) anzahl += knoten->GetChild(i)->GetName() == name ? 1 : 0;
  } else {
    for (int i = 0; i < knoten->GetAttributCount(); ++i) anzahl += knoten->GetAttribut(i)->GetName() == name ? 1 : 0;
  }
  return anzahl;
}

// The issue date as "dd.mm.yyyy", "invalid" for a date stored as not valid.
std::string Datum(const std::vector<CString>& allgemein) {
  if (allgemein.size() < 17) return "-";
  CProAttBase leser;
  leser.getSubStringReset(allgemein[16] + L";");
  double wert = 0.0;
  if (!leser.getSubString(wert)) return "-";
  if (allgemein.size() >= 24 && allgemein[23] != L"0") return "invalid";
  const COleDateTime datum(wert);
  return datum.GetStatus() == COleDateTime::valid ? datum.Format(L"%d.%m.%Y").ToUtf8() : std::string("invalid");
}

// The main fields of a certificate variant, one per line.
void Variante(std::string& out, const CProElement* e, int depth) {
  const std::unique_ptr<CProNodeBase> knoten(e->getProNode());
  if (knoten == nullptr) return;
  const CProNodeBase* geb = knoten->findChild(L"Gebaeudedaten");
  const std::vector<CString> allgemein = Werte(geb, L"Allgemein");
  const std::vector<CString> ueberschlaegig = Werte(geb, L"Ueberschlaegig");
  const std::string verfahren = Wert(allgemein, 7);
  std::string an = "-";
  if (verfahren == "1") an = Wert(ueberschlaegig, 1) + " m² (quick entry)";
  if (verfahren == "2") an = Wert(ueberschlaegig, 4) + " m² (short procedure)";
  if (verfahren == "0") an = "from the envelope";
  const CProNodeBase* anlage = knoten->findChild(L"Anlage");
  const CProNodeBase* verbrauch = knoten->findChild(L"Verbrauch");
  Line(out, depth, "data version: " + Wert(Werte(knoten.get(), L"DataVersion"), 1));
  Line(out, depth, "edition: " + Name(allgemein, 18, {"Kalm 2009", "Kalm 2014", "GEG 2020"}));
  Line(out, depth, "kind: " + Name(allgemein, 16, {"demand", "consumption"}));
  Line(out, depth, "input method: " + Name(allgemein, 7, {"envelope", "quick entry", "short procedure"}));
  Line(out, depth, "A_N: " + an);
  Line(out, depth, "issue date: " + Datum(allgemein));
  Line(out, depth, "building status: " + Name(Werte(geb, L"Ausnahmen"), 1, {"new", "existing from 1995",
                                                                           "existing before 1995"}));
  Line(out, depth, "volume bodies: " + std::to_string(Anzahl(knoten->findChild(L"Volumenhuelle"), L"Koerper", false)) +
                       ", components: " + std::to_string(knoten->findChild(L"Flaechenhuelle") != nullptr
                                                             ? knoten->findChild(L"Flaechenhuelle")->GetChildCount()
                                                             : 0));
  Line(out, depth, "installation method: " + Name(Werte(anlage, L"Allgemein"), 1, {nullptr, nullptr, "detailed lines",
                                                                                  "installation diagram"}) +
                       ", lines: " + std::to_string(Anzahl(anlage, L"TwStrang", true)) + " hot water, " +
                       std::to_string(Anzahl(anlage, L"LuStrang", true)) + " ventilation, " +
                       std::to_string(Anzahl(anlage, L"HzStrang", true)) + " heating");
  // The current installation diagram; an unnamed one is called by its number, as the module does.
  const std::vector<CString> diagramm = Werte(anlage != nullptr ? anlage->findChild(L"Diagramm") : nullptr, L"Allgemein");
  std::string diagrammName = Wert(diagramm, 15, "");
  if (diagrammName.empty() && !diagramm.empty()) {
    CString nummer;
    nummer.Format(L"%02d", _wtoi(diagramm[0]));
    diagrammName = nummer.ToUtf8();
  }
  Line(out, depth, "diagram: " + Wert(diagramm, 1) + " " + diagrammName);
  Line(out, depth, "consumption records: " + std::to_string(Anzahl(verbrauch, L"VerbrauchWG", false)) +
                       " residential, " + std::to_string(Anzahl(verbrauch, L"VerbrauchNWG", false)) +
                       " non-residential");
}

// A stored number as text with one decimal; "-" when there is none.
std::string Prozent(const std::vector<CString>& werte, std::size_t pos) {
  if (pos < 1 || pos > werte.size()) return "-";
  CString text;
  text.Format(L"%.1f", std::wcstod(werte[pos - 1].GetString(), nullptr) * 100.0);
  return text.ToUtf8();
}

// The names of the lines beside a heating line, by element number.
std::map<int, std::string> StrangNamen(const CProElement* strang) {
  std::map<int, std::string> namen;
  const CProElement* ordner = strang->GetOwner();
  CProElement* anlage = ordner != nullptr ? ordner->GetOwner() : nullptr;
  if (anlage == nullptr) return namen;
  for (POSITION pos = anlage->GetFirstChild(0); pos != nullptr;) {
    CProElement* art = anlage->GetNextChild(pos);
    if (art == nullptr) continue;
    for (POSITION p = art->GetFirstChild(0); p != nullptr;) {
      if (CProElement* l = art->GetNextChild(p)) namen[l->GetPin()] = l->Bezeichnung().ToUtf8();
    }
  }
  return namen;
}

// A heating line's count, share and credits as its node stores them: the credit lists as
// written (hot water, then ventilation), each entry by the name of the line it names. The
// lists are read, not filled.
void HeizungStrang(std::string& out, const CProElement* e, int depth) {
  const std::unique_ptr<CProNodeBase> knoten(e->getProNode());
  if (knoten == nullptr) return;
  const std::vector<CString> beziehungen = Werte(knoten.get(), L"Beziehungen");
  const std::map<int, std::string> namen = StrangNamen(e);
  std::vector<std::string> gutschriften[2];  // hot water, ventilation
  std::size_t pos = 0;
  for (std::vector<std::string>& liste : gutschriften) {
    const int anzahl = pos < beziehungen.size() ? _wtoi(beziehungen[pos]) : 0;
    ++pos;
    for (int i = 0; i < anzahl && pos + 1 < beziehungen.size(); ++i, pos += 2) {
      const int nummer = _wtoi(beziehungen[pos]);
      const auto name = namen.find(nummer);
      liste.push_back((name != namen.end() ? name->second : "number " + std::to_string(nummer)) + " " +
                      Prozent(beziehungen, pos + 2) + " %");
    }
  }
  std::string text = "count " + Wert(Werte(knoten.get(), L"Itemdata"), 4) + ", share " +
                     Prozent(Werte(knoten.get(), L"Strangdata"), 1) + " %, credits:";
  bool erste = true;
  for (const std::vector<std::string>& liste : {gutschriften[1], gutschriften[0]}) {
    for (const std::string& g : liste) {
      text += (erste ? " " : ", ") + g;
      erste = false;
    }
  }
  if (erste) text += " none";
  Line(out, depth, text);
}

void Line(std::string& out, int depth, const std::string& text) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += text;
  out += '\n';
}

std::string Describe(CProElement* e) {
  LPCTSTR kennung = e->getProKennung();
  std::string text = kennung != nullptr && *kennung != 0 ? CString(kennung).ToUtf8() : std::string("element");
  text += " \"" + e->Bezeichnung().ToUtf8() + "\" type " + std::to_string(e->GetEleTyp());
  text += " number " + std::to_string(e->GetPin());
  return text;
}

void Element(std::string& out, CProElement* e, int depth) {
  Line(out, depth, Describe(e));
  if (depth >= kMaxDepth) return;
  LPCTSTR kennung = e->getProKennung();
  if (e->GetEleTyp() == kTypVariante && kennung != nullptr && CString(kennung) == kKennungVariante) {
    Variante(out, e, depth + 1);
  }
  if (kennung != nullptr && CString(kennung) == kKennungHeizungStrang) HeizungStrang(out, e, depth + 1);
  for (int i = 0; i < e->GetElexCount(); ++i) {
    const CProElex* elex = e->GetElex(i);
    Line(out, depth + 1, "extension \"" + elex->GetKennung().ToUtf8() + "\" module " + std::to_string(elex->GetModulId()));
  }
  const auto& kept = e->GetUnknownNodes();
  for (POSITION pos = kept.GetHeadPosition(); pos != nullptr;) {
    Line(out, depth + 1, "kept node \"" + kept.GetNext(pos)->GetName().ToUtf8() + "\"");
  }
  for (POSITION pos = e->GetFirstChild(0); pos != nullptr;) {
    if (CProElement* child = e->GetNextChild(pos)) Element(out, child, depth + 1);
  }
}

}  // namespace

std::string ProjectTree(CProjekt* projekt) {
  std::string out;
  Element(out, projekt, 0);
  for (const auto& tree : kalm::host::WorkBenchTrees()) {
    Line(out, 0, "workbench \"" + tree.title.ToUtf8() + "\"");
    if (tree.root == nullptr) continue;
    for (POSITION pos = tree.root->GetFirstChild(0); pos != nullptr;) {
      if (CProElement* child = tree.root->GetNextChild(pos)) Element(out, child, 1);
    }
  }
  return out;
}

}  // namespace kalm::app
