// The date picker lives with the other controls.
#pragma once

#include "afxwin.h"
