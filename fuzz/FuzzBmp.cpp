// A BMP file, read as the image buffer library reads it: at its own depth and converted
// to 8 bits. What reads is saved as TIFF (and, deeper than 8 bits, as BMP), read back
// and compared pixel by pixel.
#include "FuzzImage.h"
#include "imagelib/ImageBufferBmp.h"
#include "imagelib/ImageBufferTiff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope scope;
    const std::string path = scope.Write("in.bmp", data, size);
    FuzzBuffer image = NewFuzzBuffer();
    int error = -1;
    if (!ImageBufferReadBmp(image.get(), path.c_str(), 24, &error)) {
        CheckReadFailure(error, "the BMP");
        FUZZ_CHECK(image->block == nullptr, "a failed read changed the buffer");
        return 0;
    }
    CheckShape(image.get(), "the BMP");

    FuzzBuffer eight = NewFuzzBuffer();
    FUZZ_CHECK(ImageBufferReadBmp(eight.get(), path.c_str(), 8, &error), "the BMP read at its depth but not at 8 bits");
    FUZZ_CHECK(ImageBufferBits(eight.get()) == 8, "an 8-bit read gave another depth");
    CheckSamePixels(image.get(), eight.get(), ImageBufferBits(image.get()) > 8, "the BMP at 8 bits");
    if (ImageBufferBits(image.get()) == 8)
        return 0;

    const std::string bmp = FuzzScope::Path("out.bmp"), tif = FuzzScope::Path("out.tif");
    FUZZ_CHECK(ImageBufferWriteBmp(image.get(), bmp.c_str(), &error), "the BMP could not be saved again");
    FuzzBuffer back = NewFuzzBuffer();
    FUZZ_CHECK(ImageBufferReadBmp(back.get(), bmp.c_str(), 24, &error), "the saved BMP did not read back");
    FUZZ_CHECK(ImageBufferBits(back.get()) == ImageBufferBits(image.get()), "the saved BMP changed its depth");
    CheckSamePixels(image.get(), back.get(), false, "the saved BMP");

    FUZZ_CHECK(ImageBufferWriteTiff(image.get(), tif.c_str(), &error), "the BMP could not be saved as TIFF");
    FUZZ_CHECK(ImageBufferReadTiff(back.get(), tif.c_str(), 24, &error), "the saved TIFF did not read back");
    CheckSamePixels(image.get(), back.get(), false, "the saved TIFF");
    return 0;
}
