// Makes CString's index checks throw CInvalidArgException*, as the containers do.
#include <mfc/cstring.h>
#include <mfc/exception.h>

namespace {

// Runs at load time of kalm_mfc, before any caller can index a CString.
struct InstallInvalidArgThrower {
  InstallInvalidArgThrower() { kalm::mfc::SetInvalidArgThrower(&AfxThrowInvalidArgException); }
};
const InstallInvalidArgThrower g_installInvalidArgThrower;

}  // namespace
