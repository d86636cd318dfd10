// The window properties of the envelope components that the host's bulk edit may change.
#pragma once

// Registers the module's callbacks and the four window properties (gs, Ff, Fc, Fs) with the
// host's element-data modifier; the callbacks serve the current variant's components.
void RegisterFensterModifier();
