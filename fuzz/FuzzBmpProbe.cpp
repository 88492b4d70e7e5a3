// A BMP file, probed as the image buffer library probes it: the probe accepts exactly the
// files that the reader reads (or finds too large), and refuses the others with the
// reader's error.
#include "FuzzImage.h"
#include "imagelib/ImageBufferBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope scope;
    const std::string path = scope.Write("in.bmp", data, size);
    int probeError = -1, readError = -1;
    const BOOL probed = ImageBufferProbeBmp(path.c_str(), &probeError);
    FuzzBuffer image = NewFuzzBuffer();
    const BOOL read = ImageBufferReadBmp(image.get(), path.c_str(), 24, &readError);
    if (probed) {
        FUZZ_CHECK(probeError == 0, "the probe accepted with error " + std::to_string(probeError));
        FUZZ_CHECK(read || readError == kImageErrorNoMemory,
                   "the probe accepted a file the reader refused with " + std::to_string(readError));
    } else {
        CheckReadFailure(probeError, "the probe");
        FUZZ_CHECK(!read && readError == probeError, "the probe refused with " + std::to_string(probeError)
                                                         + ", the reader gave " + std::to_string(readError));
    }
    return 0;
}
