// The reference building of a variant. Not part of this build: no twin is made.
#pragma once

class CKalmVariante;

// Creates, rebuilds and calculates the twin, or deletes it; true when a twin was calculated.
bool UpdateReferenceVariant(CKalmVariante& real);
