// CProElement: the host's base of every project-tree element, its virtual operations in
// the host's slot order, its child list, its extensions and its node form.
#pragma once

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "mfc/object.h"
#include "trav/node.h"

class CMenu;
class CProElex;
class CProjekt;

// The phases of one calculation run of the host (CProjekt::Calculate), in the order run.
enum enCalcPhase {
  calcPhaseVorbereiten = 0,  // before anything is calculated
  calcPhaseBerechnen = 1,    // the elements calculate
  calcPhaseAbschluss = 3,    // after all elements have calculated
};

namespace kalm::host {

// Element types of the host's own classes. The module's types start at 6000.
inline constexpr int kTypProjekt = 0;
inline constexpr int kTypGebaeude = 1;
inline constexpr int kTypRaumbauteil = 6;
inline constexpr int kTypBauteilKatalog = 8;
inline constexpr int kTypKonstruktion = 9;

// The attribute that carries the host fields of an element in its node.
inline constexpr const wchar_t* kHostAttribut = L"ProEl";
// The child node that carries one extension's node.
inline constexpr const wchar_t* kElexKnoten = L"ProElex";

// The needs-calculation state NeedToCalc sets when its mask is 0.
inline constexpr int kNeedCalcAlles = -1;

namespace detail {
struct ElementAccess;
}

}  // namespace kalm::host

class CProElement : public CObject {
  DECLARE_DYNAMIC(CProElement)

 public:
  // Builds no link to any project, so elements may be made during static initialisation.
  explicit CProElement(int eleTyp = 0);
  CProElement(const CProElement&) = delete;
  CProElement& operator=(const CProElement&) = delete;

  // The virtual operations, in slot order (0 GetRuntimeClass is CObject's).
  // 1: frees the children still in the list, the extensions and the kept node items.
  ~CProElement() override;
  // 2-4: no effect.
  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  // 5: marks the element as needing calculation (mask 0: everything), with its children
  // when bRekursiv is set, and tells its extensions; the element is added to pListe.
  virtual void NeedToCalc(int mask = 0, bool bRekursiv = false, CPtrList* pListe = nullptr,
                          void* pReserviert = nullptr);
  // 6: no effect (there is no CAD link).
  virtual void UpdateToAcad();
  // 7: the element's key, which names its node and its child class; null: none.
  virtual LPCTSTR getProKennung() const;
  // 8
  virtual void SetOwner(CProElement* owner);
  // 9, 10: no effect.
  virtual void PostCopy();
  virtual void PostLoad();
  // 11: answers 0.
  virtual int ReservedVirtual11();
  // 12: no bill of materials; FALSE.
  virtual BOOL GetStListeDaten(CStringArray& daten);
  // 13: takes the host attribute (kHostAttribut) and answers true; false for any other.
  // With flag set the element number is taken from it; without, the element is a copy and
  // the element carrying that number is recorded as its original (GetJustCopy).
  virtual bool setProNode(const wchar_t* name, const wchar_t* value, bool flag);
  // 14: reads a node this class wrote: false, and the node stays with the caller, when its
  // name is not getProKennung(). Otherwise the host attribute, then every other attribute
  // through the slot-13 reader (refused ones are kept); child nodes to a new element of the
  // class registered with defineChildClass for this type and the node's name (added and
  // registered with the project), then extension nodes to the extension of their key, so
  // that an extension finds the children read. Nodes nobody takes are kept, in file order.
  // The node is taken over and freed; true.
  virtual bool setProNode(CProNodeBase* node, bool flag);
  // 15: a new node the caller owns: the host attribute, the kept attributes, one node per
  // extension that gives one, the nodes of the children, the kept child nodes.
  virtual CProNodeBase* getProNode() const;
  // 16: removes and deletes every child.
  virtual void DeleteContents();
  // 17: frees the kept attributes and child nodes.
  virtual void DeleteUnknowns();
  // 18: compares the names.
  virtual int Compare(const CProElement* other) const;
  // 19: true.
  virtual bool CanCopy(const CProElement* target) const;
  // 20: answers 0.
  virtual int ReservedVirtual20();
  // 21: appends the child (at index pos when 0 <= pos < count) and makes this its owner;
  // with copy set a copy made through the child's node is added instead. Null adds nothing.
  virtual CProElement* AddChild(CProElement* child, int copy = 0, int pos = -1);
  // 22: true when the child was in the list; deletes it when bDelete is set.
  virtual bool RemoveChild(CProElement* child, bool bDelete = false);
  // 23, 24
  virtual CString Bezeichnung() const;
  virtual CString Kurzbezeichnung() const;
  // 25
  virtual CProElement* GetOwner() const;
  // 26: an empty text.
  virtual CString GetNadresse() const;
  // 27-31, 33, 34: no properties are kept: FALSE, 0, an empty text.
  virtual BOOL GetProperty(int id, CString& value) const;
  virtual BOOL SetProperty(int id, const CString& value);
  virtual double GetDoubleProp(int id) const;
  virtual BOOL SetDoubleProp(int id, double value);
  virtual int GetIntProp(int id) const;
  // 32: answers false.
  virtual bool ReservedVirtual32();
  virtual CString GetStringProp(int id) const;
  virtual BOOL SetStringProp(int id, const CString& value);
  // 35: true.
  virtual bool UserWantToDelete();
  // 36: 0.
  virtual int GetIconIndex();
  // 37: FALSE.
  virtual BOOL SetTo(const CProElement* source);
  // 38: answers true.
  virtual bool ReservedVirtual38();
  // 39, 40: with type 0 the first position is the list's head, otherwise that of the first
  // child of that type; GetNextChild answers the child at pos and moves pos on to the next
  // child of the given type (0: any), null after the last.
  virtual POSITION GetFirstChild(int type = 0);
  virtual CProElement* GetNextChild(POSITION& pos, int type = 0);
  // 41: 0.
  virtual int Notify(int code, LPARAM lParam = 0);
  // 42: no effect.
  virtual void updateProNode(CProNodeBase* node);
  // 43: false.
  virtual bool hatGrundDaten() const;
  // 44: phase calcPhaseAbschluss clears the needs-calculation state; true.
  virtual bool phaseCalculate(enCalcPhase phase);
  // 45: one above the highest child number.
  virtual int nextFreeChildNummer() const;
  // 46: numbers the children 1, 2, ... in list order.
  virtual void neunummerierung();
  // 47-49: no effect, FALSE.
  virtual void initDefaultMaterial();
  virtual void ModifyContextMenu(CMenu* pMenu);
  virtual BOOL OnCommand(UINT nID);
  // 50
  virtual void setBezeichnung(const CString& name);

  int GetEleTyp() const noexcept { return m_nEleTyp; }
  // The element number: unique and positive once CProjekt::DefinePin registered it, 0
  // before. Setting it takes the element out of its project's lookup until DefinePin.
  int GetPin() const noexcept { return m_nPin; }
  void SetPin(int pin);
  // The number within the owner (the owner's own numbering, e.g. of lines).
  int GetNummer() const noexcept { return m_nNummer; }
  void SetNummer(int nummer) noexcept { m_nNummer = nummer; }
  int GetFlags() const noexcept { return m_nFlags; }
  void SetFlags(int flags) noexcept { m_nFlags = flags; }
  int GetZusatz() const noexcept { return m_nZusatz; }
  void SetZusatz(int value) noexcept { m_nZusatz = value; }
  // The counter field (the module keeps its error count in it).
  int GetZaehler() const noexcept { return m_nZaehler; }
  void SetZaehler(int value) noexcept { m_nZaehler = value; }

  bool IsNeedToCalc() const noexcept { return m_nNeedCalc != 0; }
  // Tells the host the element's name changed, so that what shows it by name follows
  // (this host refers by number: recorded only).
  void RenameRefs();
  int GetNeedToCalc() const noexcept { return m_nNeedCalc; }
  void ResetNeedToCalc() noexcept { m_nNeedCalc = 0; }

  // The copy the host made of this element since the last CProjekt::CleanJustCopyPtrs, or null.
  CProElement* GetJustCopy() const noexcept { return m_pJustCopy; }
  CProElement* GetCopyOf() const noexcept { return m_pCopyOf; }

  int GetChildCount() const { return static_cast<int>(m_Children.GetCount()); }
  // The extension with that key, or null.
  CProElex* FindElex(LPCTSTR kennung) const;
  int GetElexCount() const { return static_cast<int>(m_Elexe.GetCount()); }
  CProElex* GetElex(int index) const;
  // What the node readers did not take, written back by getProNode.
  const CTypedPtrList<CPtrList, CProNodeAttribut*>& GetUnknownAttributes() const { return m_UnknownAttribs; }
  const CTypedPtrList<CPtrList, CProNodeBase*>& GetUnknownNodes() const { return m_UnknownNodes; }

  // Registers the class whose objects are the children of type childTyp below elements of
  // type parentTyp; their nodes are named kennung. Registering a pair again replaces it.
  static void defineChildClass(int parentTyp, int childTyp, CRuntimeClass* pClass, LPCTSTR kennung,
                               LPCTSTR anzeigeName, bool flag);

 protected:
  // First, with the type right after them: a walk of the tree reads the children's count
  // and the type of each element, so both share one cache line in most objects.
  CTypedPtrList<CPtrList, CProElement*> m_Children;
  int m_nEleTyp;
  int m_nPin = 0;
  int m_nNummer = 0;
  CString m_strBezeichnung;
  int m_nFlags = 0;
  int m_nZusatz = 0;
  int m_nZaehler = 0;
  int m_nNeedCalc = 0;
  CProElement* m_pOwner = nullptr;
  CTypedPtrList<CPtrList, CProElex*> m_Elexe;
  CTypedPtrList<CPtrList, CProNodeAttribut*> m_UnknownAttribs;
  CTypedPtrList<CPtrList, CProNodeBase*> m_UnknownNodes;

 private:
  friend struct kalm::host::detail::ElementAccess;
  friend class CProjekt;

  // Offers one child node to the extensions and the registered child classes.
  bool ReadChildNode(CProNodeBase* child, bool flag);
  // Takes the extension over (it is deleted with this element).
  void AttachElex(CProElex* elex);
  void ClearCopyLinks() noexcept;

  CProjekt* m_pPinProjekt = nullptr;  // the project whose lookup holds this element
  CProElement* m_pJustCopy = nullptr;
  CProElement* m_pCopyOf = nullptr;
};
