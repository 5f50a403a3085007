// The document's picture insertion (CExportHooks::insertPicture), which the
// map view installs as its library loads.
#pragma once

// Puts the view's insertion back behind the document (tests that reset the
// export hooks).
void InstallInsertPictureHook();
