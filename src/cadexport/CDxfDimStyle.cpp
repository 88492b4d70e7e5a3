/*
 * Writes the one DIMSTYLE record, "STANDARD", with a fixed set of values. Only the handle, the
 * owner and the text-style handle under group 340 vary; the text-style handle stays 0 unless
 * SetTextStyle was called.
 */
#include "cadexport/CDxfDimStyle.h"

#include "cadexport/DxfGroups.h"

#include <initializer_list>

BOOL CDxfDimStyle::Write(CDxfStream& file)
{
    auto real = [&file](int code, double value, int decimals) {
        return DxfWriteReal(file, code, value, decimals);
    };
    // Writes the listed values under consecutive codes starting at firstCode. For example,
    // int16s(71, eight values) fills codes 71 to 78, and int16s(280, nine values) fills codes 280
    // to 288. It stops at the first failed write.
    auto int16s = [&file](int firstCode, std::initializer_list<int> values) {
        int code = firstCode;
        for (int value : values)
            if (!DxfWriteInt16(file, code++, value))
                return FALSE;
        return TRUE;
    };
    const BOOL head = DxfWriteText(file, 0, "DIMSTYLE") && DxfWriteHandle(file, 105, GetHandle())
        && DxfWriteHandle(file, 330, GetOwner()) && DxfWriteText(file, 100, "AcDbSymbolTableRecord")
        && DxfWriteText(file, 100, "AcDbDimStyleTableRecord");
    if (!head)
        return FALSE;
    // The name comes first, then flag 64, then five empty texts under groups 3 to 7, before the
    // reals.
    return DxfWriteText(file, 2, "STANDARD") && DxfWriteInt16(file, 70, 64)
        && DxfWriteText(file, 3, "") && DxfWriteText(file, 4, "") && DxfWriteText(file, 5, "")
        && DxfWriteText(file, 6, "") && DxfWriteText(file, 7, "")
        && real(40, 1.0, 1) && real(41, 0.18, 2) && real(42, 0.0625, 4)
        && real(43, 0.38, 2) && real(44, 0.18, 2)
        && real(45, 0.0, 1) && real(46, 0.0, 1) && real(47, 0.0, 1) && real(48, 0.0, 1)
        && int16s(71, {0, 0, 1, 1, 0, 0, 0, 0})
        && real(140, 0.18, 2) && real(141, 0.09, 2) && real(142, 0.0, 2)
        && real(143, 25.4, 1) && real(144, 1.0, 1) && real(145, 0.0, 1) && real(146, 1.0, 1)
        && real(147, 0.09, 2)
        && int16s(170, {0, 2, 0, 0, 0, 0, 0, 0, 0})
        && int16s(270, {2, 4, 4, 2, 2, 0})
        && int16s(280, {0, 0, 0, 1, 0, 0, 0, 3, 0})
        && DxfWriteHandle(file, 340, m_textStyle);
}
