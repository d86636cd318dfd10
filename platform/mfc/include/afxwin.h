// The MFC application layer: application object, module state, message boxes, windows.
#pragma once

#include "afx.h"
#include "mfc/modulestate.h"
#include "mfc/msgbox.h"
#include "mfc/winapp.h"
#include "mfc/wnd.h"
