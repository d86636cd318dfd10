// The fuel table and the energy-cost dialog on the box house, played through the modal
// script: the table's edit and choice modes, the mixed price of up to three carriers, the
// presets with their take-over, and the fuel table's OK and Cancel against a "Kosten.dat"
// in a data root of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "frame/brennstoffkosten_datei.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "kosten_root.h"
#include "modul_fixture.h"
#include "pages/brennstoff_dlg.h"
#include "pages/energiekosten_dlg.h"
#include "quogrid_driver.h"

namespace {

using kalm::pages::testing::MessageTexts;

using kalm::pages::testing::BoxHausTest;

// Compared word for word with the box that F5 raises while a record still lacks its name, so a
// change of the dialog's wording has to be made here too.
const CString kUnvollstaendig = L"Die Brennstoffe bitte zun\u00e4chst vollst\u00e4ndig eingeben";

// The tables below fill this by position, so moving or inserting a field shifts their values. Neu
// copies it field by field into a real record.
struct Satz {
  const wchar_t* name;
  const wchar_t* einheit;
  // -1 means no fuel, and column 1 of the fuel table shows it as "-"; 1 is "Erdgas".
  int index;
  // preis counts per the unit in preisEinheit and is divided by heizwert to get the price per kWh:
  // 0.57 / 10.0 = 0.057. The records with preis 0.0 carry their price in preisKWh instead.
  double heizwert, preis, preisKWh;
  const wchar_t* preisEinheit;
};

// The record comes from new and the caller has to see to its end: SchreibeKosten deletes its own
// after writing, while Tabelle hands them to the project's list.
Brennstoffkosten* Neu(const Satz& s) {
  auto* b = new Brennstoffkosten;
  b->Name = s.name;
  b->Einheit = s.einheit;
  b->Index = s.index;
  b->Heizwert = s.heizwert;
  b->Preis = s.preis;
  b->PreisKWh = s.preisKWh;
  b->PreisEinheit = s.preisEinheit;
  return b;
}

// The carriers of the worked cases: 10.0 kWh/l at 0.57 €/l, two prices per kWh only
// (0.06 and 0.30) and "Elektro" at 0.17 €/kWh.
const std::vector<Satz> kTabelle = {
    {L"leichtes Heiz\u00f6l EL", L"kWh/l", 0, 10.0, 0.57, 0.0, L"\u20ac/l"},
    {L"Fernw\u00e4rme", L"kWh/kWh", -1, 1.0, 0.0, 0.06, L"-"},
    {L"Strom Tarif", L"kWh/kWh", 12, 1.0, 0.0, 0.30, L"-"},
    {L"Elektro", L"kWh/kWh", 12, 1.0, 0.0, 0.17, L"-"},
};

// Each test starts with the four records of kTabelle in a "Kosten.dat" of its own. The fuel table
// is tested on a list that Tabelle puts straight into the project; the energy-cost dialog fills
// the same list from the file itself.
class KostenDlgTest : public BoxHausTest {
 protected:
  // The order matters: KostenRoot redirects KALM_ROOT and removes any "Kosten.dat" in its folder,
  // so the file can be written only once that object exists.
  void SetUp() override {
    BoxHausTest::SetUp();
    projekt = GetProjektItem();
    ASSERT_NE(projekt, nullptr);
    root_ = std::make_unique<kalm::pages::testing::KostenRoot>("kosten_dlg_root");
    SchreibeKosten(kTabelle);
  }
  // Runs SetUp backwards: the project's records go first, then the data root with the old
  // KALM_ROOT restored, and the base fixture last.
  void TearDown() override {
    projekt->ClearBrennstoffkosten();
    root_.reset();
    BoxHausTest::TearDown();
  }
  // Uses the program's own writer, so the file has the form that the dialogs read. The list is
  // local and holds bare pointers, hence the delete loop after the write.
  void SchreibeKosten(const std::vector<Satz>& saetze) {
    CBrennstoffkostenListe liste;
    for (const Satz& s : saetze) liste.Add(Neu(s));
    ASSERT_TRUE(WriteBrennstoffkostenFile(BrennstoffkostenPfad(kBrennstoffkostenDatei), liste));
    for (INT_PTR i = 0; i < liste.GetSize(); ++i) delete liste[i];
  }
  // Reads the names from the disk and not from the project's list, so a test can tell what was
  // saved from what is merely in memory. Each name is copied out before its record is deleted. The
  // check is an EXPECT because an ASSERT cannot stand in a function that returns a value.
  std::vector<CString> DateiNamen() const {
    CBrennstoffkostenListe liste;
    EXPECT_TRUE(ReadBrennstoffkostenFile(BrennstoffkostenPfad(kBrennstoffkostenDatei), liste));
    std::vector<CString> namen;
    for (INT_PTR i = 0; i < liste.GetSize(); ++i) {
      namen.push_back(liste[i]->Name);
      delete liste[i];
    }
    return namen;
  }
  // Fills the project's list without touching the file. The list is emptied first, so row i of the
  // table is saetze[i].
  void Tabelle(const std::vector<Satz>& saetze) {
    projekt->ClearBrennstoffkosten();
    for (const Satz& s : saetze) projekt->m_Brennstoffkosten.Add(Neu(s));
  }
  // A reference to the live list: checks made while a dialog runs see each edit as it reaches the
  // records.
  CBrennstoffkostenListe& Liste() { return projekt->m_Brennstoffkosten; }
  // Runs the fuel table in the mode, played by drive.
  INT_PTR Tabellenlauf(int auswahl, const std::function<void(CBrennstoffDlg&, kalm::ui::GridDriver&)>& drive,
                       int* gewaehlt = nullptr) {
    // The script is queued before DoModal and played inside it, so the references it captures,
    // drive among them, are still alive when it runs.
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CBrennstoffDlg), [&](CDialog& d) {
      auto& b = dynamic_cast<CBrennstoffDlg&>(d);
      // Room for every column.
      b.MoveWindow(0, 0, 2400, 400);
      b.m_Grid.MoveWindow(8, 8, 2300, 300);
      kalm::ui::Driver driver(d);
      kalm::ui::GridDriver grid(driver, 5273);
      drive(b, grid);
    });
    CBrennstoffDlg dlg(nullptr, projekt);
    // The mode has to be set before DoModal: 0 edits the table, 1 chooses a row from it.
    dlg.m_bAuswahl = auswahl;
    CModulResourceGuard guard;
    const INT_PTR r = dlg.DoModal();
    if (gewaehlt != nullptr) *gewaehlt = dlg.m_nAuswahl;
    return r;
  }
  static CString Text(CDialog& d, int id) {
    CString t;
    d.GetDlgItemText(id, t);
    return t;
  }

  CKalmProjektItem* projekt = nullptr;
  // Held by pointer so that TearDown can end it ahead of the base fixture, which a plain member
  // would outlive.
  std::unique_ptr<kalm::pages::testing::KostenRoot> root_;
};

// The grid driver takes the column first and the row second: (0, 1) is the name of the second
// record, (2, 0) the heating value of the first.
TEST_F(KostenDlgTest, TheTableIsEditedInPlace) {
  Tabelle({kTabelle[0], kTabelle[1]});
  const INT_PTR r = Tabellenlauf(0, [&](CBrennstoffDlg& d, kalm::ui::GridDriver& grid) {
    EXPECT_EQ(Text(d, IDOK), CString(L"Speichern"));
    EXPECT_EQ(Text(d, 5274), CString(L"F5 Zeile einf\u00fcgen, F6 Zeile l\u00f6schen"));
    EXPECT_EQ(grid.Text(0, 1), CString(L"Fernw\u00e4rme"));
    EXPECT_EQ(grid.Text(1, 1), CString(L"-"));
    EXPECT_EQ(grid.Text(2, 0), CString(L"10.000"));
    // Column 1 by fuel name: "Erdgas" is fuel 1, "-" none.
    ASSERT_TRUE(grid.Pick(1, 1, CString(L"Erdgas")));
    // The pick is in the record at once, before anything is saved.
    EXPECT_EQ(Liste()[1]->Index, 1);
    ASSERT_TRUE(grid.Pick(1, 1, CString(L"-")));
    EXPECT_EQ(Liste()[1]->Index, -1);
    // The decimal comma is understood: "0,085" arrives in the record as 0.085.
    ASSERT_TRUE(grid.Type(4, 1, L"0,085"));
    EXPECT_DOUBLE_EQ(Liste()[1]->Preis, 0.085);
    // A record without a name: F5 adds nothing.
    ASSERT_TRUE(grid.Type(0, 1, L"x"));
    // Emptied in the record itself and not through the grid, so F5 has to find the gap in the
    // list.
    Liste()[1]->Name.Empty();
    kalm::mfc::ClearMessageBoxes();
    grid.Key(VK_F5);
    EXPECT_EQ(MessageTexts(), std::vector<CString>{kUnvollstaendig});
    EXPECT_EQ(Liste().GetSize(), 2);
    // The name is put back, or the next F5 would be refused for the same reason.
    Liste()[1]->Name = L"Fernw\u00e4rme";
    // A new row at the end, left empty: it goes.
    ASSERT_TRUE(grid.Click(0, 2));
    // The cursor stands on row 2, just below the two records, so the new record lands at index 2.
    // It starts with no fuel, and moving to another row while it is still empty removes it again.
    grid.Key(VK_F5);
    ASSERT_EQ(Liste().GetSize(), 3);
    EXPECT_EQ(Liste()[2]->Index, -1);
    ASSERT_TRUE(grid.Click(0, 0));
    EXPECT_EQ(Liste().GetSize(), 2);
    // Two rows deleted at once.
    grid.SelectRows(0, 1);
    grid.Key(VK_F6);
    EXPECT_EQ(Liste().GetSize(), 0);
    // "Speichern" drops what is incomplete: a record with no heating value.
    Liste().Add(Neu(kTabelle[2]));
    // Both records go straight into the list. Holz has the heating value 0.0 and is dropped on
    // saving; "Strom Tarif" has preis 0.0 but a price per kWh, counts as complete and stays.
    Liste().Add(Neu({L"Holz", L"kWh/kg", 7, 0.0, 0.2, 0.0, L"\u20ac/kg"}));
    ASSERT_TRUE(kalm::ui::Driver(d).Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  ASSERT_EQ(Liste().GetSize(), 1);
  EXPECT_EQ(Liste()[0]->Name, CString(L"Strom Tarif"));
}

// Without a click the choice falls on row 0, so a plain OK still returns a record; with no records
// the result is -1.
TEST_F(KostenDlgTest, TheChoiceModePicksARowAnEmptyTableNone) {
  const struct {
    const char* fall;
    size_t saetze;
    int klick;  // -1 none
    int erwartet;
  } faelle[] = {
      {"row 3 clicked", 4, 3, 3},
      {"no click", 4, -1, 0},
      {"empty table", 0, -1, -1},  // no record 0 to take
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Tabelle(std::vector<Satz>(kTabelle.begin(), kTabelle.begin() + static_cast<long>(f.saetze)));
    // -2 is none of the expected results, so it cannot be mistaken for a choice made by the
    // dialog.
    int gewaehlt = -2;
    const INT_PTR r = Tabellenlauf(
        1,
        [&](CBrennstoffDlg& d, kalm::ui::GridDriver& grid) {
          EXPECT_EQ(Text(d, IDOK), CString(L"Einf\u00fcgen"));
          EXPECT_TRUE(Text(d, 5274).IsEmpty());
          // An empty table has no cell to type into. Otherwise both typing and F6 must be without
          // effect here; that F6 deleted nothing shows in the list size after the run.
          if (f.saetze > 0) {
            EXPECT_FALSE(grid.Type(0, 0, L"x")) << "read-only";
            grid.Key(VK_F6);
          }
          if (f.klick >= 0) {
            ASSERT_TRUE(grid.Click(2, f.klick));
          }
          ASSERT_TRUE(kalm::ui::Driver(d).Click(IDOK));
        },
        &gewaehlt);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(gewaehlt, f.erwartet);
    EXPECT_EQ(Liste().GetSize(), static_cast<INT_PTR>(f.saetze)) << "nothing deleted";
    if (f.saetze > 0) {
      EXPECT_EQ(Liste()[0]->Name, CString(kTabelle[0].name));
    }
  }
}

// Mode 0: the worked prices, the confirmations of the OK rule.
TEST_F(KostenDlgTest, TheMixedPriceOfTheRows) {
  // Set by the script and checked at the end: if the dialog never ran, the checks inside would be
  // skipped without a failure.
  bool gelaufen = false;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CEnergiekostenDlg), [&](CDialog& d) {
    gelaufen = true;
    auto& e = dynamic_cast<CEnergiekostenDlg&>(d);
    kalm::ui::Driver driver(d);
    CString titel;
    d.GetWindowText(titel);
    EXPECT_EQ(titel, CString(L"Ermittlung der Endenergiekosten"));
    // These three belong to mode 1: the tabs, the line with the current preset and the take-over
    // button.
    EXPECT_FALSE(d.GetDlgItem(5169)->IsWindowVisible());
    EXPECT_FALSE(d.GetDlgItem(5299)->IsWindowVisible());
    EXPECT_FALSE(d.GetDlgItem(5290)->IsWindowVisible());
    EXPECT_EQ(Text(d, IDOK), CString(L"OK"));
    EXPECT_EQ(e.m_Traeger[0].GetCount(), 5) << "\"nicht gew\u00e4hlt\" and the four records";
    // 0.57 €/l / 10.0 kWh/l = 0.057 €/kWh.
    ASSERT_TRUE(driver.Pick(5026, CString(L"leichtes Heiz\u00f6l EL")));
    // Row 1 of the dialog: carrier 5026, share 5072, heating value 5064, price 5067, energy price
    // 5074. The mixed price in 5282 equals the row's own price because its share starts at 100 %.
    EXPECT_EQ(Text(d, 5064), CString(L"10"));
    EXPECT_EQ(Text(d, 5067), CString(L"0.57"));
    EXPECT_EQ(Text(d, 5074), CString(L"0.057"));
    EXPECT_EQ(Text(d, 5282), CString(L"0.057"));
    EXPECT_EQ(Text(d, 5283), CString(L"\u20ac/l"));
    EXPECT_EQ(Text(d, 5287), CString(L"kWh/l"));
    EXPECT_TRUE(d.GetDlgItem(5064)->GetStyle() & ES_READONLY);
    // 0.70 × 0.06 + 0.30 × 0.30 = 0.042 + 0.090 = 0.132 €/kWh.
    ASSERT_TRUE(driver.Pick(5026, CString(L"Fernw\u00e4rme")));
    // Row 2 has its carrier in 5036 and its share in 5070; row 3 uses 5043 and 5073.
    ASSERT_TRUE(driver.Type(5072, L"70"));
    ASSERT_TRUE(driver.Pick(5036, CString(L"Strom Tarif")));
    ASSERT_TRUE(driver.Type(5070, L"30"));
    driver.Leave();
    EXPECT_EQ(Text(d, 5282), CString(L"0.132"));
    EXPECT_DOUBLE_EQ(e.GetEndenergiepreis(), 0.132);
    // Only a price per kWh: it stays the energy price.
    ASSERT_TRUE(driver.Pick(5043, CString(L"Elektro")));
    EXPECT_EQ(Text(d, 5076), CString(L"0.17"));
    // A share out of its range: the exchange's message, the share kept.
    kalm::mfc::ClearMessageBoxes();
    ASSERT_TRUE(driver.Type(5073, L"120"));
    driver.Leave();
    EXPECT_EQ(MessageTexts(), std::vector<CString>{L"Bitte geben Sie eine Zahl zwischen 0 und 100 ein."});
    EXPECT_EQ(e.m_nAnteil[2], 0) << "nothing written";
    EXPECT_EQ(Text(d, 5073), CString(L"120")) << "the typing kept to be mended";
    // Brought back into range before going on, since the checks below expect one question alone
    // and not the range message as well.
    ASSERT_TRUE(driver.Type(5073, L"0"));
    // 50 + 30 + 0: asked; No keeps the dialog open, Yes closes it.
    ASSERT_TRUE(driver.Type(5072, L"50"));
    driver.Leave();
    kalm::mfc::ClearMessageBoxes();
    // The answer is queued before the click, because the box opens and closes while the click is
    // being handled.
    kalm::ui::Script::Current().Box(IDNO);
    ASSERT_TRUE(driver.Click(IDOK));
    EXPECT_EQ(MessageTexts(), std::vector<CString>{L"Die Anteile ergeben nicht 100%\nFortfahren?"});
    EXPECT_TRUE(d.IsWindowVisible());
    // No carrier at 100 %: the price is 0, asked as well.
    for (int id : {5026, 5036, 5043}) ASSERT_TRUE(driver.Pick(id, 0));
    // 100 + 0 + 0 gives 100 %, so the question about the shares stays away and the zero price is
    // the one thing left to ask about.
    ASSERT_TRUE(driver.Type(5072, L"100"));
    ASSERT_TRUE(driver.Type(5070, L"0"));
    driver.Leave();
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::Script::Current().Box(IDYES);
    ASSERT_TRUE(driver.Click(IDOK));
    EXPECT_EQ(MessageTexts(), std::vector<CString>{L"Der Endenergiepreis ist Null!\nFortfahren?"});
  });
  const double heizungVorher = projekt->m_dPreisHeizung;
  {
    CModulResourceGuard guard;
    // The constructor loads the list, as the size check before DoModal shows, and the destructor
    // empties it. The inner block ends the dialog's life so that the checks below can see the
    // emptied list.
    CEnergiekostenDlg dlg(projekt, 0);
    EXPECT_EQ(Liste().GetSize(), 4) << "filled from Kosten.dat while the dialog exists";
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_TRUE(gelaufen);
  EXPECT_EQ(Liste().GetSize(), 0) << "emptied with the dialog";
  EXPECT_EQ(projekt->m_dPreisHeizung, heizungVorher) << "mode 0 writes nothing";
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
}

// Mode 1: the tabs, the preset line, the take-over into the project and its variants.
TEST_F(KostenDlgTest, PresetsByTabAndTheirTakeOver) {
  // With a second variant, the take-over has to reach more than one of them.
  auto* zweite = dynamic_cast<CKalmVariante*>(projekt->AddChild(nullptr));
  ASSERT_NE(zweite, nullptr);
  projekt->m_dPreisLueftung = 0.045;
  // The variants start at 0.04 and the preset at 0.045, so a price found later tells which of the
  // two was written.
  for (int i = 0; i < projekt->GetVariantenAnzahl(); ++i) projekt->GetVariante(i)->m_dPreisLueftung = 0.04;
  kalm::host::ClearRecords();
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CEnergiekostenDlg), [&](CDialog& d) {
    auto& e = dynamic_cast<CEnergiekostenDlg&>(d);
    kalm::ui::Driver driver(d);
    CString titel;
    d.GetWindowText(titel);
    EXPECT_EQ(titel, CString(L"Projektvoreinstellung der Endenergiekosten (Vorschlagswerte)"));
    EXPECT_EQ(e.m_Tab.GetItemCount(), 4);
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowVisible());
    EXPECT_EQ(Text(d, IDCANCEL), CString(L"Beenden"));
    EXPECT_FALSE(d.GetDlgItem(5290)->IsWindowEnabled()) << "no price yet";
    // "Lüftung": the line names its preset; a carrier chosen, then another tab resets.
    ASSERT_TRUE(driver.SelectTab(5169, 2));
    EXPECT_EQ(Text(d, 5299), CString(L"Akt. Vorschlag Endenergiepreis Lueftung: 0.045 \u20ac/kWh"));
    ASSERT_TRUE(driver.Pick(5026, CString(L"leichtes Heiz\u00f6l EL")));
    ASSERT_TRUE(driver.Type(5072, L"50"));
    driver.Leave();
    EXPECT_TRUE(d.GetDlgItem(5290)->IsWindowEnabled());
    ASSERT_TRUE(driver.SelectTab(5169, 1));
    // A change of tab puts the rows back to their start: no carrier, 100 % in the first row, 0 %
    // in the second.
    EXPECT_EQ(e.m_Traeger[0].GetCurSel(), 0);
    EXPECT_EQ(Text(d, 5072), CString(L"100"));
    EXPECT_EQ(Text(d, 5070), CString(L"0"));
    EXPECT_EQ(Text(d, 5283), CString(L"-"));
    // The first 44 characters are the fixed text up to the price; the test sets no price for this
    // tab and so leaves the number out.
    EXPECT_EQ(Text(d, 5299).Left(44), CString(L"Akt. Vorschlag Endenergiepreis Trinkwasser: "));
    // Back on "Lüftung", 50 %: the shares question; No stores nothing.
    ASSERT_TRUE(driver.SelectTab(5169, 2));
    // Carrier and share have to be entered again, since the change of tab has reset them.
    ASSERT_TRUE(driver.Pick(5026, CString(L"leichtes Heiz\u00f6l EL")));
    ASSERT_TRUE(driver.Type(5072, L"50"));
    driver.Leave();
    kalm::ui::Script::Current().Box(IDNO);
    ASSERT_TRUE(driver.Click(5290));
    EXPECT_EQ(projekt->m_dPreisLueftung, 0.045);
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
    // Yes: 0.5 × 0.057 = 0.0285, half up 0.029, the preset; the variants kept (No).
    kalm::mfc::ClearMessageBoxes();
    // Two answers in the order of the questions: Yes to the shares that do not add up to 100 %, No
    // to overwriting the variants.
    kalm::ui::Script::Current().Box(IDYES).Box(IDNO);
    ASSERT_TRUE(driver.Click(5290));
    EXPECT_EQ(MessageTexts(), (std::vector<CString>{
                              L"Die Anteile ergeben in Summe keine 100%\nWollen Sie den Endenergiepreis dennoch "
                              L"\u00fcbernehmen?",
                              L"Soll der Endenergiepreis bei den schon bestehenden Varianten \u00fcberschrieben werden?"}));
    EXPECT_DOUBLE_EQ(projekt->m_dPreisLueftung, 0.029);
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1) << "the preset is a change of the project";
    for (int i = 0; i < projekt->GetVariantenAnzahl(); ++i) EXPECT_EQ(projekt->GetVariante(i)->m_dPreisLueftung, 0.04);
    EXPECT_EQ(Text(d, 5299), CString(L"Akt. Vorschlag Endenergiepreis Lueftung: 0.029 \u20ac/kWh"));
    // 100 %, Yes: every variant's price, each variant recalculated.
    ASSERT_TRUE(driver.Type(5072, L"100"));
    driver.Leave();
    // Zeroed so that a value above 0 after the take-over proves that the variant was recalculated.
    for (int i = 0; i < projekt->GetVariantenAnzahl(); ++i) projekt->GetVariante(i)->m_dQP = 0.0;
    // One answer is enough now: at 100 % the shares question does not come, and this Yes goes to
    // the question about the variants.
    kalm::ui::Script::Current().Box(IDYES);
    ASSERT_TRUE(driver.Click(5290));
    EXPECT_DOUBLE_EQ(projekt->m_dPreisLueftung, 0.057);
    for (int i = 0; i < projekt->GetVariantenAnzahl(); ++i) {
      EXPECT_DOUBLE_EQ(projekt->GetVariante(i)->m_dPreisLueftung, 0.057) << i;
      EXPECT_GT(projekt->GetVariante(i)->m_dQP, 0.0) << i;
    }
    // The second take-over adds a single mark, although it writes the variants as well as the
    // preset.
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 2);
    ASSERT_TRUE(driver.Click(IDCANCEL));
  });
  CModulResourceGuard guard;
  CEnergiekostenDlg dlg(projekt, 1);
  // "Beenden" returns IDCANCEL but takes nothing back: the prices were stored by the button 5290
  // while the dialog was open.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Without a readable "Kosten.dat" the dialog still opens on the 15 built-in records, from
// "leichtes Heizöl EL" to "Elektro": a missing file is announced and written anew, a damaged
// one is reported and kept as it was for the user to mend.
TEST_F(KostenDlgTest, WithoutAReadableFileTheDefaultsServe) {
  const struct {
    const char* fall;
    const char* inhalt;  // nullptr: no file
  } faelle[] = {{"missing", nullptr}, {"damaged", "kein Knoten <<<"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    // Each case starts without a file; SetUp has written one, and the "missing" case leaves a new
    // one behind.
    std::filesystem::remove(root_->Datei());
    // The stream is a temporary and closes at the end of the statement, so the text is on the disk
    // before the dialog opens.
    if (f.inhalt != nullptr) std::ofstream(root_->Datei()) << f.inhalt;
    bool gelaufen = false;
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CEnergiekostenDlg), [&](CDialog& d) {
      gelaufen = true;
      auto& e = dynamic_cast<CEnergiekostenDlg&>(d);
      // A failed ASSERT leaves the script here, before entries 1 and 15 are read from a list that
      // may be shorter. Entry 0 is "nicht gewählt", so the records stand at 1 to 15.
      ASSERT_EQ(e.m_Traeger[0].GetCount(), 16) << "\"nicht gew\u00e4hlt\" and the 15 records";
      CString erster, letzter;
      e.m_Traeger[0].GetLBText(1, erster);
      e.m_Traeger[0].GetLBText(15, letzter);
      EXPECT_EQ(erster, CString(L"leichtes Heiz\u00f6l EL"));
      EXPECT_EQ(letzter, CString(L"Elektro"));
      // The default record: 0.57 €/l / 10.0 kWh/l = 0.057 €/kWh.
      kalm::ui::Driver driver(d);
      ASSERT_TRUE(driver.Pick(5026, 1));
      EXPECT_EQ(Text(d, 5282), CString(L"0.057"));
      ASSERT_TRUE(driver.Click(IDCANCEL));
    });
    // Cleared before the dialog is built, because its constructor already loads the file and the
    // message may come from there.
    kalm::mfc::ClearMessageBoxes();
    {
      CModulResourceGuard guard;
      CEnergiekostenDlg dlg(projekt, 0);
      EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_TRUE(gelaufen);
    const std::vector<CString> meldungen = MessageTexts();
    // Stops before meldungen[0] is read if there was no message, and also rejects a second one.
    ASSERT_EQ(meldungen.size(), 1u);
    if (f.inhalt == nullptr) {
      EXPECT_NE(meldungen[0].Find(L"konnte nicht geladen werden!\nDie Datei wird daher neu angelegt"), -1)
          << meldungen[0].ToUtf8();
      EXPECT_EQ(DateiNamen().size(), 15u) << "written anew";
    } else {
      // Read as raw text, since DateiNamen needs a file that the program's reader accepts.
      std::ifstream datei(root_->Datei());
      const std::string inhalt((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
      EXPECT_EQ(inhalt, f.inhalt) << "the user's file kept";
    }
  }
}

// The fuel table from the dialog: OK saves "Kosten.dat" and reads it back, resetting the
// rows; Cancel reads the file back over the edits, the rows kept.
TEST_F(KostenDlgTest, TheFuelTableSavedOnOkDiscardedOnCancel) {
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CEnergiekostenDlg), [&](CDialog& d) {
    auto& e = dynamic_cast<CEnergiekostenDlg&>(d);
    kalm::ui::Driver driver(d);
    ASSERT_TRUE(driver.Pick(5026, CString(L"Fernw\u00e4rme")));
    // Opens the fuel table with button 5284 from inside the running dialog, renames its second
    // record and closes it with ende. Both rounds make the same edit, so the different outcomes
    // come from the closing button alone. The inner script is queued before the click that opens
    // the table.
    auto umbenennen = [&](int ende) {
      kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CBrennstoffDlg), [ende](CDialog& t) {
        CString titel;
        t.GetWindowText(titel);
        EXPECT_EQ(titel, CString(L"Energietr\u00e4ger bearbeiten"));
        kalm::ui::Driver td(t);
        kalm::ui::GridDriver grid(td, 5273);
        ASSERT_TRUE(grid.Type(0, 1, L"Nahw\u00e4rme"));
        ASSERT_TRUE(td.Click(ende));
      });
      ASSERT_TRUE(driver.Click(5284));
    };
    umbenennen(IDCANCEL);
    EXPECT_EQ(Liste()[1]->Name, CString(L"Fernw\u00e4rme"));
    EXPECT_EQ(DateiNamen()[1], CString(L"Fernw\u00e4rme"));
    // Entry 2 is the second record, as entry 0 stands for no choice.
    EXPECT_EQ(e.m_Traeger[0].GetCurSel(), 2) << "the row kept";
    umbenennen(IDOK);
    EXPECT_EQ(Liste()[1]->Name, CString(L"Nahw\u00e4rme"));
    EXPECT_EQ(DateiNamen()[1], CString(L"Nahw\u00e4rme"));
    EXPECT_EQ(e.m_Traeger[0].GetCurSel(), 0) << "the rows reset";
    CString zeile;
    // Entry 2 of the second row's list carries the new name, so the lists were filled again from
    // the saved records and not just reset.
    e.m_Traeger[1].GetLBText(2, zeile);
    EXPECT_EQ(zeile, CString(L"Nahw\u00e4rme"));
    ASSERT_TRUE(driver.Click(IDCANCEL));
  });
  CModulResourceGuard guard;
  CEnergiekostenDlg dlg(projekt, 0);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
