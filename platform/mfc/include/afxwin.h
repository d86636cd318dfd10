// The MFC application layer: application object, module state, message boxes, windows,
// controls, views, data exchange and GDI objects.
#pragma once

#include "afx.h"
#include "mfc/modulestate.h"
#include "mfc/msgbox.h"
#include "mfc/winapp.h"
#include "mfc/wnd.h"
#include "mfc/combobox.h"
#include "mfc/controls.h"
#include "mfc/ddx.h"
#include "mfc/gdiobj.h"
#include "mfc/geometry.h"
#include "mfc/view.h"
#include "mfc/dialog.h"
#include "mfc/menu.h"
#include "mfc/input.h"
