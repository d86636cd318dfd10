// The check of an exchange document against the registry's schema, read from the folder
// the settings name: every violation with element and line, or why the check could not
// run. Nothing is written or sent that this check refused.
#pragma once

#include "afxtempl.h"
#include "msxml2.h"

// Which schema a document is checked against.
enum class enSchemaArt : int {
  KontrolldatenGEG2020 = 0,  // control data of GEG 2020
  Kontrolldaten2016 = 1,     // control data of the editions 2009 and 2014 (schema of 2016-06-30)
  Registrierung = 2,         // the request for a registration number
};

// The control data's schema of an edition (0 2009, 1 2014, 2 GEG 2020).
enSchemaArt GetKontrolldatenSchema(int regelwerk);

// Where the schemas are: the text value SchemaFolder of this key of HKEY_CURRENT_USER, a
// folder laid out as the registry publishes them (a folder per namespace).
inline constexpr wchar_t kExchangeSettingsKey[] = L"Software\\Quorel\\Kalm\\Exchange";
inline constexpr wchar_t kSchemaFolderValue[] = L"SchemaFolder";
// The schema file of a kind, relative to that folder.
CString GetSchemaDatei(enSchemaArt art);

// A registration number that meets the schema's pattern, put into the copy that is
// checked when an empty number is accepted.
inline constexpr wchar_t kRegistriernummerPlatzhalter[] = L"XX-2000-000000000";

struct sSchemaVerstoss {
  CString Element;     // as the validator reports it
  long Zeile = 0;      // of the document as it is written
  CString Grund;       // the validator's message
  CString Zeilentext;  // that line
};

struct sSchemaPruefung {
  // The check ran: the schema was found and compiled.
  bool Geprueft = false;
  bool Gueltig = false;
  // The document's registration number was empty and accepted as such.
  bool LeereRegistriernummer = false;
  // Why the check could not run: the setting and the file expected.
  CString Fehler;
  // In document order, at most 100; the number found beyond them.
  CArray<sSchemaVerstoss, const sSchemaVerstoss&> Verstoesse;
  long WeitereVerstoesse = 0;

  // The refusal, or one line per violation and the number left, for a message box.
  CString GetMeldung() const;
};

// Checks document against the schema of art. With leereRegistriernummer, control data
// whose registration number is empty (no number requested yet) pass that one element: the
// check runs on a copy holding a placeholder, the document stays as it is and the result
// says so. True only when the check ran and found nothing; the result says which.
bool PruefeSchema(MSXML2::IXMLDOMDocument* dokument, enSchemaArt art, bool leereRegistriernummer, sSchemaPruefung& ergebnis);
