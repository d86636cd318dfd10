// The shared head of the product items and its retained node data.
#include "model/produktkopf.h"

bool CKalmProduktKopf::IsSameKopf(const CKalmProduktKopf& andere) const {
  if (ProduktKey.IsEmpty() && andere.ProduktKey.IsEmpty()) return Id == andere.Id;
  return ProduktKey == andere.ProduktKey;
}

void CKalmProduktKopf::FreeUnbekannte() {
  for (POSITION pos = UnbekannteKnoten.GetHeadPosition(); pos != nullptr;) delete UnbekannteKnoten.GetNext(pos);
  UnbekannteKnoten.RemoveAll();
  for (POSITION pos = UnbekannteAttribute.GetHeadPosition(); pos != nullptr;) delete UnbekannteAttribute.GetNext(pos);
  UnbekannteAttribute.RemoveAll();
}

void CKalmProduktKopf::WriteUnbekannteAttribute(CProNodeBase& knoten) const {
  for (POSITION pos = UnbekannteAttribute.GetHeadPosition(); pos != nullptr;) {
    knoten.AddAttribut(new CProNodeAttribut(*UnbekannteAttribute.GetNext(pos)));
  }
}

void CKalmProduktKopf::WriteUnbekannteKnoten(CProNodeBase& knoten) const {
  for (POSITION pos = UnbekannteKnoten.GetHeadPosition(); pos != nullptr;) {
    knoten.AddChild(new CProNodeBase(*UnbekannteKnoten.GetNext(pos)));
  }
}
