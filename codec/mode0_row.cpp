#include "codec/mode0_row.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSEL_MODE0_AVX2 1
#include <immintrin.h>
#endif

namespace tessel::codec {

namespace {

constexpr auto& kMode0Pens = kPensOfByte<2, mode0Pen>;

// The pixels of one byte through the pens, for the few bytes after the last whole block.
void writeByteByPens(std::uint8_t byte, const PenPixels& pens, std::uint32_t* dst) {
    dst[0] = pens[kMode0Pens[byte][0]];
    dst[1] = pens[kMode0Pens[byte][1]];
}

// The four pixels of two bytes as one 16-byte store: a decode waits on its stores, and two 8-byte
// stores per 16 bytes take half again as long as one.
void writePair(std::uint32_t* dst, const ByteTable<2>& table, unsigned first, unsigned second) {
#if defined(__SSE2__)
    const __m128d low = _mm_load_sd(reinterpret_cast<const double*>(table[first].data()));
    const __m128d both = _mm_loadh_pd(low, reinterpret_cast<const double*>(table[second].data()));
    _mm_storeu_pd(reinterpret_cast<double*>(dst), both);
#else
    std::memcpy(dst, table[first].data(), sizeof(table[0]));
    std::memcpy(dst + 2, table[second].data(), sizeof(table[0]));
#endif
}

// Eight bytes from one load, as four pairs.
void writeEight(const std::uint8_t* src, const ByteTable<2>& table, std::uint32_t* dst) {
    std::uint64_t bytes = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bytes, src, sizeof(bytes));
    } else {
        for (int i = 7; i >= 0; --i) bytes = bytes << 8 | src[i];
    }
    for (int pair = 0; pair < 4; ++pair, bytes >>= 16)
        writePair(dst + 4 * pair, table, bytes & 0xFF, (bytes >> 8) & 0xFF);
}

// A whole line of a standard screen, the common case, unrolled.
template <std::size_t... Eight>
void writeLine(const std::uint8_t* src, const ByteTable<2>& table, std::uint32_t* dst,
               std::index_sequence<Eight...>) {
    (writeEight(src + 8 * Eight, table, dst + 16 * Eight), ...);
}

void writeBaseline(const std::uint8_t* src, int count, const ByteTable<2>& table,
                   std::uint32_t* dst) {
    static_assert(kBytesPerLine % 8 == 0);
    if (count == kBytesPerLine) {
        writeLine(src, table, dst, std::make_index_sequence<kBytesPerLine / 8>{});
        return;
    }
    int c = 0;
    for (; c + 8 <= count; c += 8) writeEight(src + c, table, dst + 2 * c);
    for (; c + 2 <= count; c += 2) writePair(dst + 2 * c, table, src[c], src[c + 1]);
    if (c < count) std::memcpy(dst + 2 * c, table[src[c]].data(), sizeof(table[0]));
}

#if TESSEL_MODE0_AVX2

// Nibble tables for the pens of a byte held twice in a 16-bit lane, its first copy masked to the
// bits of the left pixel (0xAA) and the second to those of the right pixel (0x55): the low nibble
// of a copy gives pen bits 1 and 3, the high nibble bits 0 and 2. The two masks leave disjoint
// indices (apart from 0, which gives 0 in both), so one table serves both pixels.
constexpr std::array<std::uint8_t, 16> nibblePens(int shift) {
    std::array<std::uint8_t, 16> pens{};
    for (int i = 0; i < 16; ++i)
        pens[i] = static_cast<std::uint8_t>(
            mode0Pen(static_cast<std::uint8_t>(i << shift), (i & 0x5) != 0 ? 1 : 0));
    return pens;
}
constexpr auto kLowNibblePens = nibblePens(0);
constexpr auto kHighNibblePens = nibblePens(4);

__attribute__((target("avx2"))) __m256i bothLanes(const std::uint8_t* sixteen) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen)));
}

// The source byte each byte of the two lanes takes, each source byte twice (its left pixel, then
// its right one), in the order that makes the in-lane interleaving below give whole stores: the
// low lane holds the first four pixels of each of the four stores, the high lane the last four.
alignas(32) constexpr std::array<std::uint8_t, 32> kLaneBytes = {
    0, 0, 1, 1, 4, 4, 5, 5, 8,  8,  9,  9,  12, 12, 13, 13,
    2, 2, 3, 3, 6, 6, 7, 7, 10, 10, 11, 11, 14, 14, 15, 15};

// Sixteen bytes at a time: their 32 pens from the nibble tables, then the four bytes of each
// pen's word from its own table of 16 (the pens' words split into byte planes), interleaved into
// 32 words and written as four 32-byte stores. Nothing crosses the 128-bit lanes: the loop waits on
// the processor's shuffle units, so every shuffle left out is time saved.
__attribute__((target("avx2"))) void writeAvx2(const std::uint8_t* src, int count,
                                               const std::uint8_t* planes, const PenPixels& pens,
                                               std::uint32_t* dst) {
    const __m256i lowPens = bothLanes(kLowNibblePens.data());
    const __m256i highPens = bothLanes(kHighNibblePens.data());
    const __m256i laneBytes =
        _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneBytes.data()));
    const __m256i pixelBits = _mm256_set1_epi16(0x050A);
    const __m256i plane0 = bothLanes(planes);
    const __m256i plane1 = bothLanes(planes + 16);
    const __m256i plane2 = bothLanes(planes + 32);
    const __m256i plane3 = bothLanes(planes + 48);
    int c = 0;
    for (; c + 16 <= count; c += 16, dst += 32) {
        const __m256i twice = _mm256_shuffle_epi8(bothLanes(src + c), laneBytes);
        const __m256i low = _mm256_and_si256(twice, pixelBits);
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(twice, 4), pixelBits);
        const __m256i pen =
            _mm256_or_si256(_mm256_shuffle_epi8(lowPens, low), _mm256_shuffle_epi8(highPens, high));
        const __m256i b0 = _mm256_shuffle_epi8(plane0, pen);
        const __m256i b1 = _mm256_shuffle_epi8(plane1, pen);
        const __m256i b2 = _mm256_shuffle_epi8(plane2, pen);
        const __m256i b3 = _mm256_shuffle_epi8(plane3, pen);
        const __m256i low01 = _mm256_unpacklo_epi8(b0, b1);
        const __m256i high01 = _mm256_unpackhi_epi8(b0, b1);
        const __m256i low23 = _mm256_unpacklo_epi8(b2, b3);
        const __m256i high23 = _mm256_unpackhi_epi8(b2, b3);
        auto* out = reinterpret_cast<__m256i*>(dst);
        _mm256_storeu_si256(out, _mm256_unpacklo_epi16(low01, low23));
        _mm256_storeu_si256(out + 1, _mm256_unpackhi_epi16(low01, low23));
        _mm256_storeu_si256(out + 2, _mm256_unpacklo_epi16(high01, high23));
        _mm256_storeu_si256(out + 3, _mm256_unpackhi_epi16(high01, high23));
    }
    for (; c < count; ++c, dst += 2) writeByteByPens(src[c], pens, dst);
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

}  // namespace

bool Mode0Row::hasWideStores() {
#if TESSEL_MODE0_AVX2
    return hasAvx2();
#else
    return false;
#endif
}

Mode0Row::Mode0Row(const PenPixels& pens, Stores stores)
    : wide_(stores == Stores::Best && hasWideStores()), pens_(pens) {
    if (wide_) {
        // The pens' words as four planes of 16 bytes, the lowest byte first.
        for (int p = 0; p < 16; ++p)
            for (int b = 0; b < 4; ++b)
                planes_[16 * b + p] = static_cast<std::uint8_t>(pens[p] >> (8 * b));
    } else {
        words_ = wordsOfByte<2, mode0Pen>(pens);
    }
}

void Mode0Row::write(const std::uint8_t* src, int count, std::uint32_t* dst) const {
#if TESSEL_MODE0_AVX2
    if (wide_) {
        writeAvx2(src, count, planes_.data(), pens_, dst);
        return;
    }
#endif
    writeBaseline(src, count, words_, dst);
}

}  // namespace tessel::codec
