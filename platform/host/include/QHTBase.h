// QHTBase, the host application's library as a module includes it: everything in one header.
#pragma once

#include "host/ausgabe.h"
#include "host/bauteil.h"
#include "host/druck.h"
#include "host/edm.h"
#include "host/element.h"
#include "host/extension.h"
#include "host/functions.h"
#include "host/hostui.h"
#include "host/module.h"
#include "host/options.h"
#include "host/pages.h"
#include "host/project.h"
#include "host/quoformview.h"
#include "host/recorder.h"
