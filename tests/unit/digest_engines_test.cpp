// MD5, SHA-1 and CRC-32 against published test vectors and against independent tools.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "text/Crc32.h"
#include "text/Md5.h"
#include "text/Sha1.h"
#include "text/TextDigest.h"

#include <zlib.h>

namespace {

// Byte i of the generated test data is the top byte of i * 2654435761 modulo 2^32.
std::vector<std::uint8_t> TestData(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) {
    // The product is cut to 32 bits before the shift, so the width of size_t does not change the
    // data. Byte 1 comes from 0x9E3779B1 and is 0x9E; for byte 2 the product wraps to 0x3C6EF362
    // and gives 0x3C.
    data[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(i * 2654435761u) >> 24);
  }
  return data;
}

// One row of expected results for TestData(size). Many sizes sit at the edges of the 64-byte block
// and of its padding: 55 bytes plus the 0x80 marker and the 8-byte length fill one block exactly,
// while 56 need a second one. 119 and 120 repeat that edge one block later. The digests are in
// upper case because they are compared with the hex forms as text.
struct ToolCase {
  std::size_t size;
  const char* md5;
  const char* sha1;
  std::uint32_t crc32;
};

// Expected values from coreutils and Python's zlib, for n in the sizes below:
//   python3 -c 'import sys; n=int(sys.argv[1]); sys.stdout.buffer.write(
//       bytes(((i*2654435761) % 2**32) >> 24 for i in range(n)))' $n > d.bin
//   md5sum < d.bin; sha1sum < d.bin
//   python3 -c "import zlib; print('%08X' % zlib.crc32(open('d.bin','rb').read()))"
constexpr ToolCase kToolCases[] = {
    {0, "D41D8CD98F00B204E9800998ECF8427E", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", 0x00000000},
    {1, "93B885ADFE0DA089CDF634904FD59F71", "5BA93C9DB0CFF93F52B521D7420E43F6EDA2784F", 0xD202EF8D},
    {3, "A67EA6915931DB34DEA950EB299205B8", "9B9701CE48EA72E1A3F9D9AB77CD635E328D627C", 0x3FEC0201},
    {55, "1EEC39E439A0686E0F16143C93E65544", "E7E036D462C840B6D8D00A5A056200C48E92B308",
     0xD00953C9},
    {56, "99D69C39EC90AF2FB1496B6E9C6C764D", "BA20BEE37BC324BD95849D903BE9173F49F8915B",
     0xF366126B},
    {57, "E2268186BE6F4E7349B13E79170BFA06", "C704042AE19E5D7FF94B723B6141CC5505938738",
     0xF128EE20},
    {63, "6BB048B09BCADBCDFD181977323CDFD0", "A99C0A984B1C4837D91731C8777B091E85FF104D",
     0x6B53518C},
    {64, "E2EA14EC96AD97249814FE4E07E09782", "2DC6BBD1960538A79C4F4E55D9E1C0AA91C5FA0D",
     0x06D28C3E},
    {65, "6EEFE2EAF8F76D19FB53CBF452E5A331", "A67DC545E2F6E8AC566519CFFEADF2904064DB15",
     0x806CDF37},
    {119, "34EC2DD3B6FCE7EDB56CD76666F819BF", "4978EF272E1DBB722B4D168DFFF76E4437F834AD",
     0x7A1EB1C0},
    {120, "06365E9CD131EEC736E29727AB0608DD", "DA1294E323C8B3CD697BE9B4CF42D08047B2559A",
     0x33766924},
    {127, "CB5991182D127F0459EE9EA350D938F8", "D31A56DAB47090800742B17BC277D775652C7A44",
     0x37FD09FD},
    {128, "13D609089CC8E2E7BDF3168EFEE8EF0A", "C83672C79A39719E517F410584E87C520CC38DCB",
     0x3F8D91A4},
    {129, "3B0641403EAF28FCE93D313CEA189879", "0138A47CB9E968168C11170855FCDFE4FE15DA7F",
     0x89E3CC01},
    {191, "F669A5876B3F9EFCC476D6684A6BD04C", "C229CB03E3C40327BB6AFCD2E91412CDF04E75D0",
     0x56A5F1F7},
    {192, "4D70B2B6C9CC891FA358BB2F7A85A086", "D75A40969F1A590A3BCEC2EA292A2D0B0AA2E41F",
     0x665FF44B},
    {1000, "D2171EEDE9DB55EDABB73B9E95E8C0BB", "07BEF519EB3F0D63EF6C999D1C7F80C7C404032E",
     0x77B6FA33},
    {4095, "81AF61E11575CFF6721FE9C66CD28591", "9456573522A286ECC535D00CD56D08B543A2018D",
     0xF0FBD39A},
    {4096, "2B6E9F327F32713BFF9D289AC0017436", "A06FF8678D5B1E70F1FC91D97F48FF3C4E456A92",
     0x3D270474},
    {4097, "2FE8769520DF8B681CC5E247F6BF5FAB", "9DC53C6C02144C9BA67AB061D80E836CA08DBFED",
     0x4B369933},
    {65535, "8732144F0F9C53C1B349D0DD1CA53885", "19A65506490AAD8068472911ABF9B4BFD5C542CF",
     0x94655158},
    {65536, "6DDAE881989D556C679D301C2CFE4BAF", "14BB9AD73F541FAAD1D0AEB0C16A804D89B34545",
     0xA6275846},
    {65537, "C398B9A82043529C02272BCC51E1673C", "F827F0301FB5EB29322660E720C17A84FE9645DE",
     0x64C2E5E8},
    {1000003, "3734F0C501B9B162768160340D5C3434", "1C424F256754ECA71C907E9894D58C5CE6885055",
     0x90D68F19},
};

// Holds no state; it only ties the two tests below to the rows of kToolCases, so a new row is run
// both in one shot and in pieces.
class DigestToolCase : public testing::TestWithParam<ToolCase> {};

TEST_P(DigestToolCase, OneShotMatchesTools) {
  const ToolCase& c = GetParam();
  // For size 0 the vector's data() may be null, so the one-shot functions have to accept a null
  // pointer with a length of 0.
  const std::vector<std::uint8_t> data = TestData(c.size);
  EXPECT_EQ(qv::DigestToHex(qv::Md5OfBuffer(data.data(), data.size())), c.md5);
  EXPECT_EQ(qv::Sha1ToHex(qv::Sha1OfBuffer(data.data(), data.size())), c.sha1);
  EXPECT_EQ(qv::Crc32OfBuffer(data.data(), data.size()), c.crc32);
}

// Uneven pieces that start and end at every position within a block over the case.
TEST_P(DigestToolCase, StreamingInUnevenPiecesMatchesTools) {
  const ToolCase& c = GetParam();
  const std::vector<std::uint8_t> data = TestData(c.size);
  qv::Md5Context md5;
  qv::Sha1Context sha1;
  qv::Md5Init(md5);
  qv::Sha1Init(sha1);
  // Unlike the two contexts, the CRC is a plain value: each update returns the new register, which
  // must be passed to the next one, and only Crc32Finish turns it into the checksum.
  std::uint32_t crc = qv::kCrc32Start;
  // 1 and 63 complete a block together; 7 leaves a partial block that the next 64 bytes run
  // across; 0 must change nothing. The list adds up to 5438 bytes, 62 more than a multiple of 64,
  // so each further round starts two bytes earlier within the block.
  static constexpr std::size_t kPieces[] = {1, 63, 7, 64, 129, 0, 13, 1000, 4096, 65};
  // The index i moves on even when a piece is empty, so the 0 in the list cannot stall the loop.
  // For size 0 the body never runs, and the final calls see contexts that had no update.
  for (std::size_t at = 0, i = 0; at < data.size(); ++i) {
    // The last piece is cut to what is left: for size 3 the pieces are 1 and then 2 instead of 63.
    const std::size_t n = std::min(kPieces[i % std::size(kPieces)], data.size() - at);
    qv::Md5Update(md5, data.data() + at, n);
    qv::Sha1Update(sha1, data.data() + at, n);
    crc = qv::Crc32Update(crc, data.data() + at, n);
    at += n;
  }
  EXPECT_EQ(qv::DigestToHex(qv::Md5Final(md5)), c.md5);
  EXPECT_EQ(qv::Sha1ToHex(qv::Sha1Final(sha1)), c.sha1);
  EXPECT_EQ(qv::Crc32Finish(crc), c.crc32);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DigestToolCase, testing::ValuesIn(kToolCases),
                         [](const testing::TestParamInfo<ToolCase>& info) {
                           // Test names must be unique within the suite, so two rows may not have
                           // the same size. Only letters, digits and underscores are allowed in
                           // them.
                           return "Bytes" + std::to_string(info.param.size);
                         });

struct TextCase {
  const char* text;
  const char* digest;
};

// RFC 1321, appendix A.5.
constexpr TextCase kMd5Suite[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

// The terminator is not part of the hashed text: "" gives the same digest as the row of size 0
// above.
TEST(DigestMd5, Rfc1321Suite) {
  for (const TextCase& c : kMd5Suite)
    EXPECT_EQ(qv::DigestToHex(qv::Md5OfText(c.text)), c.digest) << c.text;
}

TEST(DigestMd5, TextStopsAtItsLengthNotAtZero) {
  // The length is needed: from the literal alone the string would end at the inner zero and hold
  // only "a".
  const std::string text("a\0b", 3);
  EXPECT_EQ(qv::Md5OfText(text), qv::Md5OfBuffer("a\0b", 3));
  // If the length were found by looking for a zero, both texts would be hashed as "a" and be
  // equal.
  EXPECT_NE(qv::Md5OfText(text), qv::Md5OfText("a"));
}

TEST(DigestMd5, FinalWipesTheContext) {
  qv::Md5Context context;
  qv::Md5Init(context);
  qv::Md5Update(context, "abc", 3);
  // The digest is not needed here, only what the call leaves behind. Afterwards the context holds
  // zeros and not MD5's start values, so it needs Md5Init before it is used again.
  qv::Md5Final(context);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&context);
  // Counts the zero bytes over the whole object, so a single byte left in any member fails. The
  // size is cast because std::count returns a signed number.
  EXPECT_EQ(std::count(bytes, bytes + sizeof context, 0), static_cast<long>(sizeof context));
}

TEST(DigestMd5, BitCountCarriesIntoTheHighHalf) {
  qv::Md5Context context;
  qv::Md5Init(context);
  // count holds bits, low half first. Reaching this point by hashing would take 512 MiB of input,
  // so the value is set directly.
  context.count[0] = 0xFFFFFFF8u;  // one byte short of 2^29 bytes
  qv::Md5Update(context, "x", 1);
  qv::Md5Update(context, "yz", 2);
  // The first byte adds 8 bits: 0xFFFFFFF8 + 8 wraps the low half to 0 and carries 1 into the high
  // half. The next two bytes add 16 without another carry.
  EXPECT_EQ(context.count[0], 16u);
  EXPECT_EQ(context.count[1], 1u);
}

// FIPS 180-1, appendix A and B, and the million-letter message of appendix C.
TEST(DigestSha1, Fips180Examples) {
  EXPECT_EQ(qv::Sha1ToHex(qv::Sha1OfBuffer("abc", 3)), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  // 56 letters, the shortest message whose padding no longer fits into the same block.
  const std::string two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(qv::Sha1ToHex(qv::Sha1OfBuffer(two_blocks.data(), two_blocks.size())),
            "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
  // 15625 whole blocks, so the final block consists of padding alone.
  const std::string million(1000000, 'a');
  EXPECT_EQ(qv::Sha1ToHex(qv::Sha1OfBuffer(million.data(), million.size())),
            "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
}

// The padded last piece, hashed block by block after the whole blocks before it, gives the
// standard digest; its length follows the 56-byte rule.
TEST(DigestSha1, PaddedLastPieceCompletesTheDigest) {
  const std::vector<std::uint8_t> data = TestData(300);
  for (std::size_t size : {0, 1, 55, 56, 63, 64, 65, 119, 120, 128, 300}) {
    // The largest multiple of 64 that is not above size: 119 gives 64 with 55 bytes left over, and
    // 128 gives 128 with nothing left.
    const std::size_t whole = size / 64 * 64;
    // The full size is passed along with the remaining bytes, because the length stored at the end
    // of the padding covers the whole message and not only its last piece.
    const std::vector<std::uint8_t> tail = qv::Sha1Pad(data.data() + whole, size - whole, size);
    // The marker and the length take 9 bytes: 55 + 9 = 64 fits one block, 56 + 9 = 65 needs two. A
    // multiple of 64 still gets one block, all padding.
    EXPECT_EQ(tail.size(), (size % 64 < 56) ? 64u : 128u) << size;
    EXPECT_EQ(tail[size - whole], 0x80) << size;
    qv::Sha1Context context;
    qv::Sha1Init(context);
    // Works on the state alone, past the context's own buffering, so both calls must be given
    // whole blocks in message order. Below 64 bytes the count is 0 and the state has to stay as
    // Sha1Init left it.
    qv::Sha1Blocks(context.state, data.data(), whole / 64);
    qv::Sha1Blocks(context.state, tail.data(), tail.size() / 64);
    qv::Sha1Digest digest;
    for (int i = 0; i < 5; ++i) {
      // SHA-1 writes each state word with its high byte first: the shifts are 24, 16, 8 and 0, so
      // state[1] fills digest[4] to digest[7] from the top down.
      for (int b = 0; b < 4; ++b)
        digest[4 * i + b] = static_cast<std::uint8_t>(context.state[i] >> (24 - 8 * b));
    }
    EXPECT_EQ(digest, qv::Sha1OfBuffer(data.data(), size)) << size;
  }
}

TEST(DigestCrc32, CheckValueAndTextForms) {
  const std::uint32_t crc = qv::Crc32OfBuffer("123456789", 9);
  EXPECT_EQ(qv::Crc32ToHex(crc), "CBF43926");
  EXPECT_EQ(qv::Crc32ToDecimal(crc), "3421780262");
  EXPECT_EQ(qv::Crc32ToHex(qv::Crc32OfBuffer("abc", 3)), "352441C2");
  EXPECT_EQ(qv::Crc32ToDecimal(qv::Crc32OfBuffer("abc", 3)), "891568578");
  // Hex is padded to eight digits, while the decimal form has no leading zeros.
  EXPECT_EQ(qv::Crc32ToHex(0x0000ABCDu), "0000ABCD");
  EXPECT_EQ(qv::Crc32ToHex(0), "00000000");
  EXPECT_EQ(qv::Crc32ToDecimal(0), "0");
  // The value is printed as unsigned; read as a signed number it would be -1.
  EXPECT_EQ(qv::Crc32ToDecimal(0xFFFFFFFFu), "4294967295");
}

TEST(DigestCrc32, UpdateLeavesTheRegisterAloneForNothing) {
  // A null pointer is not read even with a length of 10, and the register comes back as it was.
  EXPECT_EQ(qv::Crc32Update(0x12345678u, nullptr, 10), 0x12345678u);
  EXPECT_EQ(qv::Crc32Update(0x12345678u, "abc", 0), 0x12345678u);
  EXPECT_EQ(qv::Crc32OfBuffer(nullptr, 0), 0u);
}

// The standard CRC-32 of A followed by B from crc(A), crc(B) and the length of B.
std::uint32_t Combine(std::uint32_t first, std::uint32_t second, std::uint64_t second_length) {
  // Only the first CRC has to be moved past the second piece, hence the shifter is built from the
  // second length. With an empty B the shift changes nothing and crc(B) is 0, which leaves crc(A).
  return qv::Crc32Shifter(second_length)(first) ^ second;
}

// Combining the CRCs of two pieces: against the CRC of the pieces put together, split at every
// point, and against zlib's own combination for lengths of every magnitude up to 2^63.
TEST(DigestCrc32, CombineEqualsTheWholeAndZlib) {
  // The fixed seed gives the same numbers in each run, so a failing split or length can be
  // repeated.
  std::mt19937_64 random(7);
  std::vector<std::uint8_t> bytes(300);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  const std::uint32_t whole = qv::Crc32OfBuffer(bytes.data(), bytes.size());
  // The end is included: split 0 has an empty first piece and split 300 an empty second one.
  for (std::size_t split = 0; split <= bytes.size(); ++split) {
    const std::uint32_t first = qv::Crc32OfBuffer(bytes.data(), split);
    const std::uint32_t second = qv::Crc32OfBuffer(bytes.data() + split, bytes.size() - split);
    ASSERT_EQ(Combine(first, second, bytes.size() - split), whole) << split;
  }

  // With a 32-bit z_off_t the cast below would cut the long lengths, and zlib would combine for
  // another length than Combine does.
  static_assert(sizeof(z_off_t) == 8, "zlib's lengths must be 64-bit here");
  for (int i = 0; i < 3000; ++i) {
    const auto first = static_cast<std::uint32_t>(random());
    const auto second = static_cast<std::uint32_t>(random());
    // The first 100 rounds take the lengths 0 to 99. After that a 63-bit number is shifted right
    // by 0 to 62 places, so short and long lengths both occur. Dropping one bit first keeps the
    // value below 2^63, within the signed z_off_t.
    const std::uint64_t length = i < 100 ? i : (random() >> 1) >> (random() % 63);
    ASSERT_EQ(Combine(first, second, length),
              crc32_combine(first, second, static_cast<z_off_t>(length)))
        << length;
  }
  // Moving a CRC over no bytes must return it unchanged.
  EXPECT_EQ(qv::Crc32Shifter(0)(0xDEADBEEFu), 0xDEADBEEFu);
}

// The byte table against zlib's: entry i is the CRC register after the byte i alone.
TEST(DigestCrc32, TableEqualsZlibs) {
  const auto& table = qv::Crc32Table();
  const auto* zlib = get_crc_table();
  // The cast brings zlib's entries to 32 bits, as its table type may be wider.
  for (std::uint32_t i = 0; i < 256; ++i) ASSERT_EQ(table[i], static_cast<std::uint32_t>(zlib[i])) << i;
  EXPECT_EQ(table[1], 0x77073096u);  // the first entries every CRC-32 listing shows
  EXPECT_EQ(table[255], 0x2D02EF8Du);
}

TEST(DigestText, HexFormsAreUpperCaseInByteOrder) {
  qv::Md5Digest md5{};
  qv::Sha1Digest sha1{};
  // Steps of 17 give each byte two different digits, so swapped halves would show. Byte 0 is 0x0A
  // and must keep its leading zero; byte 15 is 265, cut to 0x09.
  for (int i = 0; i < 16; ++i) md5[i] = static_cast<std::uint8_t>(i * 17 + 10);
  for (int i = 0; i < 20; ++i) sha1[i] = static_cast<std::uint8_t>(255 - i);
  EXPECT_EQ(qv::DigestToHex(md5), "0A1B2C3D4E5F708192A3B4C5D6E7F809");
  EXPECT_EQ(qv::Sha1ToHex(sha1), "FFFEFDFCFBFAF9F8F7F6F5F4F3F2F1F0EFEEEDEC");
}

TEST(DigestText, ModeAndFormWordsOfTheTextDigest) {
  const struct {
    const char* text;
    const char* mode;
    const char* form;
    // nullopt stands for a mode that is not recognised. The mode must match as a whole, apart from
    // letter case, so " MD5" with its space has no digest. For CRC32 the form "Int" in any case
    // gives the decimal text; the empty form and "Hex" give hex.
    std::optional<std::string> digest;
  } cases[] = {
      {"abc", "MD5", "", "900150983CD24FB0D6963F7D28E17F72"},
      {"abc", "md5", "Int", "900150983CD24FB0D6963F7D28E17F72"},  // the form is CRC-32's only
      {"", "Md5", "", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "CRC32", "", "352441C2"},
      {"abc", "crc32", "INT", "891568578"},  // 0x352441C2, unsigned
      {"abc", "CRC32", "Hex", "352441C2"},
      {"abc", "CRC", "", std::nullopt},  // the file digests' middle checksum, not a text one
      {"abc", "SHA1", "", std::nullopt},
      {"abc", " MD5", "", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qv::TextDigest(c.text, c.mode, c.form), c.digest) << c.mode << " " << c.form;
}

}  // namespace
