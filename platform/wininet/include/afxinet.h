// MFC's internet classes as the module includes them.
#pragma once

#include "wininet/inet.h"
