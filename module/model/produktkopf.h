// The head every product item shares: name, entry id, product key and the node data its
// reader did not know, which the item keeps and writes back.
#pragma once

#include "model/knoten_werkzeug.h"

class CKalmProduktKopf {
 public:
  CKalmProduktKopf(const CKalmProduktKopf&) = delete;
  CKalmProduktKopf& operator=(const CKalmProduktKopf&) = delete;

  CString GetProduktName() const { return Name; }

  CProNodeList UnbekannteKnoten;         // owned
  CProNodeAttributList UnbekannteAttribute;  // owned
  CString Name;
  int Id = -1;        // entry id inside the catalogue group
  CString ProduktKey;  // upper case

  void FreeUnbekannte();
  // Copies appended to the node; the item keeps its own.
  void WriteUnbekannteAttribute(CProNodeBase& knoten) const;
  void WriteUnbekannteKnoten(CProNodeBase& knoten) const;
  // Name, Id and ProduktKey of the source.
  void KopiereKopf(const CKalmProduktKopf& quelle);
  // Copies of the source's kept node data in place of this item's.
  void KopiereUnbekannte(const CKalmProduktKopf& quelle);

 protected:
  CKalmProduktKopf() = default;
  ~CKalmProduktKopf() { FreeUnbekannte(); }

  // Same product: equal ids when both keys are empty, else equal keys.
  bool IsSameKopf(const CKalmProduktKopf& andere) const;
};
