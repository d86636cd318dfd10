// comdef.h: the COM helpers (_com_error, _bstr_t, _variant_t, _com_ptr_t) and the DOM.
#pragma once

#include "msxml/com.h"
#include "msxml/dom.h"
