// The three kinds of CAD export: 0 a DXF drawing, 1 an SXF STEP AP202 file, 2 an SXF
// feature-comment file. What the commands, the dialogs and the page loop call them.
#pragma once

enum CadExportKind { kCadExportDxf = 0, kCadExportSxfP21 = 1, kCadExportSxfSfc = 2 };

// Any other value counts as DXF.
inline int NormalizeCadExportKind(int kind)
{
    return kind == kCadExportSxfP21 || kind == kCadExportSxfSfc ? kind : kCadExportDxf;
}

inline bool IsSxfExportKind(int kind)
{
    return kind == kCadExportSxfP21 || kind == kCadExportSxfSfc;
}

// "dxf", "p21", "sfc" (without the dot).
inline const char* GetCadExportExtension(int kind)
{
    switch (NormalizeCadExportKind(kind)) {
    case kCadExportSxfP21: return "p21";
    case kCadExportSxfSfc: return "sfc";
    default: return "dxf";
    }
}

// The label of the run's messages ("%sﾌｧｲﾙを作成しました", ...).
inline const char* GetCadExportLabel(int kind)
{
    return IsSxfExportKind(kind) ? "ＳＸＦ" : "ＤＸＦ";
}

// The title of the export dialog and of the file-exists prompt.
inline const char* GetCadExportTitle(int kind)
{
    return IsSxfExportKind(kind) ? "SXFﾌｧｲﾙ作成" : "DXFﾌｧｲﾙ作成";
}
