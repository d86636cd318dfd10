// The explanations pages: their text stands in the layout; the record carries the head and
// one placeholder, so that it is never empty.
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"

void FillErlaeuterungen(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  SchreibeKopfErlaeuterungen(record, variante, projekt);
  record->AddValue(L"VAR_DUMMY", L"");
}

void FillErlaeuterungenAlt(CDataTree* record, CKalmVariante*, CProjekt*) { record->AddValue(L"VAR_DUMMY", L""); }
