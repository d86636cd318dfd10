// The MFC core as module code includes it: text, objects, exceptions, containers,
// dates and files.
#pragma once

#include "windows.h"
#include "mfc/coll.h"
#include "mfc/crt.h"
#include "mfc/cstring.h"
#include "mfc/datetime.h"
#include "mfc/exception.h"
#include "mfc/file.h"
#include "mfc/format.h"
#include "mfc/object.h"
