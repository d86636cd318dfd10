// The common controls (slider, tab strip, image list) live with the other controls.
#pragma once

#include "afxwin.h"
