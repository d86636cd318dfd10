// Building the catalogues once, all or nothing.
#pragma once

#include <exception>
#include <initializer_list>

#include "afx.h"

namespace kalm::frame {

using KatalogBuilder = void (*)();

// Runs the builders in order unless done is set, then sets it; true when done. When a
// builder throws, free undoes what the builders built so far and done stays false, so the
// next call builds from empty and duplicates nothing; the reason goes to grund. Any
// other exception is passed on, after the same undoing.
template <class Free>
bool BaueKatalogeEinmal(bool& done, std::initializer_list<KatalogBuilder> builders, Free free, CString& grund) {
  if (done) return true;
  try {
    for (KatalogBuilder build : builders) build();
    done = true;
    return true;
  } catch (CException* e) {
    wchar_t text[512] = {};
    if (!e->GetErrorMessage(text, 512)) text[0] = L'\0';
    grund = text;
    e->Delete();
  } catch (const std::exception& e) {
    grund = CString::FromUtf8(e.what());
  } catch (...) {
    free();
    throw;
  }
  free();
  return false;
}

}  // namespace kalm::frame
