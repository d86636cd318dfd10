// The current building's certificate project, made on first use.
#pragma once

class CKalmProjektItem;

// The current building's certificate project; when it has none, the catalogues are loaded
// and one is made with its first variant. Null only while the host has no building.
CKalmProjektItem* GetProjektItem();

// Makes the current building's certificate project with one variant registered with the
// host, and answers it; a project that exists is answered as it is. Null while the host
// has no building.
CKalmProjektItem* CreateProjektItem();
