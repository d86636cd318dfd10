// The hand-over to the print application. The program is started from an argument vector:
// the picture paths come from the project file, so no piece of them may become a switch or
// reach a shell. The command-line string is kept only as the documented form.
#include "exchange/druck_applikation.h"

#include <sys/stat.h>

#include "QHTBase.h"
#include "exchange/energieausweis_daten.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/schema_pruefung.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/exception.h"
#include "mfc/msgbox.h"
#include "mfc/winapp.h"
#include "trav/regutil.h"
#include "win/file.h"
#include "win/path.h"
#include "win/process.h"
#include "win/utf8.h"

namespace {

// The folder ends in a backslash because GetDruckApplikationXmlPfad joins root, folder and file
// name by plain concatenation. CreateDruckApplikationXml spells the same folder again, without the
// final backslash, so a new folder name has to be entered in both places.
constexpr wchar_t kDokumentOrdner[] = L"Kalm\\User-Standards\\";
constexpr wchar_t kDokumentDatei[] = L"EnergieausweisBBSR.xml";

void Hinweis(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }
void Meldung(const CString& text) { AfxMessageBox(text, MB_OK); }

// COM for one document creation, released on every way out.
struct ComSitzung {
  ComSitzung() { CoInitialize(nullptr); }
  ~ComSitzung() { CoUninitialize(); }
  // A copy's destructor would call CoUninitialize a second time for a single CoInitialize, so
  // copying is ruled out.
  ComSitzung(const ComSitzung&) = delete;
  ComSitzung& operator=(const ComSitzung&) = delete;
};

// A picture is passed only when a file is there: no folder, no dangling link.
bool DateiVorhanden(const CString& pfad) {
  if (pfad.IsEmpty()) return false;
  struct stat st {};
  // stat follows symbolic links: a link to an existing file counts as that file, while a dangling
  // one makes stat itself fail. S_ISREG then refuses folders, devices and the like.
  return ::stat(kalm::win::PosixPath(static_cast<const wchar_t*>(pfad)).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Read from the settings at each call, once for Hand's check and again for the list of pieces.
// Hand stops on an empty identifier, since "-application" would otherwise be followed by an empty
// argument.
CString ApplicationId() {
  CString id;
  CRegUtil::GetProfileStringCurUser(id, kExchangeSettingsKey, kApplicationIdValue);
  return id;
}

// One piece of the hand-over. The command line joins schalter and wert as they stand; the argument
// vector trims schalter and passes wert as an argument of its own.
struct Stueck {
  CString schalter;  // as the command line writes it, blanks included
  CString wert;
  // Tells an empty value from no value: with it set, even an empty wert becomes an argument,
  // whereas a bare switch such as -nosplash adds nothing after itself.
  bool mitWert;
  // The value is a file path, which the argument vector converts with PosixPath; the command line
  // keeps it unconverted.
  bool pfad;
};

// The one source for both the documented command line and the real arguments, so the two cannot
// drift apart. The document path comes last. For the 2020 program in mode 0 without pictures the
// pieces are -application with the identifier, -nosplash, -d and the path.
std::vector<Stueck> Stuecke(const CEnergieausweisXML& xml, bool older) {
  std::vector<Stueck> s;
  s.push_back({L" -application ", ApplicationId(), true, false});
  s.push_back({L" -nosplash ", CString(), false, false});
  // Hand has refused a missing variant by now, but the command-line builders can be called without
  // one; the two pictures are then left out.
  if (xml.m_pVariante != nullptr) {
    const sDruckdaten& d = xml.m_pVariante->m_Druckdaten;
    if (DateiVorhanden(d.PfadFoto)) s.push_back({L" -i ", d.PfadFoto, true, true});
    if (DateiVorhanden(d.PfadUnterschrift)) s.push_back({L" -s ", d.PfadUnterschrift, true, true});
  }
  // Without an open project the logo path is empty, which DateiVorhanden refuses, so the switch is
  // dropped with its value.
  const CString logo = htPrj() != nullptr ? htPrj()->GetText(enPrjText::AusLogo) : CString();
  if (DateiVorhanden(logo)) s.push_back({older ? L" -l " : L" --logo ", logo, true, true});
  if (older) {
    s.push_back({L" -o ", GetDruckApplikationXmlPfad(xml), true, true});
  } else {
    // The mode reaches the arguments only here: -d stands for mode 0, modes 1 and 2 give identical
    // arguments, and those of the older program do not depend on the mode.
    if (xml.m_nModus == 0) s.push_back({L" -d ", CString(), false, false});
    // The switch is a single blank: on the command line it separates the path from what precedes
    // it, and in the argument vector it is trimmed to nothing, so the path stands there without a
    // switch.
    s.push_back({L" ", GetDruckApplikationXmlPfad(xml), true, true});
  }
  return s;
}

// StartDruckApplikationAlt and StartDruckApplikation2020 can be called directly, so Hand checks
// once more that the variant's edition fits the chosen program.
bool Edition(const CEnergieausweisXML& xml, bool older) {
  const CKalmVariante* v = xml.m_pVariante;
  return v != nullptr && (older ? v->IsEdition2014() : v->IsEditionGEG());
}

// Description is empty when the failing object supplied no error information; the general text for
// the result code then takes its place.
CString ComText(const _com_error& e) {
  CString text(static_cast<const wchar_t*>(e.Description()));
  if (text.IsEmpty()) text = CString(e.ErrorMessage());
  return text;
}

// Shows the first violation in full and the total below it. When no single violation is listed,
// the check's own message is used, which also keeps the access to element 0 valid.
CString Verstossmeldung(const sSchemaPruefung& p) {
  if (p.Verstoesse.GetSize() == 0) return p.GetMeldung();
  const sSchemaVerstoss& erster = p.Verstoesse[0];
  CString zeile;
  zeile.Format(L"%ld", erster.Zeile);
  CString text = L"XML-Validierungsfehler\nGrund: " + erster.Grund + L"\nQuelle: " + erster.Zeilentext + L"\nZeile: " + zeile;
  CString anzahl;
  // The total adds the violations counted beyond the list: 20 listed and 5 further ones give 25.
  anzahl.Format(L"%ld", static_cast<long>(p.Verstoesse.GetSize()) + p.WeitereVerstoesse);
  return text + L"\n\n" + KalmText("Verstöße insgesamt: ") + anzahl;
}

// Runs from the cheapest check to the one with effects: edition, installation folder, identifier,
// document, start. Nothing is written before the settings are known to be there, and nothing is
// started unless the document has been saved.
bool Hand(CEnergieausweisXML& xml, bool console, bool older, sDruckApplikationEnde* ende) {
  // Cleared first, so a refusal further down cannot leave the result of an earlier run in the
  // caller's record.
  if (ende != nullptr) *ende = sDruckApplikationEnde();
  if (!Edition(xml, older)) {
    Hinweis(L"Interner Fehler");
    return false;
  }
  CString ordner;
  // A missing value and an empty one are refused alike; with an empty folder the program path
  // would begin at the root, as in "\Kalm2013.exe".
  if (!CRegUtil::GetProfileStringCurUser(ordner, older ? kDruckApplikationAltKey : kDruckApplikation2020Key,
                                         kInstallDirValue) ||
      ordner.IsEmpty()) {
    Hinweis(L"Die Druckapplikation konnte nicht gefunden werden.\nBitte prüfen Sie die Installation");
    return false;
  }
  if (ApplicationId().IsEmpty()) {
    Hinweis(KalmText("Die Kennung für die Druckapplikation ist nicht eingestellt (Wert ApplicationId unter "
                     "HKEY_CURRENT_USER\\") +
            kExchangeSettingsKey + L").");
    return false;
  }
  if (!CreateDruckApplikationXml(xml)) {
    Hinweis(L"XML-Datei konnte nicht erzeugt werden.");
    return false;
  }
  const wchar_t* datei = older ? (console ? L"Kalm2013Console.exe" : L"Kalm2013.exe")
                               : (console ? L"Druckapplikation2020Console.exe" : L"Druckapplikation2020.exe");
  const CString programm = ordner + L"\\" + datei;
  try {
    pid_t kind = 0;
    // The vector holds the arguments only; the program's path travels separately. A result of 0
    // means started, and only then is kind the process to wait for.
    const int fehler = kalm::win::StartProcess(kalm::win::PosixPath(static_cast<const wchar_t*>(programm)),
                                               GetDruckApplikationArgumente(xml, older), false, &kind);
    if (fehler != 0) {
      Hinweis(CString::FromUtf8(kalm::win::ProcessErrorText(fehler).substr(0, 255)));
      return false;
    }
    // Set before the wait, so that a failed wait can be told from a failed start: Gestartet is
    // then true, Beendet false and Text empty, and the function still returns true.
    if (ende != nullptr) ende->Gestartet = true;
    kalm::win::ProcessEnd e;
    bool gewartet = false;
    {
      // The inner block ends the wait cursor's life before the closing message box appears.
      CWaitCursor warten;
      gewartet = kalm::win::WaitProcess(kind, &e);
    }
    if (gewartet) {
      // A program ended by a signal has no exit code; it is not passed over in silence.
      const CString text = e.exited ? GetDruckApplikationFehlertext(e.exitCode) : GetDruckApplikationFehlertext(-1);
      if (ende != nullptr) {
        ende->Beendet = e.exited;
        // Copied after a signal as well, so a reader must look at Beendet before relying on
        // ExitCode.
        ende->ExitCode = e.exitCode;
        ende->Text = text;
      }
      Meldung(text);
    }
    return true;
  } catch (CException* e) {
    wchar_t text[260] = {};
    e->GetErrorMessage(text, 260);
    // MFC exceptions caught by pointer are released with Delete. The message is copied into the
    // buffer first, because e must not be used afterwards.
    e->Delete();
    Hinweis(KalmText("Druckapplikation: ") + text);
    return false;
  }
}

}  // namespace

bool StartDruckApplikation(CEnergieausweisXML& xml, bool console, sDruckApplikationEnde* ende) {
  // Hand clears the record too, but the refusal just below returns without reaching it.
  if (ende != nullptr) *ende = sDruckApplikationEnde();
  const CKalmVariante* v = xml.m_pVariante;
  if (v == nullptr || (!v->IsEdition2014() && !v->IsEditionGEG())) {
    Hinweis(L"Interner Fehler");
    return false;
  }
  // The check above has left only two editions, so anything that is not 2014 is GEG here.
  return v->IsEdition2014() ? StartDruckApplikationAlt(xml, console, ende) : StartDruckApplikation2020(xml, console, ende);
}

bool StartDruckApplikationAlt(CEnergieausweisXML& xml, bool console, sDruckApplikationEnde* ende) {
  return Hand(xml, console, true, ende);
}

bool StartDruckApplikation2020(CEnergieausweisXML& xml, bool console, sDruckApplikationEnde* ende) {
  return Hand(xml, console, false, ende);
}

// The certificate plays no part in the path: each hand-over writes to the same file and replaces
// the document of the one before.
CString GetDruckApplikationXmlPfad(const CEnergieausweisXML&) {
  return htGetRootPath() + kDokumentOrdner + kDokumentDatei;
}

bool CreateDruckApplikationXml(CEnergieausweisXML& xml) {
  const CString pfad = GetDruckApplikationXmlPfad(xml);
  // Stands outside the try block, so the COM session is still open while the handler reads the
  // error's text.
  ComSitzung com;
  try {
    // A class that cannot be created leaves the pointer empty; its first use fails.
    xml.m_pDokument.CreateInstance(MSXML2::CLSID_DOMDocument);
    xml.m_pSchemaDokument.CreateInstance(MSXML2::CLSID_DOMDocument);
    xml.m_pDokument->put_async(VARIANT_FALSE);
    xml.m_pDokument->put_validateOnParse(VARIANT_TRUE);
    xml.m_pDokument->put_resolveExternals(VARIANT_TRUE);
    // An XML declaration has to be the first node of a document, so it is appended before the
    // writer adds the top element.
    xml.m_pDokument->appendChild(
        xml.m_pDokument->createProcessingInstruction(L"xml", L"version=\"1.0\" encoding=\"UTF-8\""));
    // The null parent makes the document itself the parent. The writer returns false only for a
    // missing document or variant; raising E_POINTER sends that case through the same handler as
    // the COM errors.
    if (!WriteEnergieausweisDaten(xml, nullptr)) _com_issue_error(E_POINTER);
    // Checked before it is saved: what the registry would refuse is not handed over. The
    // number may still be empty: the print application registers in mode 2.
    sSchemaPruefung pruefung;
    PruefeSchema(xml.m_pDokument, GetKontrolldatenSchema(xml.m_pVariante->enRegelwerk), true, pruefung);
    // Geprueft false means the check itself could not run, which is reported differently from a
    // document that was checked and found invalid. Both cases return before the save.
    if (!pruefung.Geprueft) {
      Hinweis(pruefung.Fehler);
      return false;
    }
    if (!pruefung.Gueltig) {
      Meldung(Verstossmeldung(pruefung));
      return false;
    }
    // Creates missing parent folders as well. The result is not looked at: an existing folder is
    // the normal case, and a folder that could not be made shows up in the save below.
    SHCreateDirectoryEx(nullptr, htGetRootPath() + L"Kalm\\User-Standards", nullptr);
    // Returns without a message of its own; Hand shows one for each false result.
    if (xml.m_pDokument->save(_variant_t(pfad)) != S_OK) return false;
  } catch (const _com_error& e) {
    Meldung(ComText(e));
    return false;
  }
  return true;
}

void BuildDruckApplikationCmdLine(const CEnergieausweisXML& xml, CString& cmdLine, bool older) {
  if (older) {
    BuildDruckApplikationCmdLineAlt(xml, cmdLine);
  } else {
    BuildDruckApplikationCmdLine2020(xml, cmdLine);
  }
}

void BuildDruckApplikationCmdLineAlt(const CEnergieausweisXML& xml, CString& cmdLine) {
  cmdLine.Empty();
  // Values are joined without quotes, so a path containing blanks could not be split back into its
  // parts. The argument vector is the form to start a program with.
  for (const Stueck& s : Stuecke(xml, true)) cmdLine += s.schalter + s.wert;
}

void BuildDruckApplikationCmdLine2020(const CEnergieausweisXML& xml, CString& cmdLine) {
  cmdLine.Empty();
  for (const Stueck& s : Stuecke(xml, false)) cmdLine += s.schalter + s.wert;
}

// The piece " -i " with a picture becomes two arguments, "-i" and the converted path. The
// single-blank switch trims to an empty string and is dropped, leaving only its value.
std::vector<std::string> GetDruckApplikationArgumente(const CEnergieausweisXML& xml, bool older) {
  std::vector<std::string> argv;
  for (const Stueck& s : Stuecke(xml, older)) {
    CString schalter = s.schalter;
    schalter.Trim();
    if (!schalter.IsEmpty()) argv.push_back(schalter.ToUtf8());
    if (!s.mitWert) continue;
    argv.push_back(s.pfad ? kalm::win::PosixPath(static_cast<const wchar_t*>(s.wert)) : s.wert.ToUtf8());
  }
  return argv;
}

CString GetDruckApplikationFehlertext(int code) {
  // The position in the table is the exit code, so a text inserted or removed in the middle shifts
  // the meaning of those after it. Code 2, for example, is the missing printer.
  static const char* const kTexte[] = {
      "Die Applikation ist ohne Fehler beendet worden.",
      "Ein genereller technischer Fehler ist aufgetreten.",
      "Es ist kein Drucker im System installiert.",
      "Beim Ermitteln der Registriernummer ist ein Fehler aufgetreten.",
      "Beim Öffnen eines PDF-Dokuments ist ein Fehler aufgetreten.",
      "Beim Drucken eines PDF-Dokuments ist ein Fehler aufgetreten.",
      "Eine temporäre Datei konnte nicht erstellt werden.",
      "Bei der Validierung der XML-Datei ist ein Fehler aufgetreten.",
      "Beim Schreiben einer XML-Datei ist ein Fehler aufgetreten.",
      "Beim Lesen einer XML-Datei ist ein Fehler aufgetreten.",
      "Beim Signieren einer XML-Datei ist ein Fehler aufgetreten.",
      "Es kann keine Verbindung zum DIBt-Server hergestellt werden.",
      "Es trat ein Fehler bei der Verarbeitung der Webservice-Antwort des DIBt auf.",
      "Beim Erstellen eines PDF-Dokuments ist ein Fehler aufgetreten.",
      "Eine XML-Datei wurde nicht gefunden.",
      "Eine beliebige Eingabedatei wurde nicht gefunden.",
      "Beim Öffnen oder Erstellen einer ZIP-Datei kam es zu einem Fehler.",
      "Eine Datei konnte nicht kopiert werden.",
      "Eine Datei konnte nicht gelöscht werden.",
      "Eine Datei kann nicht überschrieben werden.",
      "Ein Verzeichnis kann nicht erstellt werden.",
      "Fehler beim Schreiben in eine Datei.",
      "Fehler beim Lesen einer Datei.",
      "Fehler beim Laden der Einstellungen.",
      "Ein interner Befehl konnte nicht ausgeführt werden.",
      "Eine Funktion oder ein Dateiformat wird nicht unterstützt.",
      "Es ist kein Übertragungsmodus für die Übermittlung von Kontrolldaten gesetzt.",
      "Fehler im Format einer URL, Datei bzw. nicht unterstütztes Format.",
      "Die Signatur der XML-Eingabedatei ist nicht valide oder passt nicht zum Inhalt der Datei.",
      "Genereller technischer Fehler im DIBt-System.",
      "Angabe Benutzer-ID / Passwort fehlt oder nicht korrekt.",
      "Art des Dokumentes fehlt oder nicht korrekt.",
      "Angabe Gebäudeart fehlt oder nicht korrekt.",
      "Angabe Bundesland fehlt oder nicht korrekt.",
      "Angabe der Postleitzahl fehlt oder nicht korrekt.",
      "Angabe Ausstellungsdatum fehlt oder nicht korrekt.",
      "Ausstellungsdatum ist größer als das aktuelle Datum.",
      "Angabe der Nennleistung fehlt oder ist nicht korrekt.",
      "'Energieausweis-Daten' oder 'EnergInspektions-Daten' fehlt oder uneindeutig.",
      "Problem beim Ermitteln der Kontingentdaten.",
      "Kontingent nicht ausreichend.",
      "Angabe Kennzeichen Neubau fehlt oder nicht korrekt.",
  };
  constexpr int kAnzahl = static_cast<int>(sizeof kTexte / sizeof kTexte[0]);
  // With 42 entries the codes 0 to 41 have a text. The -1 that Hand passes for a program ended by
  // a signal lands here, as would 42.
  if (code < 0 || code >= kAnzahl) return CString::FromUtf8("Unbekannter Fehler");
  return CString::FromUtf8(kTexte[code]);
}
