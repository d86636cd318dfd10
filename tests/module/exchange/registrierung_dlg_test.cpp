// The registration dialog driven as a user would, against the registry on loopback: the
// registration from typing to the returned number, the refusals in their order, the upload's
// confirmation, the number's kill-focus question, postcode, state and date, the 2009
// edition and the debug mode.
#include "exchange/registrierung_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QHTBase.h"
#include "afxinet.h"
#include "exchange/dibt_service.h"
#include "exchange/schema_pruefung.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "tls_server.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

using kalm::ui::Driver;

std::string U8(const CString& s) { return s.ToUtf8(); }

constexpr char kNummer[] = "NW-2026-000123456";  // the loopback registry's answer

class RegistrierungTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pki = new kalm::test::TestPki("registrierung-ca.pem"); }
  static void TearDownTestSuite() {
    delete pki;
    pki = nullptr;
  }
  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    const CString inet = kalm::inet::kSettingsKey;
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString::FromUtf8(pki->CaFile()), inet, L"CAFile"));
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"localhost", kExchangeSettingsKey, kServiceHostValue));
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"", kExchangeSettingsKey, kDebugViewerValue));
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(CString(kalm::win::Utf8ToWide(KALM_SHARED_SCHEMAS).c_str()),
                                                    kExchangeSettingsKey, kSchemaFolderValue));
    Debug(1);
    server = std::make_unique<kalm::test::TlsServer>(*pki);
    ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(server->Port(), kExchangeSettingsKey, kServicePortValue));
    // No stored account.
    DibtBenutzerdaten leer;
    SpeichereBenutzerdaten(leer);
    v = GetBasisVariante();
    ASSERT_NE(v, nullptr);
    v->enRegelwerk = 2;
    v->enAusweisArt = 1;
    v->enEingabeVerfahren = 0;
    v->m_nBundesland = -1;
    v->m_Ausstellungsdatum = COleDateTime(2026, 1, 15, 0, 0, 0);
    v->m_Druckdaten.Baujahr = L"1965";
    htPrj()->SetText(enPrjText::GebPlz, L"01067");
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::Script::Current().SetStrict(true);
  }
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    server.reset();
    Debug(0);
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::ui::ResetForTests();
  }
  static kalm::ui::Script& script() { return kalm::ui::Script::Current(); }
  static void Debug(int on) { ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(on, kExchangeSettingsKey, kDebugModeValue)); }

  // Runs the dialog on the variant; drive plays the user, then "Beenden" closes it.
  void Oeffne(std::function<void(CRegistrierungDlg&, Driver&)> drive) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CRegistrierungDlg), [&](CDialog& d) {
      auto& dlg = dynamic_cast<CRegistrierungDlg&>(d);
      Driver driver(d);
      drive(dlg, driver);
      driver.Click(IDOK);
    });
    CRegistrierungDlg dlg;
    dlg.m_pVariante = v;
    dlg.DoModal();
  }
  static std::string Text(CDialog& d, int id) { return U8(dynamic_cast<CDialogExt&>(d).GetDlgItemTextW(id)); }
  static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static bool Visible(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible() != FALSE; }
  static std::vector<std::string> Boxen() {
    std::vector<std::string> out;
    for (const auto& b : kalm::mfc::MessageBoxes()) out.push_back(U8(b.text));
    return out;
  }
  // Types the account as a user does, leaving each field.
  static void Konto(Driver& d) {
    d.Type(5313, L"aussteller@example.de");
    d.Leave();
    d.Type(5312, L"Geheim");
    d.Leave();
  }

  static kalm::test::TestPki* pki;
  std::unique_ptr<kalm::test::TlsServer> server;
  CKalmVariante* v = nullptr;
};
kalm::test::TestPki* RegistrierungTest::pki = nullptr;

TEST_F(RegistrierungTest, RegistrierungVomTippenBisZurNummer) {
  Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
    EXPECT_FALSE(Enabled(dlg, 5316));
    EXPECT_FALSE(Enabled(dlg, 5364));
    EXPECT_EQ(dlg.m_Bundesland.GetCurSel(), 0);  // "Ungültige Auswahl"
    Konto(d);
    ASSERT_TRUE(d.PickDate(5311, COleDateTime(2026, 2, 2, 0, 0, 0)));
    ASSERT_TRUE(d.Type(5320, L" 01067 "));
    EXPECT_EQ(U8(htPrj()->GetText(enPrjText::GebPlz)), "01067");
    EXPECT_EQ(v->m_nBundesland, 2);
    EXPECT_EQ(Text(dlg, 5319), "Sachsen");
    ASSERT_TRUE(d.Click(5315));
    EXPECT_EQ(Text(dlg, 5318), kNummer);
    EXPECT_TRUE(Enabled(dlg, 5316));
    EXPECT_TRUE(Enabled(dlg, 5364));
    EXPECT_NE(Text(dlg, 5321).find("Registriernummer"), std::string::npos) << Text(dlg, 5321);
  });
  EXPECT_EQ(U8(v->m_strRegistriernummer), kNummer);
  EXPECT_EQ(v->m_Ausstellungsdatum, COleDateTime(2026, 2, 2, 0, 0, 0));
  EXPECT_GT(kalm::host::GetRecords().modifiedMarks, 0);
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].body.find("<Ausstellungsdatum>2026-02-02</Ausstellungsdatum>"), std::string::npos);
  EXPECT_NE(requests[0].body.find("<Postleitzahl>01067</Postleitzahl>"), std::string::npos);
  EXPECT_NE(requests[0].body.find("<Bundesland>Sachsen</Bundesland>"), std::string::npos);
  EXPECT_NE(requests[0].body.find("<Gesetzesgrundlage>GEG-2020</Gesetzesgrundlage>"), std::string::npos);
  EXPECT_EQ(requests[0].body.find("Geheim"), std::string::npos);
  EXPECT_TRUE(Boxen().empty()) << Boxen().front();
}

const char kVerfahren[] =
    "Die Registrierung eines Energieausweises nach Bedarfsverfahren ist nur mit detailliertem Hüllverfahren möglich.";
const char kNurWohngebaeude[] =
    "Die Registrierung eines Energieausweises nach Bedarfsverfahren wird nur für Wohngebäude unterstützt.";
const char kVorhanden[] =
    "Es ist bereits ein Registrierschlüssel ermittelt worden.\n\nEine neue Registrierung kann nur angefordert "
    "werden, wenn der existierende Schlüssel gelöscht wird.\n\nHinweis: Der Registrierschlüssel ist nach dem "
    "Löschen unwiderruflich verloren.";
const char kBenutzer[] = "Die Benutzerdaten müssen zuvor eingegeben werden.";
const char kLand[] = "Das Bundesland und die Postleitzahl müssen gültig eingestellt werden.";
const char kFuenfRegistrierung[] = "Die Postleitzahl muss fünfstellig sein. Ggf muss mit einer Null vervollständigt werden.";
const char kFuenfUpload[] =
    "Die Postleitzahl muss fünfstellig sein.\nGgf. muss mit einer Null auf 5 Stellen vervollständigt werden.";
const char kErstRegistrieren[] = "Es muss zuerst die Registrierung ermittelt werden.";
const char kBaujahr[] = "Das Baujahr muss vierstellig eingegeben werden.";

// Each row: what is wrong and the one message it gives; the rows run from the first check
// to the last, and every row keeps all earlier faults away, so each message is also the
// first of several later faults (the rows from the next on are left in place).
struct Verweigerung {
  const char* fall;
  std::function<void(CKalmVariante&)> stoere;
  const char* meldung;
};

TEST_F(RegistrierungTest, VerweigerungenInIhrerReihenfolge) {
  // A later fault stays in place in every row: postcode of four digits that names no state
  // for the state check, and so on.
  const auto alleFehler = [](CKalmVariante& x) {
    x.enAusweisArt = 0;
    x.enEingabeVerfahren = 1;
    x.m_strRegistriernummer = L"SN-2021-000000001";
    x.m_nBundesland = -1;
    x.m_Druckdaten.Baujahr = L"65";
    htPrj()->SetText(enPrjText::GebPlz, L"1234");
  };
  const Verweigerung registrierung[] = {
      {"quick entry", [](CKalmVariante&) {}, kVerfahren},
      {"non-residential", [](CKalmVariante& x) { x.enEingabeVerfahren = 0; htPrj()->setGebTyp(4); }, kNurWohngebaeude},
      {"a number", [](CKalmVariante& x) { x.enAusweisArt = 1; }, kVorhanden},
      {"no account", [](CKalmVariante& x) { x.m_strRegistriernummer.Empty(); }, kBenutzer},
      {"no state", [](CKalmVariante&) {}, kLand},
      {"four digits", [](CKalmVariante& x) { x.m_nBundesland = 2; }, kFuenfRegistrierung},
  };
  const Verweigerung upload[] = {
      {"quick entry", [](CKalmVariante&) {}, kVerfahren},
      {"non-residential", [](CKalmVariante& x) { x.enEingabeVerfahren = 0; htPrj()->setGebTyp(4); }, kNurWohngebaeude},
      {"no number", [](CKalmVariante& x) { htPrj()->setGebTyp(0); x.m_strRegistriernummer.Empty(); }, kErstRegistrieren},
      {"year of two digits", [](CKalmVariante& x) { x.m_strRegistriernummer = L"SN-2021-000000001"; }, kBaujahr},
      {"no account", [](CKalmVariante& x) { x.m_Druckdaten.Baujahr = L"1965"; }, kBenutzer},
      {"no state", [](CKalmVariante&) {}, kLand},
      {"four digits", [](CKalmVariante& x) { x.m_nBundesland = 2; }, kFuenfUpload},
  };
  for (int knopf : {5315, 5316}) {
    SCOPED_TRACE(knopf);
    htPrj()->setGebTyp(0);
    alleFehler(*v);
    bool mitKonto = false;
    for (const Verweigerung& r : knopf == 5315 ? std::vector<Verweigerung>(std::begin(registrierung), std::end(registrierung))
                                               : std::vector<Verweigerung>(std::begin(upload), std::end(upload))) {
      SCOPED_TRACE(r.fall);
      r.stoere(*v);
      if (std::string(r.meldung) == kLand) mitKonto = true;
      kalm::mfc::ClearMessageBoxes();
      Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
        if (mitKonto) Konto(d);
        // A disabled command cannot be clicked: the handler is what is tested.
        dlg.SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(knopf, BN_CLICKED)), 0);
      });
      EXPECT_EQ(Boxen(), std::vector<std::string>{r.meldung});
    }
    htPrj()->SetText(enPrjText::GebPlz, L"01067");
  }
  htPrj()->setGebTyp(0);
  EXPECT_TRUE(server->Requests().empty());
}

TEST_F(RegistrierungTest, PostleitzahlenUndBundesland) {
  const struct {
    const wchar_t* plz;
    int code;
    const char* land;
    const char* meldung;  // of "Registrierung anfordern"
  } faelle[] = {
      {L"1234", 2, "Sachsen", kFuenfRegistrierung},  // its value 1234 lies in Sachsen
      {L"05123", -1, "Ungültige Auswahl", kLand},    // 5123 lies in no state
      {L"43000", -1, "Ungültige Auswahl", kLand},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(kalm::win::WideToUtf8(f.plz));
    v->m_nBundesland = 2;
    htPrj()->SetText(enPrjText::GebPlz, L"01067");
    kalm::mfc::ClearMessageBoxes();
    Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
      Konto(d);
      d.Type(5320, f.plz);
      EXPECT_EQ(v->m_nBundesland, f.code);
      EXPECT_EQ(Text(dlg, 5319), f.land);
      d.Click(5315);
    });
    EXPECT_EQ(U8(htPrj()->GetText(enPrjText::GebPlz)), kalm::win::WideToUtf8(f.plz));
    EXPECT_EQ(Boxen(), std::vector<std::string>{f.meldung});
  }
  EXPECT_TRUE(server->Requests().empty());

  // The list: 17 entries in code order; the variant's code is selected on opening.
  v->m_nBundesland = 15;
  Oeffne([&](CRegistrierungDlg& dlg, Driver&) {
    ASSERT_EQ(dlg.m_Bundesland.GetCount(), 17);
    EXPECT_EQ(Text(dlg, 5319), "Thüringen");
    EXPECT_EQ(static_cast<int>(static_cast<INT_PTR>(dlg.m_Bundesland.GetItemData(0))), -1);
  });
  // A state picked by hand is stored and the variant recalculated.
  kalm::host::ClearRecords();
  v->m_nBundesland = 2;
  Oeffne([&](CRegistrierungDlg&, Driver& d) { d.Pick(5319, CString(L"Thüringen")); });
  EXPECT_EQ(v->m_nBundesland, 15);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
}

// The upload's confirmation: the question icon for a complete certificate, the error icon
// otherwise; only No goes on to the service (whose schema check then answers).
TEST_F(RegistrierungTest, BestaetigungNurNeinSendet) {
  v->m_strRegistriernummer = L"SN-2026-000123456";
  v->m_nBundesland = 2;
  const std::string frageVollstaendig =
      "Der Energieausweis weist keine besonderen Fehlermeldungen auf.\nMöchten Sie Ihre Eingabedaten noch einmal "
      "überprüfen?\n\nHinweis: Der Energieausweis kann kein zweites Mal zu einer Registriernummer übertragen werden.";
  const std::string frageFehler =
      "Der Energieausweis weist Fehlermeldungen auf (Reports beachten).\nMöchten Sie Ihre Daten noch einmal "
      "Überprüfen? (Empfehlung: Energieausweis-Voransicht ansehen)\n\nHinweis: Der Energieausweis kann kein "
      "zweites Mal zu einer Registriernummer übertragen werden.";
  const char kNichtUebermittelt[] = "Die Daten des Energieausweises konnten nicht übermittelt werden!\nBeachten Sie die Antwort.";
  // Consumption figures not calculated: not complete.
  EXPECT_FALSE(v->m_Verbrauch.IsVollstaendig());
  for (int antwort : {IDYES, IDCANCEL, IDNO}) {
    SCOPED_TRACE(antwort);
    kalm::mfc::ClearMessageBoxes();
    std::string antwortText;
    Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
      Konto(d);
      script().Box(antwort);
      d.Click(5316);
      antwortText = Text(dlg, 5321);
    });
    const auto& boxen = kalm::mfc::MessageBoxes();
    ASSERT_GE(boxen.size(), 1u);
    EXPECT_EQ(U8(boxen[0].text), frageFehler);
    EXPECT_EQ(boxen[0].icon, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(boxen[0].buttons, static_cast<UINT>(MB_YESNOCANCEL));
    if (antwort == IDNO) {
      // Sent to the service, whose check refused the incomplete document before the network.
      ASSERT_EQ(boxen.size(), 2u);
      EXPECT_EQ(U8(boxen[1].text), kNichtUebermittelt);
      EXPECT_NE(antwortText.find("Schema"), std::string::npos) << antwortText;
    } else {
      EXPECT_EQ(boxen.size(), 1u);
      EXPECT_EQ(antwortText, "");
    }
  }
  // Complete consumption figures: the question icon.
  v->m_Verbrauch.Gueltig = 1;
  v->m_Verbrauch.Heizung = 120.0;
  v->m_Verbrauch.Warmwasser = 20.0;
  kalm::mfc::ClearMessageBoxes();
  Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
    EXPECT_TRUE(dlg.IsAusweisVollstaendig());
    Konto(d);
    script().Box(IDCANCEL);
    d.Click(5316);
  });
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(U8(kalm::mfc::MessageBoxes()[0].text), frageVollstaendig);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].icon, static_cast<UINT>(MB_ICONQUESTION));
  EXPECT_TRUE(server->Requests().empty());
}

TEST_F(RegistrierungTest, RegistrierschluesselVerlassen) {
  const char kFrage[] = "Wollen Sie die bestehende Registrierung wirklich verändern?";
  const struct {
    const char* fall;
    const wchar_t* alt;
    const wchar_t* getippt;  // nullptr: left without typing
    int antwort;              // 0: no question
    const char* danach;
    bool markiert;
  } faelle[] = {
      {"empty before: no question", L"", L"SN-2026-000000009", 0, "SN-2026-000000009", true},
      {"left unchanged", L"SN-2026-000000001", nullptr, 0, "SN-2026-000000001", false},
      {"blanks added ask", L"SN-2026-000000001", L" SN-2026-000000001 ", IDNO, "SN-2026-000000001", false},
      {"changed, Yes", L"SN-2026-000000001", L"SN-2026-000000002", IDYES, "SN-2026-000000002", true},
      {"changed, No", L"SN-2026-000000001", L"SN-2026-000000002", IDNO, "SN-2026-000000001", false},
      {"changed, Cancel", L"SN-2026-000000001", L"", IDCANCEL, "SN-2026-000000001", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    v->m_strRegistriernummer = f.alt;
    kalm::mfc::ClearMessageBoxes();
    kalm::host::ClearRecords();
    Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
      if (f.antwort != 0) script().Box(f.antwort);
      if (f.getippt != nullptr) {
        d.Type(5318, f.getippt);
      } else {
        d.Focus(5318);
      }
      d.Leave();
      EXPECT_EQ(Text(dlg, 5318), f.danach);
    });
    EXPECT_EQ(U8(v->m_strRegistriernummer), f.danach);
    EXPECT_EQ(Boxen(), f.antwort != 0 ? std::vector<std::string>{kFrage} : std::vector<std::string>{});
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks > 0, f.markiert);
  }
}

// A date before the 2014 edition offers the 2009 edition: Cancel keeps date and results,
// No keeps the edition and recalculates.
TEST_F(RegistrierungTest, DatumMitAusgabefrage) {
  const COleDateTime vorher = v->m_Ausstellungsdatum;
  const char kFrage2009[] = "Soll der Energieausweis auf Kalm 2009 umgestellt werden?";
  kalm::host::ClearRecords();
  Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
    script().Box(IDCANCEL);
    d.PickDate(5311, COleDateTime(2010, 6, 1, 0, 0, 0));
    COleDateTime gezeigt;
    dlg.m_Ausstellungsdatum.GetTime(gezeigt);
    EXPECT_EQ(gezeigt, vorher);  // the control shows the stored date again
  });
  EXPECT_EQ(v->m_Ausstellungsdatum, vorher);
  EXPECT_EQ(v->enRegelwerk, 2);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
  EXPECT_EQ(Boxen(), std::vector<std::string>{kFrage2009});

  Oeffne([&](CRegistrierungDlg&, Driver& d) {
    script().Box(IDNO);
    d.PickDate(5311, COleDateTime(2010, 6, 1, 0, 0, 0));
  });
  EXPECT_EQ(v->m_Ausstellungsdatum, COleDateTime(2010, 6, 1, 0, 0, 0));
  EXPECT_EQ(v->enRegelwerk, 2);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  EXPECT_GT(kalm::host::GetRecords().modifiedMarks, 0);
}

// The 2009 edition cannot register: the command, postcode and state are disabled, the
// quota stays; without the debug mode its three controls are hidden and the switches 0.
TEST_F(RegistrierungTest, Ausgabe2009UndOhneDebug) {
  v->enRegelwerk = 0;
  Debug(0);
  CRegistrierungDlg::s_bSandbox = 1;
  Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
    EXPECT_FALSE(Enabled(dlg, 5315));
    EXPECT_FALSE(Enabled(dlg, 5320));
    EXPECT_FALSE(Enabled(dlg, 5319));
    EXPECT_TRUE(Enabled(dlg, 5317));
    for (int id : {5322, 5323, 5364}) EXPECT_FALSE(Visible(dlg, id)) << id;
    EXPECT_TRUE(d.Click(5317));  // the account is all it checks
    EXPECT_EQ(Boxen(), std::vector<std::string>{kBenutzer});
    Konto(d);
    EXPECT_TRUE(d.Click(5317));
    EXPECT_NE(Text(dlg, 5321).find("Restkontingent: 41"), std::string::npos) << Text(dlg, 5321);
  });
  EXPECT_EQ(CRegistrierungDlg::s_bSandbox, 0);
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].target.find("/published/"), std::string::npos);
  // With the debug mode the controls show and the sandbox switch is taken.
  Debug(1);
  Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
    for (int id : {5322, 5323, 5364}) EXPECT_TRUE(Visible(dlg, id)) << id;
    d.Click(5322);
  });
  EXPECT_EQ(CRegistrierungDlg::s_bSandbox, 1);
  CRegistrierungDlg::s_bSandbox = 0;
}

// The account: stored when kept, erased when not, whichever way the dialog closes; a
// stored digest counts as the password.
TEST_F(RegistrierungTest, KontoGespeichertOderGeloescht) {
  Oeffne([&](CRegistrierungDlg&, Driver& d) {
    Konto(d);
    d.Click(5314);
  });
  DibtBenutzerdaten geladen;
  LadeBenutzerdaten(geladen);
  EXPECT_EQ(U8(geladen.m_strBenutzername), "aussteller@example.de");
  EXPECT_TRUE(HatPasswort(geladen));
  EXPECT_TRUE(geladen.m_strPasswort.IsEmpty());
  v->m_nBundesland = 2;
  Oeffne([&](CRegistrierungDlg& dlg, Driver& d) {
    EXPECT_EQ(Text(dlg, 5313), "aussteller@example.de");
    EXPECT_EQ(Text(dlg, 5312), "");
    d.Click(5315);  // no password typed: the stored digest is sent
    EXPECT_EQ(Text(dlg, 5318), kNummer);
    d.Click(5314);  // not kept any more
  });
  ASSERT_EQ(server->Requests().size(), 1u);
  DibtBenutzerdaten leer;
  LadeBenutzerdaten(leer);
  EXPECT_TRUE(leer.m_strBenutzername.IsEmpty());
  EXPECT_FALSE(HatPasswort(leer));
}

}  // namespace
