// MFC's collection templates.
#pragma once

#include "afx.h"
