// The enumerations of the published schemas, read with libxml2 itself, so that the
// module's lists are checked against the registry's files and not against themselves.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "win/utf8.h"

namespace kalm::test {

inline const std::filesystem::path kSchemas = KALM_SHARED_SCHEMAS;
inline const std::filesystem::path kSchemaGEG2020 = kSchemas / "Kontrollsystem-GEG-2020_V1_0" / "zusatzdatenerfassung.xsd";
inline const std::filesystem::path kSchema2016 =
    kSchemas / "Kontrollsystem_Versionsstand_2016-06-30" / "zusatzdatenerfassung.xsd";

// The enumeration values of the named simple type of a schema file, in file order; empty
// when the file or the type is missing.
inline std::vector<CString> SchemaEnumeration(const std::filesystem::path& file, const char* type) {
  std::vector<CString> values;
  xmlDocPtr doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) return values;
  auto is = [](xmlNodePtr n, const char* name) {
    return n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == name;
  };
  for (xmlNodePtr st = xmlDocGetRootElement(doc)->children; st; st = st->next) {
    if (!is(st, "simpleType")) continue;
    xmlChar* name = xmlGetProp(st, reinterpret_cast<const xmlChar*>("name"));
    const bool match = name && std::string(reinterpret_cast<const char*>(name)) == type;
    xmlFree(name);
    if (!match) continue;
    for (xmlNodePtr r = st->children; r; r = r->next) {
      if (!is(r, "restriction")) continue;
      for (xmlNodePtr e = r->children; e; e = e->next) {
        if (!is(e, "enumeration")) continue;
        xmlChar* value = xmlGetProp(e, reinterpret_cast<const xmlChar*>("value"));
        values.emplace_back(kalm::win::Utf8ToWide(reinterpret_cast<const char*>(value)).c_str());
        xmlFree(value);
      }
    }
  }
  xmlFreeDoc(doc);
  return values;
}

}  // namespace kalm::test
