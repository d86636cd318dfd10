// MFC extensions the module uses (form and scroll views) live with the views.
#pragma once

#include "afxwin.h"
