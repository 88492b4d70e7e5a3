/*
 * Binds the ten public SXF entry points to two CSxfLibrary instances, one per form. The part21
 * functions all go to the feature-comment library, and the AP202 functions to the AP202 library.
 * Each library holds its own open file, so one file of each form can be open at the same time. A
 * second open of the same form is refused until that form's close.
 */
#include "sxflib/SxfLib.h"

#include "sxflib/CSxfLibrary.h"

namespace {

CSxfLibrary& FeatureCommentLibrary()
{
    // A function-local static is constructed on the first call and lives until the program exits,
    // so its state carries from one call to the next.
    static CSxfLibrary library(CSxfLibrary::formFeatureComment);
    return library;
}

CSxfLibrary& Ap202Library()
{
    static CSxfLibrary library(CSxfLibrary::formAP202);
    return library;
}

} // namespace

int SXFopen_part21(const char* file, int access, double tolerance1, double tolerance2, double tolerance3, int level,
                   int mode, const char* author, const char* organisation, const char* systemName,
                   const char* fourthText)
{
    // Each wrapper passes its arguments straight through and returns the library's result
    // unchanged.
    return FeatureCommentLibrary().Open(file, access, tolerance1, tolerance2, tolerance3, level, mode, author,
                                        organisation, systemName, fourthText);
}

int SXFwrite_table(int tableCode, const void* record)
{
    return FeatureCommentLibrary().WriteTable(tableCode, record);
}

int SXFwrite_assembly_name(int assemblyCode, const void* record)
{
    return FeatureCommentLibrary().WriteAssembly(assemblyCode, record);
}

int SXFwrite_next_feature(const char* featureName, const void* record)
{
    return FeatureCommentLibrary().WriteFeature(featureName, record);
}

int SXFclose_part21()
{
    return FeatureCommentLibrary().Close();
}

int SXFopen_AP202(const char* file, int access, double tolerance1, double tolerance2, double tolerance3, int level,
                  int mode, const char* author, const char* organisation, const char* systemName,
                  const char* fourthText)
{
    return Ap202Library().Open(file, access, tolerance1, tolerance2, tolerance3, level, mode, author, organisation,
                               systemName, fourthText);
}

int SXFwrite_table_AP202(int tableCode, const void* record)
{
    return Ap202Library().WriteTable(tableCode, record);
}

int SXFwrite_assembly_name_AP202(int assemblyCode, const void* record)
{
    return Ap202Library().WriteAssembly(assemblyCode, record);
}

int SXFwrite_next_feature_AP202(const char* featureName, const void* record)
{
    return Ap202Library().WriteFeature(featureName, record);
}

int SXFclose_AP202()
{
    return Ap202Library().Close();
}
