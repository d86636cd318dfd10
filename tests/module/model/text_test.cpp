// The shared text functions, the combo-box pick by item data and the combo box itself.
#include "model/textfunktionen.h"

#include <gtest/gtest.h>

#include "QHTBase.h"
#include "mfc/combobox.h"
#include "model/hostauswahl.h"

namespace {

// Each row goes through both substr and CTextFelder, so the two must stay in agreement. Fields
// count from 1; with 0 or -3, "a;b" gives its last field.
TEST(Substr, Felder) {
  struct Fall {
    const wchar_t* text;
    int n;
    const wchar_t* sep;
    const wchar_t* feld;
  };
  // A number past the end gives an empty text, just like a field that is present but empty
  // ("a;;c", 2), so the result alone can't tell the two apart.
  const Fall faelle[] = {
      {L"a|b|c", 2, L"|", L"b"},   {L"a|b|c", 4, L"|", L""},    {L"a|b|", 3, L"|", L""},
      {L"abc\n", 1, L"|", L"abc"}, {L"", 1, L"|", L""},          {L"a;b", 0, L";", L"b"},
      {L"a;;c", 2, L";", L""},     {L"a;b", -3, L";", L"b"},     {L"a|b", 1, L"", L""},
      {L"x\r\n", 1, L"|", L"x\r"},  // only the line feed goes
      {L"a\n|b", 1, L"|", L"a\n"},  // not the last field: kept
      {L"1.5-2", 2, L"-", L"2"},   {L"ab::cd", 2, L"::", L"cd"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << CString(f.text).ToUtf8() << " n=" << f.n);
    EXPECT_EQ(substr(f.text, f.n, f.sep), CString(f.feld));
    EXPECT_EQ(CTextFelder(f.text, f.sep)(f.n), CString(f.feld));
  }
  // A null separator yields an empty text, as the empty separator in the table does.
  EXPECT_EQ(substr(L"a", 1, nullptr), CString());
  EXPECT_EQ(CTextFelder(L"a", nullptr)(1), CString());
}

// WrapText changes its argument in place. "|" forces a break and drops the blanks after it, while
// line breaks already in the text become blanks. A word longer than the width is cut hard: 10
// characters, then the rest.
TEST(WrapText, Zeilen) {
  struct Fall {
    const wchar_t* text;
    int breite;
    const wchar_t* ergebnis;
  };
  const Fall faelle[] = {
      {L"Brennwertkessel mit Solaranlage", 20, L"Brennwertkessel mit\r\nSolaranlage"},
      {L"Brennwertkessel", 10, L"Brennwertk\r\nessel"},
      {L"A|  B|C", 40, L"A\r\nB\r\nC"},
      {L"eins zwei", 4, L"eins\r\nzwei"},
      {L"eins\r\nzwei", 40, L"eins zwei"},
      {L"eins\nzwei drei", 9, L"eins\r\nzwei drei"},  // breaks at the last blank of the first 9
      {L"A\nB|C", 40, L"A B\r\nC"},
      {L"", 10, L""},
      {L"a b c d", 1, L"a\r\nb\r\nc\r\nd"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    CString t = f.text;
    WrapText(t, f.breite);
    EXPECT_EQ(t, CString(f.ergebnis));
  }
  // A text exactly as long as the width must stay in one piece, even without a blank to break at.
  CString vierzig(L'x', 40);
  CString t = vierzig;
  WrapText(t, 40);
  EXPECT_EQ(t, vierzig);
}

TEST(Texte, ReplaceUndVergleich) {
  CString t = L"aaa-K-aa";
  // Matches are taken from the left without overlap: "aaa" has one "aa", which becomes "b", and
  // the last "a" stays.
  ReplaceText(t, L"aa", L"b");
  EXPECT_EQ(t, CString(L"ba-K-b"));
  ReplaceText(t, L"", L"x");
  EXPECT_EQ(t, CString(L"ba-K-b"));

  EXPECT_TRUE(IsGleicherText("Diagramm", L"Diagramm"));
  EXPECT_FALSE(IsGleicherText("diagramm", L"Diagramm"));
  // Where narrow literals are UTF-8, the umlaut is two bytes, so widening byte by byte would fail
  // here.
  EXPECT_TRUE(IsGleicherText("Wärme", L"Wärme"));
  EXPECT_TRUE(IsGleicherText(nullptr, L""));
}

TEST(SelectComboItemByData, WaehltOderLeert) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWN, CRect(), nullptr, 1));  // a wrapper acts once it has a window
  // The value 7 sits at indexes 1 and 2, so the expected 1 shows that the first match wins.
  for (int d : {5, 7, 7}) combo.SetItemData(combo.AddString(L"e"), static_cast<DWORD_PTR>(d));
  // As item data, -1 equals the CB_ERR that GetItemData returns on failure; the search must still
  // find it at index 3.
  combo.SetItemData(combo.AddString(L"minus"), static_cast<DWORD_PTR>(-1));
  EXPECT_EQ(SelectComboItemByData(&combo, 7), 1);
  EXPECT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(SelectComboItemByData(&combo, -1), 3);

  combo.SetWindowText(L"getippt");
  EXPECT_EQ(SelectComboItemByData(&combo, 9), -1);
  CString text;
  combo.GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());  // WM_CLEAR reached the edit part
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(SelectComboItemByData(nullptr, 1), -1);
}

TEST(ComboBox, ListeAuswahlUndSuche) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWN, CRect(), nullptr, 1));  // a wrapper acts once it has a window
  EXPECT_EQ(combo.AddString(L"Erdgas"), 0);
  EXPECT_EQ(combo.AddString(L"Heizöl"), 1);
  EXPECT_EQ(combo.InsertString(0, L"-"), 0);
  // The list has three entries here, so index 5 is refused, whereas -1 appends.
  EXPECT_EQ(combo.InsertString(5, L"x"), CB_ERR);
  EXPECT_EQ(combo.InsertString(-1, L"Holz"), 3);
  EXPECT_EQ(combo.GetCount(), 4);

  EXPECT_EQ(combo.SetCurSel(1), 1);
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, CString(L"Erdgas"));
  combo.InsertString(0, L"neu");  // the selected entry moves with the list
  EXPECT_EQ(combo.GetCurSel(), 2);
  // An index out of range also drops the selection held until then.
  EXPECT_EQ(combo.SetCurSel(99), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);

  EXPECT_EQ(combo.FindStringExact(-1, L"ERDGAS"), 2);  // case-insensitive, as Windows
  EXPECT_EQ(combo.FindStringExact(2, L"neu"), 0);      // searches on after the start, round
  EXPECT_EQ(combo.FindStringExact(-1, L"Erd"), CB_ERR);

  EXPECT_EQ(combo.GetItemData(9), static_cast<DWORD_PTR>(CB_ERR));
  EXPECT_EQ(combo.SetItemData(9, 1), CB_ERR);
  // The text still holds "Erdgas", so this shows that a bad index empties it.
  combo.GetLBText(9, text);
  EXPECT_TRUE(text.IsEmpty());
  wchar_t puffer[16];
  EXPECT_EQ(combo.GetLBText(3, puffer), 6);
  EXPECT_EQ(CString(puffer), CString(L"Heizöl"));

  EXPECT_EQ(combo.SendMessage(CB_GETCOUNT), 5);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

}  // namespace

namespace {

TEST(SelectProElementInHost, FragtDenHost) {
  // The records outlast a single test; without clearing, the count below could include earlier
  // selections.
  kalm::host::ClearRecords();
  CProElement element(6002);
  element.SetNummer(17);
  SelectProElementInHost(&element, 32, 7);
  // The null element must add no record, hence the expected size of one.
  SelectProElementInHost(nullptr, 32, 0);
  const auto& auswahl = kalm::host::GetRecords().selections;
  ASSERT_EQ(auswahl.size(), 1u);
  EXPECT_EQ(auswahl[0].moduleId, 32);
  EXPECT_EQ(auswahl[0].page, 7);
  EXPECT_EQ(auswahl[0].pin, 17);
}

}  // namespace
