// The Windows API subset on POSIX in one include, as the module's code expects it.
#pragma once

#include "win/atomic_write.h"
#include "win/error.h"
#include "win/file.h"
#include "win/find.h"
#include "win/module.h"
#include "win/oledate.h"
#include "win/path.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/types.h"
#include "win/utf8.h"
