// The shared head of the product items and its retained node data.
#include "model/produktkopf.h"

// Compares product heads and manages the node data an item keeps for writing back. Each item owns
// its two lists and frees their entries, so writing and copying hand out new objects, not the
// stored pointers.
bool CKalmProduktKopf::IsSameKopf(const CKalmProduktKopf& andere) const {
  // The ids count only when both keys are empty. An empty key against a filled one is no match,
  // even if both ids are 5.
  if (ProduktKey.IsEmpty() && andere.ProduktKey.IsEmpty()) return Id == andere.Id;
  return ProduktKey == andere.ProduktKey;
}

void CKalmProduktKopf::FreeUnbekannte() {
  kalm::model::FreeListe(UnbekannteKnoten);
  kalm::model::FreeListe(UnbekannteAttribute);
}

void CKalmProduktKopf::WriteUnbekannteAttribute(CProNodeBase& knoten) const {
  kalm::model::KopienAnhaengen(UnbekannteAttribute, knoten);
}

void CKalmProduktKopf::WriteUnbekannteKnoten(CProNodeBase& knoten) const {
  kalm::model::KopienAnhaengen(UnbekannteKnoten, knoten);
}

void CKalmProduktKopf::KopiereKopf(const CKalmProduktKopf& quelle) {
  Name = quelle.Name;
  Id = quelle.Id;
  ProduktKey = quelle.ProduktKey;
}

void CKalmProduktKopf::KopiereUnbekannte(const CKalmProduktKopf& quelle) {
  // Copying from itself would free the very entries that are to be copied.
  if (&quelle == this) return;
  FreeUnbekannte();
  for (POSITION pos = quelle.UnbekannteAttribute.GetHeadPosition(); pos != nullptr;) {
    UnbekannteAttribute.AddTail(new CProNodeAttribut(*quelle.UnbekannteAttribute.GetNext(pos)));
  }
  for (POSITION pos = quelle.UnbekannteKnoten.GetHeadPosition(); pos != nullptr;) {
    UnbekannteKnoten.AddTail(new CProNodeBase(*quelle.UnbekannteKnoten.GetNext(pos)));
  }
}
