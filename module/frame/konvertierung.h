// The conversion of a single-certificate project of earlier versions (one certificate per
// project, stored under the project's extension "Kalm") into a variant of a certificate
// project, and the alignment of the heating lines' relation lists that follows it.
#pragma once

class CKalmVariante;
class CProElement;
class CProNodeBase;

// Gives every heating line of the variant at least one relation per ventilation and per
// hot-water line; relations added here have the share 0.0. Nothing when the variant has
// fewer than two lines of both of those kinds, or no heating line.
void AbgleichStraenge(CKalmVariante& variante);

// Shows the conversion notice, then reads the old node into a new variant of the building's
// certificate project (made when the building has none; one that exists is kept and gets
// the variant beside its own). The building is the element itself when it is a building,
// else the current building of the project the element is (one is made when the project
// has none). While it reads, that building is current.
// True: the node was read and freed. False: the variant refused it; nothing was added and
// the node stays with the caller.
bool KonvertiereEinzelausweis(CProElement* element, CProNodeBase* node, bool flag);
