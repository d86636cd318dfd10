// The MSXML DOM with the comdef helpers, as the #import of msxml3.dll gives them.
#pragma once

#include "msxml/com.h"
#include "msxml/dom.h"
