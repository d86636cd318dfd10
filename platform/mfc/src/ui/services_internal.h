// What the modal services share inside src/ui: descriptions for script faults and the
// records tests read.
#pragma once

#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/modal.h"

class CDialog;

namespace kalm::ui {

std::string DescribeDialog(const CDialog& dialog);
std::string DescribeBox(const CString& text);

namespace detail {
std::vector<DialogRecord>& MutableDialogRuns();
void ClearInputRecords();
void ClearFileDialogRecords();
void ClearMenuRecords();
}  // namespace detail

}  // namespace kalm::ui
