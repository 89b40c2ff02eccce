/*
 * Checks SHA-1 and MD5 digests of strings, byte vectors and files against known values, then the
 * failures for an absent file and an absent crypto library. Digests of files come as a result with
 * a value or an error, while digests of bytes come as plain text. Files are written to a temporary
 * folder by WriteFile and then digested by path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/Digest.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using engine::Digest;

namespace {

struct Vector {
    const char* label;
    std::string input;
    // Digests are compared as text in lower-case hex, 40 digits for SHA-1 and 32 for MD5, so
    // upper-case output would fail.
    const char* sha1;
    const char* md5;
};

// The inputs cover the edges of the algorithms, which work on 64-byte blocks. The "two blocks"
// text has 56 bytes: with one byte of padding and the 8-byte length that makes 65, so a second
// block is needed.
std::vector<Vector> Vectors()
{
    return {
        {"empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "message digest", "c12252ceda8be8994d5fa0290a47231c1d16aae3",
         "f96b697d7cb7938d525a2f31aaf161d0"},
        {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1", "8215ef0796a20bcaaae116d3876c664a"},
        {"alphabet", "abcdefghijklmnopqrstuvwxyz", "32d10c7b8cf96570ca04ce37f2a19d84240d3a89",
         "c3fcd3d76192e4007dfb496cca67e13b"},
        {"a million a", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "7707d6ae4e027c70eea2a935c2296f21"},
    };
}

std::string WriteFile(const std::string& path, const std::string& bytes)
{
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the path is returned. Truncating lets a shorter input replace a longer one under
    // the same name.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

TEST(DigestTest, KnownVectorsOfBytesAndFiles)
{
    testing_support::TempDir dir;
    for (const Vector& v : Vectors()) {
        SCOPED_TRACE(v.label);
        EXPECT_EQ(Digest::Sha1(v.input), v.sha1);
        EXPECT_EQ(Digest::Md5(v.input), v.md5);
        const std::vector<std::uint8_t> bytes(v.input.begin(), v.input.end());
        EXPECT_EQ(Digest::Sha1(bytes), v.sha1);
        EXPECT_EQ(Digest::Md5(bytes), v.md5);

        const std::string path = WriteFile(dir.Path() + "/vector.bin", v.input);
        auto sha1 = Digest::Sha1File(path);
        auto md5 = Digest::Md5File(path);
        ASSERT_TRUE(sha1.ok()) << sha1.error();
        ASSERT_TRUE(md5.ok()) << md5.error();
        EXPECT_EQ(sha1.value(), v.sha1);
        EXPECT_EQ(md5.value(), v.md5);
    }
}

// Files are read in pieces; a file spanning several pieces, with a ragged end, must digest like its bytes.
TEST(DigestTest, FileLargerThanOneReadMatchesItsBytes)
{
    testing_support::TempDir dir;
    // 3,158,073 bytes, which leaves 57 bytes after the last full 64-byte block.
    std::string content(3 * 1024 * 1024 + 12345, '\0');
    std::uint32_t x = 12345;
    for (char& c : content) {
        // A simple generator with a fixed start, so the content is the same in each run; the
        // unsigned product wraps at 32 bits. Varied content makes a skipped or swapped piece
        // change the digest. The top byte is taken because the low bits repeat soon.
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    const std::string path = WriteFile(dir.Path() + "/big.bin", content);
    EXPECT_EQ(Digest::Sha1File(path).value(), Digest::Sha1(content));
    EXPECT_EQ(Digest::Md5File(path).value(), Digest::Md5(content));
}

TEST(DigestTest, MissingFileFailsNamingIt)
{
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "/absent.bin";
    auto sha1 = Digest::Sha1File(path);
    auto md5 = Digest::Md5File(path);
    EXPECT_FALSE(sha1.ok());
    EXPECT_FALSE(md5.ok());
    EXPECT_NE(sha1.error().find(path), std::string::npos);
    EXPECT_NE(md5.error().find(path), std::string::npos);
}

// Without the crypto library no digest is made: digests of bytes read empty, digests of files fail
// naming the file and the library, and the reason is logged once.
TEST(DigestTest, AMissingLibraryMakesNoDigestAndSaysWhy)
{
    // Created before the first digest call, so that the logged reason is captured.
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    const std::string path = WriteFile(dir.Path() + "/vector.bin", "abc");
    // Passing the library in lets its absence be tried on a machine that has it.
    engine::DigestLibrary missing({"/nonexistent/libcrypto-missing.so.3"});
    EXPECT_EQ(Digest::Sha1With("abc", missing), "");
    EXPECT_EQ(Digest::Md5With("abc", missing), "");
    for (const auto& file : {Digest::Sha1FileWith(path, missing), Digest::Md5FileWith(path, missing)}) {
        ASSERT_FALSE(file.ok());
        EXPECT_NE(file.error().find(path), std::string::npos) << file.error();
        EXPECT_NE(file.error().find("libcrypto-missing.so.3"), std::string::npos) << file.error();
    }
    // Four digests were asked for, but the one library object reports its failure a single time.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("The digest library could not be loaded (", engine::LogLevel::Error));
}

}  // namespace
