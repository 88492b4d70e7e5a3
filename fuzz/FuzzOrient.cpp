// The orientation parser: the first byte picks the notation (quadrant text, dip direction
// and dip, strike azimuth and dip), the rest is the text as typed or stored. What parses
// is within its ranges, is stored in the data files' form and read back the same, and
// shown in its notation reads back to a value that shows the same.
#include "FuzzSupport.h"
#include "data/COrientCellIO.h"
#include "data/COrientParser.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int notation = 101 + data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    COrientParser parser;
    COrientation value;
    if (!parser.Parse(value, text.c_str(), notation))
        return 0;
    const std::string what = "\"" + text + "\" in " + std::to_string(notation);
    FUZZ_CHECK(value.strike >= -90 && value.strike <= 90 && value.dip >= -90 && value.dip <= 90,
               what + " gave " + std::to_string(value.strike) + ", " + std::to_string(value.dip));

    // The data files store "strike/dip" and read it in the quadrant notation.
    const std::string stored = std::to_string(value.strike) + "/" + std::to_string(value.dip);
    COrientation back;
    FUZZ_CHECK(COrientParser().Parse(back, stored.c_str(), 101) && back == value, what + ": stored as " + stored);

    CString shown;
    COrientCellIO::Format(shown, notation, value);
    COrientation again;
    FUZZ_CHECK(COrientParser().Parse(again, shown.c_str(), notation), what + ": shown as " + shown.c_str() + ", unreadable");
    CString shownAgain;
    COrientCellIO::Format(shownAgain, notation, again);
    FUZZ_CHECK(shownAgain == shown, what + ": shown as " + shown.c_str() + ", then " + shownAgain.c_str());
    return 0;
}
