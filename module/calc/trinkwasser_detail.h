// Small helpers the hot-water chain's files share.
#pragma once

#include "frame/calclog.h"

class CKalmSpeicher;

namespace kalm::calc::detail {

// One more indent level of the calculation log for the scope.
struct LogEbene {
  LogEbene() { IncLogTiefe(); }
  ~LogEbene() { DecLogTiefe(); }
  LogEbene(const LogEbene&) = delete;
  LogEbene& operator=(const LogEbene&) = delete;
};

// A storage item stands for a storage when it names a catalogue entry other than "none".
bool SpeicherVorhanden(const CKalmSpeicher* s);

}  // namespace kalm::calc::detail
