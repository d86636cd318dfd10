// Writing and checking the sample's control data in-process (the document built element by
// element, serialised and validated against its edition's schema) against libxml2 alone
// parsing and validating the same serialised text from memory with the same schema,
// parsed once beforehand. Best of several runs; the goal is a ratio of at most 2.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "QHTBase.h"
#include "best_of.h"
#include "exchange/energieausweis_daten.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/schema_pruefung.h"
#include "frame/geb_elex.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "gebaeude_json.h"
#include "trav/regutil.h"
#include "win/utf8.h"

namespace {

// Sets up a new project with the sample building and calculates it, since the control data are
// written from a calculated variant. The class for buildings is registered before the project that
// receives the building is made. Any failure aborts, as a time for half a building would mean
// nothing.
CKalmVariante* Muster() {
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  CProjekt* projekt = kalm::host::NewProject();
  projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
  CKalmVariante* v = GetVarianteAt(0);
  std::string fehler;
  if (v == nullptr || !kalm::beispiel::BaueGebaeudeAusDatei(*v, KALM_BEISPIEL, fehler)) {
    std::fprintf(stderr, "%s", fehler.c_str());
    std::abort();
  }
  if (!v->Calculate(true)) std::abort();
  v->m_strRegistriernummer = L"NW-2026-000123456";
  return v;
}

// The product's way: build, serialise, check. Answers the text as UTF-8.
std::string SchreibeUndPruefe(CKalmVariante* v) {
  CEnergieausweisXML xml;
  xml.m_pVariante = v;
  // The document must exist before the writer runs, because the writer adds its elements to it.
  if (xml.m_pDokument.CreateInstance(MSXML2::CLSID_DOMDocument) != S_OK) std::abort();
  WriteEnergieausweisDaten(xml, nullptr);
  // The text is taken from the same document that is then checked, so its serialising is part of
  // the measured time. The check gets the document itself and not this text.
  const std::string text = kalm::win::WideToUtf8(static_cast<const wchar_t*>(xml.m_pDokument->Getxml()));
  sSchemaPruefung ergebnis;
  PruefeSchema(xml.m_pDokument, GetKontrolldatenSchema(v->enRegelwerk), false, ergebnis);
  // Only a check that could not be carried out stops the program, with its message on stderr.
  if (!ergebnis.Geprueft) {
    std::fprintf(stderr, "%s\n", kalm::win::WideToUtf8(ergebnis.Fehler.GetString()).c_str());
    std::abort();
  }
  return text;
}

// One round of the comparison: parse, validate, free. The schema is only borrowed and serves all
// rounds, while the document and the validation context are made anew each time.
void Libxml2(xmlSchemaPtr schema, const std::string& text) {
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "export.xml", nullptr, XML_PARSE_NONET);
  if (doc == nullptr) std::abort();
  xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(schema);
  // The empty handler swallows validation messages, which would otherwise be written out and
  // distort the time.
  xmlSchemaSetValidStructuredErrors(ctxt, [](void*, xmlError*) {}, nullptr);
  xmlSchemaValidateDoc(ctxt, doc);
  xmlSchemaFreeValidCtxt(ctxt);
  xmlFreeDoc(doc);
}

// The parser context can be freed before the result is tested, because the finished schema does
// not depend on it. The caller owns the schema and releases it with xmlSchemaFree.
xmlSchemaPtr ParseSchema(const std::string& datei) {
  xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(datei.c_str());
  xmlSchemaPtr schema = xmlSchemaParse(p);
  xmlSchemaFreeParserCtxt(p);
  if (schema == nullptr) std::abort();
  return schema;
}

// The file is chosen by the variant's own enRegelwerk, as in SchreibeUndPruefe, so both sides
// validate against the same edition.
std::string SchemaDatei(CKalmVariante* v) {
  return std::string(KALM_SCHEMAS) + "/" +
         kalm::win::WideToUtf8(GetSchemaDatei(GetKontrolldatenSchema(v->enRegelwerk)).GetString());
}

void BM_SchreibenUndPruefen(benchmark::State& state) {
  CKalmVariante* v = Muster();
  for (auto _ : state) benchmark::DoNotOptimize(SchreibeUndPruefe(v));
  kalm::host::NewProject();
}
BENCHMARK(BM_SchreibenUndPruefen)->Unit(benchmark::kMillisecond);

void BM_Libxml2(benchmark::State& state) {
  CKalmVariante* v = Muster();
  // Text and schema are prepared before the loop, which leaves only parsing and validating in the
  // measured time.
  const std::string text = SchreibeUndPruefe(v);
  xmlSchemaPtr schema = ParseSchema(SchemaDatei(v));
  for (auto _ : state) Libxml2(schema, text);
  xmlSchemaFree(schema);
  kalm::host::NewProject();
}
BENCHMARK(BM_Libxml2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a root that the caller has already set.
  setenv("KALM_ROOT", KALM_DATEN, 0);
  // A settings folder of its own, naming the schemas of the source tree.
  char ordner[] = "/tmp/kalm-bench-export-XXXXXX";
  // mkdtemp replaces the six X in place, so the template has to be a writable array and not a
  // pointer to a literal.
  if (mkdtemp(ordner) == nullptr) return 1;
  // Here the last argument is 1: a folder set by the caller must be replaced, or the schema
  // setting written below would land in the caller's own settings.
  setenv("KALM_CONFIG_HOME", ordner, 1);
  // COM has to be up before the first CreateInstance in SchreibeUndPruefe. The matching
  // CoUninitialize comes after the last project has been replaced.
  if (CoInitialize(nullptr) != S_OK) return 1;
  CRegUtil::WriteProfileStringCurUser(CString(kalm::win::Utf8ToWide(KALM_SCHEMAS).c_str()), kExchangeSettingsKey,
                                      kSchemaFolderValue);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CKalmVariante* v = Muster();
  SchreibeUndPruefe(v);  // the schema parsed once, as in a session
  const std::string text = SchreibeUndPruefe(v);
  xmlSchemaPtr schema = ParseSchema(SchemaDatei(v));
  // Each side runs 200 times and the shortest run counts, which filters out disturbances by other
  // processes. Both use the same variant, one directly and the other through its text.
  const double produkt = BestOf(200, [v] { SchreibeUndPruefe(v); });
  const double libxml2 = BestOf(200, [&] { Libxml2(schema, text); });
  // The schema may go only now, as every Libxml2 round above uses it.
  xmlSchemaFree(schema);
  kalm::host::NewProject();
  CoUninitialize();
  std::printf("control data written and checked %.2f ms, libxml2 parse and check %.2f ms, ratio %.2f (goal <= 2)\n",
              produkt * 1e3, libxml2 * 1e3, produkt / libxml2);
  return 0;
}
