// The hand-over of a certificate to the outside print application of its edition: the
// control-data document written to a fixed file, the program started on it from an argument
// vector and its exit code shown as text.
#pragma once

#include <string>
#include <vector>

#include "afx.h"

class CEnergieausweisXML;

// The identifier the print applications expect after "-application": the text value
// ApplicationId of the exchange settings key, no default.
inline constexpr wchar_t kApplicationIdValue[] = L"ApplicationId";
// Per user, where the installation put the programs: Install_Dir of these keys.
inline constexpr wchar_t kDruckApplikationAltKey[] = L"Software\\Kalm2013";
inline constexpr wchar_t kDruckApplikation2020Key[] = L"Software\\Druckapplikation2020";
inline constexpr wchar_t kInstallDirValue[] = L"Install_Dir";

// How the program ended, for a caller that needs more than the shown text.
struct sDruckApplikationEnde {
  bool Gestartet = false;
  bool Beendet = false;  // ended with an exit code (not by a signal)
  int ExitCode = 0;
  CString Text;  // the exit-code text shown
};

// By the variant's edition: 2014 the older program, GEG 2020 the 2020 one; no variant or
// the 2009 edition: "Interner Fehler". True when the program was started and waited for.
bool StartDruckApplikation(CEnergieausweisXML& xml, bool console, sDruckApplikationEnde* ende = nullptr);
bool StartDruckApplikationAlt(CEnergieausweisXML& xml, bool console, sDruckApplikationEnde* ende = nullptr);
bool StartDruckApplikation2020(CEnergieausweisXML& xml, bool console, sDruckApplikationEnde* ende = nullptr);

// Creates, fills and checks the document and saves it to GetDruckApplikationXmlPfad; a
// document the schema refuses is not saved (the old file stays). True when written.
bool CreateDruckApplikationXml(CEnergieausweisXML& xml);
// Root folder + "Kalm\User-Standards\EnergieausweisBBSR.xml".
CString GetDruckApplikationXmlPfad(const CEnergieausweisXML& xml);

// The command line as the print applications document it (a record; never run as such).
void BuildDruckApplikationCmdLine(const CEnergieausweisXML& xml, CString& cmdLine, bool older);
void BuildDruckApplikationCmdLineAlt(const CEnergieausweisXML& xml, CString& cmdLine);
void BuildDruckApplikationCmdLine2020(const CEnergieausweisXML& xml, CString& cmdLine);
// The same pieces as the program receives them: one argument per switch and per value.
std::vector<std::string> GetDruckApplikationArgumente(const CEnergieausweisXML& xml, bool older);

// The text of a print application's exit code; any other value "Unbekannter Fehler".
CString GetDruckApplikationFehlertext(int exitCode);
