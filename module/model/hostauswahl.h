// Selecting an element of the module in the host's project tree.
#pragma once

class CProElement;

// Asks the host to select the element in its tree and show the page of the module.
void SelectProElementInHost(CProElement* element, int modulId, int seite);
