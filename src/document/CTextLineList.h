// A plain list of lines, usually the paragraphs of a text (AddTextLines).
#pragma once

#include "document/CTextLines.h"

class CTextLineList : public CTextLines {
};
