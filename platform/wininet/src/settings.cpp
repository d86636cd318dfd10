// The internet settings of the current user, from the settings store only: neither a
// project file nor the environment can point the transfer at another peer or proxy.
#include <algorithm>

#include "win/registry.h"
#include "win/utf8.h"
#include "wininet/inet.h"

namespace kalm::inet {

const wchar_t kSettingsKey[] = L"Software\\Quorel\\Kalm\\Internet";

namespace {

bool ReadText(HKEY key, const wchar_t* name, std::string& out) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return false;
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS) {
    return false;
  }
  text.resize(std::wcslen(text.c_str()));
  out = kalm::win::WideToUtf8(text);
  return true;
}

// A number in range, or the default: a zero or absurd setting must not switch a limit off.
template <class T>
void ReadNumber(HKEY key, const wchar_t* name, T& out, T low, T high) {
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    return;
  }
  if (static_cast<T>(value) >= low && static_cast<T>(value) <= high) out = static_cast<T>(value);
}

}  // namespace

Settings LoadSettings() {
  Settings settings;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return settings;
  ReadText(key, L"CAFile", settings.caFile);
  ReadText(key, L"Proxy", settings.proxy);
  ReadText(key, L"ProxyBypass", settings.proxyBypass);
  ReadNumber<long>(key, L"ConnectTimeoutMs", settings.connectTimeoutMs, 100, 600000);
  ReadNumber<long>(key, L"ReceiveTimeoutMs", settings.receiveTimeoutMs, 100, 600000);
  ReadNumber<long>(key, L"ExchangeTimeoutMs", settings.exchangeTimeoutMs, 100, 3600000);
  ReadNumber<std::size_t>(key, L"MaxAnswerBytes", settings.maxAnswerBytes, 1, 64u * 1024u * 1024u);
  RegCloseKey(key);
  return settings;
}

}  // namespace kalm::inet
