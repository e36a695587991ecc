/*
 * Encodes samples to an Ogg Vorbis stream held in memory and decodes one back, with no file on
 * either path. Encoding passes samples through libvorbis in chunks, its packets through libogg,
 * and each finished page onto the output bytes. Decoding hands vorbisfile a read callback over the
 * byte vector and gathers samples until a read yields none.
 */
#include "vorbis.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

namespace bake {

namespace {

constexpr int kSerial = 0x7472696d;  // any fixed number: the bytes must not change between runs

// A page only points into the stream's own buffers, so it is copied out before the next libogg
// call can reuse them.
void append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Borrows the bytes, which must outlive the decoder. `at` never passes their size, so the
// subtraction in readMemory cannot wrap.
struct Memory {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// Follows fread: the count returned is of whole items, and 0 at the end tells vorbisfile the
// stream is over. With 10 bytes left, a request for 4096 items of size 1 returns 10.
size_t readMemory(void* ptr, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    size_t n = std::min(size * count, m->bytes->size() - m->at);
    std::memcpy(ptr, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

}  // namespace

std::vector<uint8_t> encodeVorbis(const Samples& in, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
        std::fprintf(stderr, "trimora_bake: libvorbis rejected its settings\n");
        std::exit(1);
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<uint8_t> out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    // A Vorbis decoder needs these three headers first, in this order.
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(out, page);  // audio starts on a page of its own

    // Takes every block that is ready; libvorbis holds back samples that do not yet fill one, so a
    // call may add nothing.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append(out, page);
            }
        }
    };
    const size_t chunk = 1024;
    for (size_t at = 0; at < in.size(); at += chunk) {
        // The last chunk may be short: 2500 samples go in as 1024, 1024 and 452.
        size_t n = std::min(chunk, in.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy(in.begin() + static_cast<long>(at), in.begin() + static_cast<long>(at + n), buffer[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream: its last page carries the length
    drain();
    while (ogg_stream_flush(&stream, &page)) append(out, page);

    // Taken down in reverse order of setup, since the block refers to the dsp state and that to
    // the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

Samples decodeVorbis(const std::vector<uint8_t>& bytes) {
    Memory source{&bytes};
    OggVorbis_File file;
    // Without a seek callback the stream is read once, front to back; without a close callback the
    // bytes stay the caller's.
    ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    Samples out;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return out;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        // Zero is the end and a negative value an error; either way the samples decoded so far are
        // returned.
        if (n <= 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

}  // namespace bake
