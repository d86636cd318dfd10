// CEnergieausweisXML: the control-data writer. It holds the variant, the document and its
// namespace, creates the elements of the document and turns numbers and dates into the
// schema's texts; the header's code lists that read the variant are its operations too.
#pragma once

#include "afx.h"
#include "msxml2.h"

class CKalmVariante;
class COleDateTime;

// The schemas' target namespaces: a document validates only in its schema's namespace.
inline constexpr wchar_t kNamespaceGEG2020[] = L"https://energieausweis.dibt.de/schema/Kontrollsystem-GEG-2020_V1_0.xsd";
inline constexpr wchar_t kNamespace2016[] =
    L"https://energieausweis.dibt.de/schema/Kontrollsystem_Versionsstand_2016-06-30.xsd";
inline constexpr wchar_t kNamespaceRegistrierung[] = L"https://energieausweis.dibt.de/schema/SchemaDatenErfassungGEG.xsd";

class CEnergieausweisXML {
 public:
  // Everything empty: no variant, mode 0, no namespace, no documents.
  CEnergieausweisXML() = default;

  // The control data's namespace of an edition: GEG 2020 its own schema's, 2009 and 2014
  // that of 2016-06-30. The top-level writer sets it before the first element.
  static _bstr_t GetNamespace(bool editionGEG);

  // Creates an element in the object's namespace with empty text and appends it as the
  // last child of parent. A non-empty override replaces the namespace for this and every
  // later element. No document or no parent: _com_error(E_POINTER); a parent of another
  // document: the DOM's failure. Nothing is caught; what was appended stays.
  IXMLDOMNodePtr AddElement(IXMLDOMNodePtr parent, _bstr_t name, _bstr_t namespaceOverride = _bstr_t());

  // Fixed point with exactly that many decimals, every "." replaced by separator.
  static CString FormatXmlNumber(double value, int decimals, wchar_t separator = L'.');
  static CString FormatXmlInt(int value);
  // "%04d-%02d-%02d" of the calendar date; a date that is not valid gives -1 for each part.
  static CString FormatXmlDate(const COleDateTime& date);

  // The header's code lists of the variant. Without a variant: _com_error(E_POINTER).
  // Age class of the print data's construction-year text, by the edition's list.
  CString GetAltersklasseGebaeude() const;
  // Age class of the heat generator's installation-year text.
  CString GetAltersklasseWaermeerzeuger() const;
  // The construction year, " / Änderung " and the modification year when there is one;
  // at most 1024 characters.
  CString GetBaujahrGebaeudeText() const;
  CString GetAusstellungsanlassText() const;
  // From the host project's building type: "Einfamilienhaus", "Zweifamilienhaus",
  // "Mehrfamilienhaus" or "Sonstiges".
  CString GetWohngebaeudeTyp() const;
  CString GetEnergieeffizienzklasse() const;

  CKalmVariante* m_pVariante = nullptr;  // not owned
  int m_nModus = 0;  // the print application's mode: 0 preview, 1 create, 2 create and register
  _bstr_t m_Namespace;
  IXMLDOMDocumentPtr m_pDokument;
  IXMLDOMDocumentPtr m_pSchemaDokument;

 private:
  CKalmVariante& Variante() const;
};
