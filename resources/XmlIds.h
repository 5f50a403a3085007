// Resource ids of the XML exchange (module "xml"). Read by both the
// resource compiler and the C++ code, so it holds #defines only.
#pragma once

// The file dialogs' filter and the export's failure text.
#define IDS_XML_FILE_FILTER 35400
#define IDS_XML_EXPORT_PROBLEM 35401
