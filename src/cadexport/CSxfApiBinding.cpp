/*
 * Holds the SXF write functions and the failure count in static members, so every feature writes
 * through the same binding. Bind fills the three pointers for one file kind and Clear empties
 * them. Each Write operation forwards to its pointer, or returns -1 when that pointer is null.
 */
#include "cadexport/CSxfApiBinding.h"

#include "cadexport/CSxfFeature.h"

SxfWriteTableFn CSxfApiBinding::s_table = nullptr;
SxfWriteAssemblyFn CSxfApiBinding::s_assembly = nullptr;
SxfWriteFeatureFn CSxfApiBinding::s_feature = nullptr;
int CSxfApiBinding::s_kind = -1;
int CSxfApiBinding::s_failures = 0;

BOOL CSxfApiBinding::Bind(int kind)
{
    // Clearing first means an unknown kind returns FALSE with nothing bound, rather than leaving
    // the previous kind's functions in place.
    Clear();
    switch (kind) {
    case kindAP202:
        s_table = SXFwrite_table_AP202;
        s_assembly = SXFwrite_assembly_name_AP202;
        s_feature = SXFwrite_next_feature_AP202;
        break;
    case kindFeatureComment:
        s_table = SXFwrite_table;
        s_assembly = SXFwrite_assembly_name;
        s_feature = SXFwrite_next_feature;
        break;
    default:
        return FALSE;
    }
    s_kind = kind;
    return TRUE;
}

// The failure count is left alone here; only ResetFailureCount sets it back to 0.
void CSxfApiBinding::Clear()
{
    s_table = nullptr;
    s_assembly = nullptr;
    s_feature = nullptr;
    s_kind = -1;
}

BOOL CSxfApiBinding::IsBound()
{
    return s_table && s_assembly && s_feature;
}

int CSxfApiBinding::WriteTable(int tableCode, const void* record)
{
    return s_table ? s_table(tableCode, record) : -1;
}

int CSxfApiBinding::WriteAssembly(int assemblyCode, const void* record)
{
    return s_assembly ? s_assembly(assemblyCode, record) : -1;
}

int CSxfApiBinding::WriteFeature(const char* featureName, const void* record)
{
    return s_feature ? s_feature(featureName, record) : -1;
}

int CSxfApiBinding::WriteChecked(CSxfFeature* feature)
{
    // A null feature counts as a failure, with result -1.
    const int result = feature ? feature->Write() : -1;
    if (result < 0)
        CountFailure();
    return result;
}
