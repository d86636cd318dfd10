// KalmText.
#include "frame/uebersetzen.h"

#include "TravV1.h"
#include "frame/globals.h"

// Translates a German source; without a translation module a null source gives an empty text.
CString KalmText(const char* deutsch) {
  if (g_pTranslation == nullptr) {
    return kalm::trav::WithoutTranslatorNote(CString::FromUtf8(deutsch != nullptr ? deutsch : ""));
  }
  return g_pTranslation->TranslateText(deutsch);
}
