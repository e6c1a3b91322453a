/*
 * Encodes interleaved stereo float samples to a constant-bitrate MP3 in memory with LAME. The
 * whole input goes through in one call, the encoder is flushed, and the finished info frame is
 * then written over the start. On failure it returns false with a message, and mp3 may hold
 * partial data.
 */
#include "tools/assetgen/Mp3Encoder.h"

#include <lame/lame.h>

#include <cstring>
#include <memory>

namespace assetgen {

bool Mp3Encoder::encode(const std::vector<float>& stereo, int sampleRate, int kbps, std::vector<uint8_t>& mp3,
                        std::string& error) {
    // The deleter closes the encoder on every return path.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), &lame_close);
    if (!lame) {
        error = "LAME could not be initialised";
        return false;
    }
    lame_set_num_channels(lame.get(), 2);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) {
        error = "LAME refused the settings (" + std::to_string(sampleRate) + " Hz, " + std::to_string(kbps) +
                " kbps)";
        return false;
    }
    // A frame is one left and one right sample; an odd last value is ignored.
    const int frames = static_cast<int>(stereo.size() / 2);
    // LAME's worst case is 1.25 bytes per frame plus 7200; the extra 16384 leaves room for the
    // flush. 44100 frames reserve 55125 + 7200 + 16384 = 78709 bytes.
    mp3.assign(static_cast<size_t>(frames) * 5 / 4 + 7200 + 16384, 0);
    int written = lame_encode_buffer_interleaved_ieee_float(lame.get(), stereo.data(), frames, mp3.data(),
                                                            static_cast<int>(mp3.size()));
    if (written < 0) {
        error = "LAME failed to encode (" + std::to_string(written) + ")";
        return false;
    }
    int flushed = lame_encode_flush(lame.get(), mp3.data() + written, static_cast<int>(mp3.size()) - written);
    if (flushed < 0) {
        error = "LAME failed to flush (" + std::to_string(flushed) + ")";
        return false;
    }
    mp3.resize(static_cast<size_t>(written + flushed));
    // The stream starts with a placeholder frame of the same size as the final info frame.
    unsigned char tag[4096];
    // Asked for after the flush, when the totals are known. A result larger than the buffer means
    // nothing was copied.
    size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof(tag));
    if (tagSize == 0 || tagSize > sizeof(tag) || tagSize > mp3.size()) {
        error = "LAME gave no usable info frame";
        return false;
    }
    std::memcpy(mp3.data(), tag, tagSize);
    return true;
}

}  // namespace assetgen
