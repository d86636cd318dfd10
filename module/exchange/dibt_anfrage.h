// DibtAnfrage: one call of the registry's web service, and the SOAP 1.2 request document of
// its operation. The password is sent only as its MD5 digest.
#pragma once

#include "afx.h"
#include "msxml2.h"

class CKalmVariante;

// The service's target namespace, as its WSDL declares it; no setting changes it.
inline constexpr wchar_t kDibtServiceNamespace[] = L"http://energieausweis.dibt.de/WebServiceEnergie/DibtEnergieAusweisService";
inline constexpr wchar_t kSoap12Namespace[] = L"http://www.w3.org/2003/05/soap-envelope";
inline constexpr wchar_t kXsiNamespace[] = L"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr wchar_t kXsdNamespace[] = L"http://www.w3.org/2001/XMLSchema";

// The operations of the service; 3 is not used.
enum {
  DIBT_DATENREGISTRATUR = 0,
  DIBT_ZUSATZDATENERFASSUNG = 1,
  DIBT_RESTKONTINGENT = 2,
  DIBT_KONTROLLDATEIPRUEFEN = 4,
};

class DibtAnfrage {
 public:
  DibtAnfrage();
  ~DibtAnfrage();
  DibtAnfrage(const DibtAnfrage&) = delete;
  DibtAnfrage& operator=(const DibtAnfrage&) = delete;

  // The typed password, overwritten in place and emptied (after its digest was taken).
  void VergissPasswort();
  // The digest a request carries: that of the typed password when there is one, else the
  // stored digest of the account (m_strPasswortMd5), else that of the empty text.
  CString GetPasswortMd5() const;

  CKalmVariante* m_pVariante;  // not owned
  int m_nOperation;
  IXMLDOMDocumentPtr m_pDokument;
  _bstr_t m_Namespace;
  CString m_strPasswort;
  CString m_strBenutzername;
  int m_nBundesland;
  int m_nGebaeudeart;
  CString m_strPostleitzahl;
  CString m_strAusstellungsdatum;
  int m_bBedarfsausweis;
  int m_bNeubau;
  int m_nRueckgabewert;
  CString m_strMeldung;
  CString m_strRegistriernummer;
  CString m_strGesetzesgrundlage;
  // The account's stored digest (32 hex digits), used when no password was typed.
  CString m_strPasswortMd5;
};

// Back to the state of a new record: strings empty, no document, no namespace, no variant,
// operation 0, state 12, demand and new-building flags 1, result -2.
void ResetAnfrage(DibtAnfrage& anfrage);

// Builds the request document of the record's operation (the record keeps it, replacing
// the one before) and returns its text without surrounding white space. On a failure of the
// document service: a message box, and the empty text.
CString BaueSoapUmschlag(DibtAnfrage& anfrage);

// An element in the record's document, appended as last child of parent, empty text. A
// non-empty namespace replaces the record's for this and every later element.
IXMLDOMNodePtr AddSoapElement(DibtAnfrage& anfrage, IXMLDOMNodePtr parent, const _bstr_t& name,
                              const _bstr_t& namespaceURI = _bstr_t());

// The registration document of operation 0 below parent, in the registration schema's
// namespace.
void BaueRegistrierDokument(DibtAnfrage& anfrage, IXMLDOMNodePtr parent);
// The control data of the record's variant below parent (WriteEnergieausweisDaten).
void BaueKontrolldatenDokument(DibtAnfrage& anfrage, IXMLDOMNodePtr parent);

// 0 "Wohngebäude", 1 "Nichtwohngebäude", 2 and 3 the mixed-use parts; else empty. Untranslated.
CString GetGebaeudeartText(int gebaeudeart);

// The check before anything is sent: the registration document (operation 0) against its
// schema, the control data (operations 1 and 4) strictly against their edition's. True when
// the operation has no such document or it is valid; otherwise meldung says why.
bool PruefeAnfrage(DibtAnfrage& anfrage, CString& meldung);
