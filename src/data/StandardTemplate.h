// The column template a fresh installation gives, so that File New makes a data table
// from the first start on: depth, orientation (strike and dip), aperture, the
// categories 種別, 形状 and 状態 with their usual names, and a 備考 text column.
#pragma once

#include "platform/types.h"

class CDataTable;
class CTemplateList;

// The file the standard template is written to, in the template folder.
inline constexpr const char* kStandardTemplateFile = "Standard.tvm";
inline constexpr const char* kStandardTemplateTitle = "標準ﾃﾝﾌﾟﾚｰﾄ";

// A new table with the standard template's columns and title (no ids); nullptr when
// memory runs out.
CDataTable* CreateStandardTemplateTable();

// On a start that finds the list empty: writes the standard template into the list's
// folder (a file of that name already there is kept), registers it and makes it the
// standard template. A list with entries is left alone. TRUE when the list has a
// template afterwards.
BOOL InstallStandardTemplate(CTemplateList& list);
