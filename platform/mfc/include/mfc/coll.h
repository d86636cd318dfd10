// MFC's collection classes: arrays, lists and maps (the afxcoll.h and afxtempl.h set).
#pragma once

#include <mfc/array.h>
#include <mfc/list.h>
#include <mfc/map.h>
