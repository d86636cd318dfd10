// The contractor's declaration: the issuer, client and building blocks of the form.
#include "QHTBase.h"
#include "print/druck_fueller.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace {

// A name field may hold several lines; the form shows the first.
CString ErsteZeile(const CString& text) {
  const int ende = text.FindOneOf(L"\r\n");
  return ende < 0 ? text : text.Left(ende);
}

}  // namespace

void FillUnternehmererklaerung(CPrintEngine* engine, CKalmVariante*, CProjekt* projekt) {
  static CDataTree baum;
  baum.cleanUp();
  if (engine != nullptr) engine->SetDataPtr(&baum);
  CDataTree* r = baum.AddChild();
  auto text = [&](enPrjText feld) { return projekt != nullptr ? projekt->GetText(feld) : CString(); };
  r->AddValue(L"ERST_NAME", ErsteZeile(text(enPrjText::AusName)));
  r->AddValue(L"ERST_STR", text(enPrjText::AusStrasse));
  r->AddValue(L"ERST_PLZ", text(enPrjText::AusPlz));
  r->AddValue(L"BAUH_NAME", ErsteZeile(text(enPrjText::AuftName)));
  r->AddValue(L"BAUH_STR", text(enPrjText::AuftStrasse));
  r->AddValue(L"BAUH_PLZ", text(enPrjText::AuftPlz));
  r->AddValue(L"BAUVH_NAME", ErsteZeile(text(enPrjText::GebBezeichnung)));
  r->AddValue(L"BAUVH_STR", text(enPrjText::GebStrasse));
  r->AddValue(L"BAUVH_PLZ", text(enPrjText::GebPlz));
}
