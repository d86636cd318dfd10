// The settings store's file form: a key tree per section (user, machine) to XML and back.
// Internal to kalm_win; docs/settings-store.md describes the format.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace kalm::win::detail {

// Deepest key nesting a file may hold below its section; deeper keys are refused on
// creation, so every file we write reads back.
inline constexpr std::size_t kMaxKeyDepth = 128;
// Largest settings file read or written [bytes].
inline constexpr std::size_t kMaxStoreBytes = 16u << 20;

struct RegValue {
  std::wstring name;  // case as first written
  DWORD type = 0;
  std::vector<BYTE> data;  // as given to RegSetValueExW
};

struct RegKey {
  std::wstring name;             // case as first written
  std::vector<RegValue> values;  // in the order made
  std::vector<std::unique_ptr<RegKey>> subkeys;

  RegKey* FindSubkey(std::wstring_view name) const;
  RegValue* FindValue(std::wstring_view name);
};

// One settings.xml: the user part (HKEY_CURRENT_USER) and the machine part
// (HKEY_LOCAL_MACHINE, read only). A null section is absent from the file.
struct StoreTree {
  std::unique_ptr<RegKey> user;
  std::unique_ptr<RegKey> machine;
};

std::string SerializeStore(const StoreTree& tree);
// False with a reason when the text is not a settings file we can read whole.
bool ParseStore(std::string_view xml, StoreTree* tree, std::string* why);

}  // namespace kalm::win::detail
