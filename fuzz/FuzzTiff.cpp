// A TIFF file, read as the image buffer library reads it, at 24 and at 8 bits. What reads
// is saved as TIFF, read back and compared pixel by pixel, resolution included.
#include "FuzzImage.h"
#include "imagelib/ImageBufferTiff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope scope;
    const std::string path = scope.Write("in.tif", data, size);
    FuzzBuffer image = NewFuzzBuffer();
    int error = -1;
    if (!ImageBufferReadTiff(image.get(), path.c_str(), 24, &error)) {
        CheckReadFailure(error, "the TIFF");
        FUZZ_CHECK(image->block == nullptr, "a failed read changed the buffer");
        return 0;
    }
    CheckShape(image.get(), "the TIFF");
    FUZZ_CHECK(ImageBufferBits(image.get()) == 24, "a 24-bit read gave another depth");

    FuzzBuffer eight = NewFuzzBuffer();
    FUZZ_CHECK(ImageBufferReadTiff(eight.get(), path.c_str(), 8, &error), "the TIFF read at 24 bits but not at 8");
    CheckSamePixels(image.get(), eight.get(), true, "the TIFF at 8 bits");

    const std::string tif = FuzzScope::Path("out.tif");
    FUZZ_CHECK(ImageBufferWriteTiff(image.get(), tif.c_str(), &error), "the TIFF could not be saved again");
    FuzzBuffer back = NewFuzzBuffer();
    FUZZ_CHECK(ImageBufferReadTiff(back.get(), tif.c_str(), 24, &error), "the saved TIFF did not read back");
    CheckSamePixels(image.get(), back.get(), false, "the saved TIFF");
    FUZZ_CHECK(back->header.biXPelsPerMeter == image->header.biXPelsPerMeter, "the saved TIFF changed its resolution");
    return 0;
}
