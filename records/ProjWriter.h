#pragma once

class CProjectRecords;
class CXMLOutputStream;

// Writes the project as the element "proj" of a native document: the settings as attributes,
// then "calendar", "currency", "summary", "fields", "valuelist", "borders", "DataSource",
// "resources", "groupspec" and "tasks". withDataSource is true while the document follows its
// data source; without it no "DataSource" is written. The records' data-source path is left as
// it is: the file writer drops it only once the new file is in place. The project code and a
// list separator that had to be replaced are stored back into the records.
void WriteProjElement(CProjectRecords& records, CXMLOutputStream& stream, bool withDataSource);
