// The writer behind the document's XML export. Loading the xml library
// installs it; tests that reset the export hooks put it back with this.
#pragma once

void InstallXmlExportHook();
