// TravExV1, the catalogue manager library as the module includes it.
#pragma once

#include "travex/catalog_manager.h"
