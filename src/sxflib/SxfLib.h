// The SXF library: writes SXF drawings in their two forms through the same five
// calls each. The ..._part21 functions write the feature-comment form (.sfc), the
// ..._AP202 functions the STEP AP202 form (.p21). Calling order for one file: open,
// the tables (SXF_TABLE_*, SxfRecords.h), then assemblies (SXF_ASSEMBLY_*) each
// followed by its features (SXF_FEATURE_*), the drawing sheet last, and close.
// Records are read during the call only.
//
// Results: open and close 0, or -1; table writes the entry's code; assembly and
// feature writes a positive id (the id of a composite curve is what a fill names as
// its boundary); -1 on failure, with GetLastError() telling why (see CSxfLibrary.h).
// A file is put in place by close only when every call since open succeeded; it is
// written to a temporary file in the same folder until then.
#pragma once

#include "sxflib/SxfRecords.h"

// access 1 (write), three tolerances above 0, level 2, mode 1 (feature comment) or
// 2 (AP202, the ..._AP202 form only); the four texts are the author, organisation,
// system name and an authorisation text, each up to 256 bytes (null = empty).
int SXFopen_part21(const char* file, int access, double tolerance1, double tolerance2, double tolerance3, int level,
                   int mode, const char* author, const char* organisation, const char* systemName,
                   const char* fourthText);
int SXFwrite_table(int tableCode, const void* record);
int SXFwrite_assembly_name(int assemblyCode, const void* record);
int SXFwrite_next_feature(const char* featureName, const void* record);
int SXFclose_part21();

int SXFopen_AP202(const char* file, int access, double tolerance1, double tolerance2, double tolerance3, int level,
                  int mode, const char* author, const char* organisation, const char* systemName,
                  const char* fourthText);
int SXFwrite_table_AP202(int tableCode, const void* record);
int SXFwrite_assembly_name_AP202(int assemblyCode, const void* record);
int SXFwrite_next_feature_AP202(const char* featureName, const void* record);
int SXFclose_AP202();

// The function types, for binding one form's functions.
typedef int (*SxfOpenFn)(const char*, int, double, double, double, int, int, const char*, const char*, const char*,
                         const char*);
typedef int (*SxfWriteTableFn)(int, const void*);
typedef int (*SxfWriteAssemblyFn)(int, const void*);
typedef int (*SxfWriteFeatureFn)(const char*, const void*);
typedef int (*SxfCloseFn)();
