// TravV1, the suite's common library as the module includes it: everything in one header.
#pragma once

#include "trav/bftext.h"
#include "trav/coolbutton.h"
#include "trav/dbllist.h"
#include "trav/dialogext.h"
#include "trav/edition.h"
#include "trav/gridinterpolation.h"
#include "trav/imagewnd.h"
#include "trav/localizer.h"
#include "trav/node.h"
#include "trav/nodefile.h"
#include "trav/printengine.h"
#include "trav/regutil.h"
#include "trav/translation.h"
#include "trav/valstring.h"
