// The compound file at its edges: buffers shorter than the signature, and streams and
// storages of the same name.
#include "platform/CCompoundFile.h"
#include "platform/errors.h"
#include "support/FileBytes.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<BYTE> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Every beginning of the signature shorter than it is refused as "not a compound file",
// read from a buffer of exactly that size (the sanitizer sees any byte read past it).
TEST(CompoundFileEdges, BuffersShorterThanTheSignatureAreNotCompoundFiles)
{
    for (size_t length = 0; length < kSignature.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<BYTE> head(kSignature.begin(), kSignature.begin() + long(length));
        auto* exact = new BYTE[length > 0 ? length : 1];
        std::copy(head.begin(), head.end(), exact);
        EXPECT_FALSE(CCompoundFile::HasSignature(exact, length));
        CCompoundFile file;
        EXPECT_FALSE(file.OpenMemory(exact, length));
        EXPECT_EQ(file.GetError(), DWORD(ERROR_FILE_INVALID));
        delete[] exact;
    }
    EXPECT_TRUE(CCompoundFile::HasSignature(kSignature.data(), kSignature.size()));
}

// The same for files of those lengths: told apart as "not a compound file" from the few
// bytes they hold, by the quick check and by a whole open alike.
TEST(CompoundFileEdges, FilesShorterThanTheSignatureAreNotCompoundFiles)
{
    TestFolder folder("vrd_cfshort");
    for (size_t length = 0; length < kSignature.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string path = folder.PathOf(("short" + std::to_string(length)).c_str());
        WriteBytes(path, std::string(kSignature.begin(), kSignature.begin() + long(length)));
        SetLastError(0);
        EXPECT_FALSE(CCompoundFile::IsCompoundFile(path.c_str()));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_INVALID));
        CCompoundFile file;
        EXPECT_FALSE(file.Open(path.c_str()));
        EXPECT_EQ(file.GetError(), DWORD(ERROR_FILE_INVALID));
    }
}

// A storage is not a stream: reading it as one finds nothing, and a stream set under its
// name replaces it whole, as the saved file shows; the other entries stay.
TEST(CompoundFileEdges, StreamsAndStoragesOfTheSameName)
{
    CCompoundFile file;
    file.SetStream("Contents", {1, 2, 3});
    CCompoundEntry& object = file.Root().children.emplace_back();
    object.name = "Object 1";
    object.storage = true;
    CCompoundEntry& inner = object.children.emplace_back();
    inner.name = "CONTENTS";
    inner.data = {9, 9};

    std::vector<BYTE> data;
    EXPECT_FALSE(file.ReadStream("object 1", data));
    EXPECT_EQ(file.GetError(), DWORD(ERROR_FILE_NOT_FOUND));
    ASSERT_TRUE(file.ReadStream("contents", data));
    EXPECT_EQ(data, (std::vector<BYTE>{1, 2, 3}));

    file.SetStream("Contents", {4, 5});
    file.SetStream("OBJECT 1", {7});
    std::vector<BYTE> bytes;
    ASSERT_TRUE(file.SaveMemory(bytes));
    CCompoundFile again;
    ASSERT_TRUE(again.OpenMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(again.Root().children.size(), 2u);
    EXPECT_TRUE(again.GetSubStorages().empty());
    ASSERT_TRUE(again.ReadStream("Contents", data));
    EXPECT_EQ(data, (std::vector<BYTE>{4, 5}));
    ASSERT_TRUE(again.ReadStream("Object 1", data));
    EXPECT_EQ(data, (std::vector<BYTE>{7}));
    EXPECT_TRUE(again.Root().Find("Object 1")->children.empty());
}

// Storages nest 32 levels below the root at most; a deeper tree is a damaged file.
TEST(CompoundFileEdges, StoragesNestThirtyTwoLevelsDeep)
{
    for (const int levels : {32, 33}) {
        SCOPED_TRACE(levels);
        CCompoundFile file;
        CCompoundEntry* storage = &file.Root();
        for (int level = 1; level <= levels; ++level) {
            CCompoundEntry& child = storage->children.emplace_back();
            child.name = "S" + std::to_string(level);
            child.storage = true;
            storage = &child;
        }
        CCompoundEntry& stream = storage->children.emplace_back();
        stream.name = "Contents";
        stream.data = {1, 2, 3};
        std::vector<BYTE> bytes;
        ASSERT_TRUE(file.SaveMemory(bytes));
        CCompoundFile read;
        EXPECT_EQ(read.OpenMemory(bytes.data(), bytes.size()) != FALSE, levels == 32);
        if (levels > 32) {
            EXPECT_EQ(read.GetError(), DWORD(ERROR_FILE_CORRUPT));
        }
    }
}

} // namespace
