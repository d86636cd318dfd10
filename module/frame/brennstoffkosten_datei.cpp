// Reading and writing the fuel-cost file.
#include "frame/brennstoffkosten_datei.h"

#include <memory>

#include "QHTBase.h"
#include "TravV1.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "mfc/msgbox.h"

namespace {

constexpr int kDatenVersion = 1;

// The text is a format as well as the translation key, so each translation must keep exactly one
// %s for the path.
void Melde(const char* text, const CString& pfad) {
  CString meldung;
  meldung.Format(KalmText(text), pfad.GetString());
  AfxMessageBox(meldung, MB_OK);
}

}  // namespace

CString BrennstoffkostenPfad(const CString& name) { return htGetRootPath() + L"Kalm\\User-Standards\\" + name; }

bool ReadBrennstoffkostenFile(const CString& path, CBrennstoffkostenListe& tabelle) {
  // The tree belongs to this function and is freed on every return; the nodes and attributes used
  // below point into it.
  std::unique_ptr<CProNodeBase> wurzel(CProNodeBase::ReadFromFile(path, false));
  if (wurzel == nullptr) return false;
  if (const CProNodeAttribut* version = wurzel->findAttr(L"DATAVERSION")) {
    CProAttBase leser;
    leser.getSubStringReset(version->GetValue());
    CString text;
    leser.getSubString(text, true);
  }
  const CProNodeBase* kosten = wurzel->findChild(L"Brennstoffkosten");
  // Both failure returns come before the first Add, so a failed read leaves the table as it was.
  if (kosten == nullptr) return false;
  // Every attribute is one record, whatever its name; missing fields keep their defaults.
  for (int i = 0; i < kosten->GetAttributCount(); ++i) {
    CProAttBase leser;
    leser.getSubStringReset(kosten->GetAttribut(i)->GetValue());
    // The table takes ownership of the record with Add. Fields are read by position, so their
    // order must match WriteBrennstoffkostenFile; swapping two would put values into the wrong
    // members.
    auto* satz = new Brennstoffkosten;
    leser.getSubString(satz->Name, true);
    leser.getSubString(satz->Heizwert, true);
    leser.getSubString(satz->Einheit, true);
    leser.getSubString(satz->PreisKWh, true);
    leser.getSubString(satz->Preis, true);
    leser.getSubString(satz->PreisEinheit, true);
    leser.getSubString(satz->Index, false);
    tabelle.Add(satz);
  }
  return true;
}

bool WriteBrennstoffkostenFile(const CString& path, const CBrennstoffkostenListe& tabelle) {
  CProNodeBase wurzel(L"Kosten");
  // One packer serves all attributes: fields are set, flushed, and only then fetched with
  // GetValue, before the next attribute starts.
  CProAttBase liste;
  liste.setSubStringReset();
  liste.setSubString(kDatenVersion);
  liste.setSubStringFlush();
  wurzel.AddAttribut(new CProNodeAttribut(L"DATAVERSION", liste.GetValue()));
  liste.setSubString(KalmText("Kosten-Daten"));
  liste.setSubStringFlush();
  wurzel.AddAttribut(new CProNodeAttribut(L"Kommentar", liste.GetValue()));
  CProNodeBase* kosten = wurzel.AddChild(new CProNodeBase(L"Brennstoffkosten"));
  for (INT_PTR i = 0; i < tabelle.GetSize(); ++i) {
    // Entries are dereferenced unchecked, so the table must hold no null pointers.
    const Brennstoffkosten& satz = *tabelle[i];
    liste.setSubString(satz.Name);
    liste.setSubString(satz.Heizwert);
    liste.setSubString(satz.Einheit);
    liste.setSubString(satz.PreisKWh);
    liste.setSubString(satz.Preis);
    liste.setSubString(satz.PreisEinheit);
    liste.setSubString(satz.Index);
    liste.setSubStringFlush();
    // All records share the name "Data", which works because the reader goes by index. Three
    // records come back as three in the same order; an empty table leaves the node without
    // attributes, which reads back as success with nothing added.
    kosten->AddAttribut(new CProNodeAttribut(L"Data", liste.GetValue()));
  }
  return wurzel.WriteToFile(path, false, true);
}

bool ReadBrennstoffkostenFile(const CString& path) {
  CKalmProjektItem* projekt = GetProjektItem();
  // Without a project the file is not touched. Records are appended to those the project already
  // has, so a second read of the same file doubles them.
  return projekt != nullptr && ReadBrennstoffkostenFile(path, projekt->m_Brennstoffkosten);
}

bool WriteBrennstoffkostenFile(const CString& path) {
  CKalmProjektItem* projekt = GetProjektItem();
  return projekt != nullptr && WriteBrennstoffkostenFile(path, projekt->m_Brennstoffkosten);
}

bool LoadBrennstoffkostenFile(CString name) {
  const CString pfad = BrennstoffkostenPfad(name);
  if (ReadBrennstoffkostenFile(pfad)) return true;
  // The message is the same whether the project, the file or its cost node is missing. Nothing is
  // written here; the caller has to act on false.
  Melde("Die Datei \"%s\" konnte nicht geladen werden!\nDie Datei wird daher neu angelegt", pfad);
  return false;
}

bool SaveBrennstoffkostenFile(CString name) {
  const CString pfad = BrennstoffkostenPfad(name);
  // A missing project also counts as a failed save and brings up the message.
  if (WriteBrennstoffkostenFile(pfad)) return true;
  Melde("Die Datei \"%s\" konnte nicht gespeichert werden!\n", pfad);
  return false;
}
