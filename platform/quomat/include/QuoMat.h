// QuoMat, the material and product-data library as the module includes it.
#pragma once

#include "quomat/matmanager.h"
#include "quomat/vdi3805man.h"
