// CKalmStrangElement: what the three kinds of installation line share as host elements.
#pragma once

#include "QHTBase.h"

class CStrangBeziehungen;

// A line is a leaf of the project tree below its folder. It may be deleted while its owner
// holds another line of its kind; every input change invalidates the variant's installation.
class CKalmStrangElement : public CProElement {
  DECLARE_DYNAMIC(CKalmStrangElement)

 public:
  CProElement* AddChild(CProElement* child, int copy = 0, int pos = -1) override;
  bool RemoveChild(CProElement* child, bool bDelete = false) override;
  bool UserWantToDelete() override;
  POSITION GetFirstChild(int type = 0) override;
  CProElement* GetNextChild(POSITION& pos, int type = 0) override;

 protected:
  // Owned by owner, with the host's flag bits of every module element.
  CKalmStrangElement(int eleTyp, CProElement* owner);

  // Reads the node of another line's full writer; a refused node is freed here.
  void UebernimmKnoten(CProNodeBase* knoten);
  // Tells the owning variant, if any, that its installation changed.
  void MeldeAnlageGeaendert();
};

// The element number of the copy the host just made of the element with that number;
// the number itself when there is no such copy.
int NummerDerKopie(int nummer);
// Every relation to an element the host just copied takes the copy's number.
void NummernDerKopien(CStrangBeziehungen& liste);
