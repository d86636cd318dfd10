// The print engine shell: construction only.
#include "trav/printengine.h"

CPrintEngine* CPrintEngine::newInstance(CTranslationModule* pTranslation) { return new CPrintEngine(pTranslation); }
