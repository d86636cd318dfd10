// The window properties of the envelope components that the host's bulk edit may change.
#pragma once

// Registers the module's callbacks and the four window properties (gs, Ff, Fc, Fs) with the
// host's element-data modifier. Until the components come, the callbacks serve no element.
void RegisterFensterModifier();
