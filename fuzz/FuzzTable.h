// The check of the data-file harnesses: a table the program read is saved as a .tvq (the
// one form the data document saves), read back and saved again.
#pragma once

#include <string>

class CDataTable;

// The save succeeds; the saved file reads back with the same columns and records; saved
// again, it gives the same bytes.
void CheckTableRoundTrip(const CDataTable& table, const std::string& what);

// Opens the file as the data document's File Open does (CDataSetList::OpenFile) and checks
// the round trip of the table it registered; a failed open must give an error number.
// TRUE when the file opened.
bool OpenDataFileAndCheck(const std::string& path, const std::string& what);
