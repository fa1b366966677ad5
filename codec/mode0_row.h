// Mode-0 screen bytes into pixels, a run of bytes at a time: the designed decoder writes whole
// lines, the CRTC's decoder the runs of a line that follow each other in memory. Both share this,
// so both give the same pixels for the same bytes.
#pragma once

#include <array>
#include <cstdint>

#include "codec/byte_pixels.h"
#include "codec/decoders.h"

namespace tessel::codec {

class Mode0Row {
public:
    enum class Stores {
        Best,      // the widest the processor running this has
        Baseline,  // the baseline instruction set's 16-byte stores, on every processor
    };

    explicit Mode0Row(const PenPixels& pens, Stores stores = Stores::Best);

    // Writes the two pixels of each of `count` bytes from `src` at `dst`, `2 * count` words.
    void write(const std::uint8_t* src, int count, std::uint32_t* dst) const;

    // True when Stores::Best uses wider stores than Stores::Baseline on this processor.
    static bool hasWideStores();

private:
    bool wide_;
    PenPixels pens_;
    // The pens' words split into their four bytes, 16 of each; built only for the wide stores.
    alignas(16) std::array<std::uint8_t, 64> planes_{};
    // The two pixel words of every byte value; built only for the baseline stores.
    alignas(64) ByteTable<2> words_;
};

}  // namespace tessel::codec
