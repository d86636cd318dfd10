// The common dialogs the module uses: the file dialog.
#pragma once

#include "afxwin.h"
#include "mfc/filedialog.h"
