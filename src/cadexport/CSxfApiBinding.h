// The SXF library functions the writer's features write through. Save binds the three
// write functions of the form chosen by the file's extension; the features reach them
// through the static Write operations, which fail (-1) while nothing is bound. Only one
// SXF writer is active at a time, so the binding and the write-failure count are
// program-wide.
#pragma once

#include "platform/types.h"

#include "sxflib/SxfLib.h"

class CSxfFeature;

class CSxfApiBinding {
public:
    // File kinds (CSxfWriter::GetKindFromPath).
    enum { kindAP202 = 0, kindFeatureComment = 1 };

    virtual ~CSxfApiBinding() = default;

    // Clears the binding, then binds the write functions of the kind; FALSE for any
    // other kind.
    BOOL Bind(int kind);
    void Clear();
    static BOOL IsBound();
    static int GetKind() { return s_kind; }

    static int WriteTable(int tableCode, const void* record);
    static int WriteAssembly(int assemblyCode, const void* record);
    static int WriteFeature(const char* featureName, const void* record);

    // The feature's Write; a negative result counts one write failure.
    static int WriteChecked(CSxfFeature* feature);

    static int GetFailureCount() { return s_failures; }
    static void CountFailure() { ++s_failures; }
    static void ResetFailureCount() { s_failures = 0; }

private:
    static SxfWriteTableFn s_table;
    static SxfWriteAssemblyFn s_assembly;
    static SxfWriteFeatureFn s_feature;
    static int s_kind;
    static int s_failures;
};
