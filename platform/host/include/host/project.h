// CProjekt: the host project (element type 0, the root of the project tree) with its
// buildings, element numbers, registrations, U-value services and calculation run; the
// building CGebaeude; and opening and saving the project file (docs/project-file.md).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "host/element.h"
#include "host/module.h"

class CBauteilElement;
class CDC;
class CWnd;
class CProjekt;

namespace kalm::host {
bool OpenProject(const CString& path, CString* error);
bool OpenProjectFromMemory(std::string_view bytes, const CString& path, CString* error);
namespace detail {
struct ProEleCursor;
}
}

// The text fields of a project that printouts and the data exchange read.
enum class enPrjText {
  GebBezeichnung = 0,
  GebStrasse = 1,
  GebPlz = 2,
  GebOrt = 3,
  AusName = 4,  // the issuer of the certificate
  AusStrasse = 5,
  AusPlz = 6,
  AusOrt = 7,
  AusLogo = 8,  // path of the issuer's logo picture
  EigName = 9,  // the owner
  EigStrasse = 10,
  EigPlz = 11,
  EigOrt = 12,
  AuftName = 13,  // the client
  AuftStrasse = 14,
  AuftPlz = 15,
  Datum = 16,  // a date text of the project
};
inline constexpr int kPrjTextCount = 17;

// A building of the project (element type 1).
class CGebaeude : public CProElement {
  DECLARE_DYNCREATE(CGebaeude)

 public:
  CGebaeude();
  LPCTSTR getProKennung() const override;
};

class CProjekt : public CProElement {
  DECLARE_DYNCREATE(CProjekt)

 public:
  CProjekt();
  ~CProjekt() override;

  LPCTSTR getProKennung() const override;
  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override;
  using CProElement::setProNode;
  CProNodeBase* getProNode() const override;

  // Buildings. The current building is the one the module works on; null only while the
  // project has none.
  CProElement* getCurGebaeude() const;
  void setCurGebaeude(CProElement* gebaeude);
  // Appends a new building with its extensions and an element number; it becomes current
  // when there was none. Its extensions' PostLoad is the caller's to run.
  CProElement* NewGebaeude(const CString& name);

  // The elements of that type (0: all): the project tree in tree order, then the modules'
  // workbench trees as their roots show them (the module's data of the current building).
  // An element taken out of the trees since the last step ends the walk.
  POSITION GetFirstProEle(int type);
  CProElement* GetNextProEle(int type, POSITION& pos);

  // Element numbers. DefinePin keeps the element's number when it is positive and free,
  // else gives it the next free one, registers it and answers the number. While a file is
  // opened, the numbers it stores are held back for their own elements: a number is given
  // out above every stored one, so an element made while reading never takes the number an
  // element later in the file keeps.
  int DefinePin(CProElement* element);
  CProElement* GetPinel(int pin) const;
  // Forgets every copy link the host recorded (CProElement::GetJustCopy).
  void CleanJustCopyPtrs();
  // Copies the element into the target through its node (CanCopy must agree): the copy
  // gets new numbers, is added to the target, and PostCopy runs on it and its children;
  // the copy links stay until CleanJustCopyPtrs. Null when refused.
  CProElement* CopyProElement(CProElement* source, CProElement* target);

  // Records that user uses the element (a construction, a host element).
  void usedElesAdd(CProElement* element, CProElement* user);
  bool IsUsed(const CProElement* element) const;

  int getGebTyp() const noexcept { return m_nGebTyp; }
  void setGebTyp(int gebTyp) noexcept { m_nGebTyp = gebTyp; }
  bool bIsTemplateFile() const noexcept { return m_bVorlage; }
  void SetTemplateFile(bool vorlage) noexcept { m_bVorlage = vorlage; }
  const CString& GetText(enPrjText field) const;
  void SetText(enPrjText field, const CString& text);

  // Registrations; they hold for every project of the process and are recorded.
  // Every element of that type gets an extension of the class, also those of the current
  // project when the class is registered; nodes the project kept for its key go to it then
  // (or, during a module's InitModule, once that has registered everything).
  void DefProElementElex(int eleTyp, CRuntimeClass* pClass);
  void DefProElementAssistentView(const proEleViewParam& param, bool flag);
  void AddKonfigPage(CRuntimeClass* pClass, bool flag);

  // U-values. A text is a number or the name of a construction of the catalogue
  // (CBauteilElement). richtung: 1 heat flow upwards, 0 horizontal, -1 downwards; the
  // resistances are the inner and outer surface resistances for the three directions.
  // A number gives itself; a construction 1 / (Rsi + R + Rse) for the direction.
  bool getfUwert(const CString& text, double breite, double hoehe, double flaeche, int richtung, double rsiAuf,
                 double rseAuf, double rsiHor, double rseHor, double rsiAb, double rseAb, double& U) const;
  // The equivalent U-value of transparent insulation, by the same rules.
  bool getfUewert(const CString& text, double breite, double hoehe, int richtung, double rsiAuf, double rseAuf,
                  double rsiHor, double rseHor, double rsiAb, double rseAb, int bUeText, double& U) const;
  // Accepts a number, or the name of a construction of the catalogue that is a window
  // construction exactly when bFenster is set.
  bool checkUwert(const CString& text, int bFenster, int bMeldung = 0) const;
  CBauteilElement* getBauteil(const CString& name) const;
  CProElement* getBauteilRootItem() const;
  // The U-value as the host writes it: iUwertNks decimals.
  CString& uWertToString(CString& out, double U) const;
  int iUwertNks = 3;

  // Runs phaseCalculate on every element of the project tree and of the modules' trees,
  // phase by phase (0, 1, 3). CalculateAll marks every element first.
  void Calculate(bool flag);
  static void Calculate(CProjekt* projekt, bool flag);
  void CalculateAll(bool flag);

  // Temporary bitmaps: a DC of width x height units at 96 dpi on a white-less image of four
  // times as many pixels each way (the reference DC is not needed), null for a bad size; TempBitmapEnd stores the image as a PNG file in the
  // run's private folder (removed at exit) and answers its path, empty on failure.
  CDC* TempBitmapBegin(int width, int height, CDC* refDC);
  CString TempBitmapEnd(CDC* dc);

  // The host's dialogs, modal runs answered from the script (host/hostui.h); each is
  // recorded with its answer. The texts are empty when nothing was chosen.
  // A variable of the variable table of that name ("G", "H"): a reference or a value.
  CString DialogVariable(LPCTSTR name);
  // A construction of the catalogue (window constructions when bFenster), for a U-value cell.
  CString DialogBauteil(int bFenster, bool bMitKatalog, CBauteilElement* pVorwahl);
  // A shading factor Fc.
  CString DialogFcWert();
  // An absorption coefficient (of a wall when bWand).
  CString DialogalphaWert(int bWand);
  // A standard area designation.
  CString DialogStdFlaeche(LPCTSTR kennung, bool bMitListe, bool bNeu);
  // A boundary from the offered ones (texts and their numbers, in step); grenze is the
  // preselection and, on OK (1), the chosen number. 0 on Cancel, grenze untouched.
  int DialogSelectGrenztAn(CWnd* pParent, LPCTSTR titel, const CStringArray& texte, const CUIntArray& grenzen,
                           int& grenze);
  // Exchanges U-value texts in the listed components (CHtBauteil*); 1 on OK, 0 on Cancel.
  int DialogUWertTausch(LPCTSTR titel, CPtrList& bauteile);
  // The name of the project's building type (getGebTyp), "-" for a type without one.
  CString getGebTypName() const;

  bool IsModified() const noexcept { return m_bModified; }
  void SetModified(bool modified) noexcept { m_bModified = modified; }
  const CString& GetPathName() const noexcept { return m_strPfad; }
  void SetPathName(const CString& path) { m_strPfad = path; }

 private:
  friend class CProElement;
  friend struct kalm::host::detail::ElementAccess;
  friend bool kalm::host::OpenProject(const CString& path, CString* error);
  friend bool kalm::host::OpenProjectFromMemory(std::string_view bytes, const CString& path, CString* error);
  void ForgetPin(CProElement* element) noexcept;
  // Whether the current building is still one of the project's children.
  bool IstCurGebaeudeKind() const;

  std::map<int, CProElement*> m_Pins;
  int m_nHoechsteGespeicherte = 0;  // while opening: the highest number the file stores
  std::map<const CProElement*, int> m_Used;
  // Where GetNextProEle's last answer stands in the project tree, so that a walk through it
  // costs one step per element; checked against the tree before use.
  std::unique_ptr<kalm::host::detail::ProEleCursor> m_pEleCursor;
  CProElement* m_pCurGebaeude = nullptr;  // checked against the child list before use
  mutable std::uint64_t m_nCurGebaeudeStand = 0;  // the list's stamp when it was last found there
  int m_nAktGebaeudeGelesen = 0;           // the current building's number as read
  int m_nGebTyp = 0;
  bool m_bVorlage = false;
  bool m_bModified = false;
  CString m_strPfad;
  CString m_Texte[kPrjTextCount];
};

namespace kalm::host {

// The format version the project node carries (attribute "Format").
inline constexpr int kProjektFormat = 1;

// Makes a new project with one building and an empty construction catalogue current;
// the old one is deleted. Extensions are attached and PostLoad runs.
CProjekt* NewProject();
// Opens a project file and makes it current. A file that cannot be read, or is no
// project file of this format, leaves the current project as it was: false, and *error
// names the file and the reason.
bool OpenProject(const CString& path, CString* error = nullptr);
// The same with the file's bytes; path names the file in messages and becomes the
// project's path.
bool OpenProjectFromMemory(std::string_view bytes, const CString& path, CString* error = nullptr);
// Writes the project whole (a file that was there stays until the new one is complete).
// Clears the modified mark and sets the path on success.
bool SaveProject(CProjekt* projekt, const CString& path, CString* error = nullptr);

// The element whose pages are shown (htGetCurrentPinel); the host sets it.
void SetCurrentPinel(CProElement* element);

}  // namespace kalm::host
