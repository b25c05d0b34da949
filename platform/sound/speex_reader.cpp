// Speex decoding. The first packet is the Speex header, the second the
// comments, then `extra_headers` more we skip; every later packet holds
// `frames_per_packet` frames. The stream's last granule position says how many
// samples are real: the encoder's lookahead at the start and the padding of the
// last frame are cut away with it.
#include "platform/sound/speex_reader.h"

#include <speex/speex.h>
#include <speex/speex_callbacks.h>
#include <speex/speex_header.h>
#include <speex/speex_stereo.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/sound/ogg_packets.h"

namespace engine {

namespace {
constexpr int kMaxFramesPerPacket = 64;  // real encoders write 1 to 10
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 96000;

// Owns the libspeex objects of one decode, so that each early return in DecodeSpeex frees whatever
// was made so far. The pointers start null and the bits are set up in the constructor, which lets
// the destructor run at any stage.
struct SpeexDecoder {
  void* state = nullptr;
  SpeexStereoState* stereo = nullptr;
  SpeexBits bits;
  SpeexHeader* header = nullptr;
  SpeexDecoder() { speex_bits_init(&bits); }
  ~SpeexDecoder() {
    speex_bits_destroy(&bits);
    if (state) speex_decoder_destroy(state);
    if (stereo) speex_stereo_state_destroy(stereo);
    if (header) speex_header_free(header);
  }
};
}  // namespace

// The mark is eight bytes long: "Speex" padded with three spaces.
bool IsSpeexHeader(const std::string& p) { return p.size() >= 8 && std::memcmp(p.data(), "Speex   ", 8) == 0; }

bool DecodeSpeex(const std::string& bytes, TAudioData& out, std::string& why) {
  // Clears what an earlier decode left. After a failure out may hold part of the samples, so
  // callers must go by the return value.
  out = {};
  std::vector<TOggPacket> packets;
  if (!ReadOggPackets(bytes, packets, why)) return false;
  if (!IsSpeexHeader(packets[0].data) || packets[0].data.size() < sizeof(SpeexHeader)) {
    why = "not a Speex stream";
    return false;
  }
  SpeexDecoder d;
  d.header = speex_packet_to_header(packets[0].data.data(), static_cast<int>(packets[0].data.size()));
  if (!d.header) {
    why = "damaged Speex header";
    return false;
  }
  const SpeexHeader& h = *d.header;
  // These values pick the mode and size the buffers below, so they are checked before use. A
  // negative extra_headers would become a huge packet index when cast to size_t. Zero
  // frames_per_packet is let through and counts as 1 further down.
  if (h.mode < 0 || h.mode >= SPEEX_NB_MODES || h.nb_channels < 1 || h.nb_channels > 2 || h.rate < kMinRate ||
      h.rate > kMaxRate || h.frames_per_packet < 0 || h.frames_per_packet > kMaxFramesPerPacket ||
      h.extra_headers < 0) {
    why = "unsupported Speex header values";
    return false;
  }
  const SpeexMode* mode = speex_lib_get_mode(h.mode);
  if (!mode || mode->bitstream_version != h.mode_bitstream_version) {
    why = "unsupported Speex bitstream version";
    return false;
  }
  d.state = speex_decoder_init(mode);
  if (!d.state) {
    why = "cannot start the Speex decoder";
    return false;
  }
  int frameSize = 0;
  speex_decoder_ctl(d.state, SPEEX_GET_FRAME_SIZE, &frameSize);
  int rate = h.rate;
  speex_decoder_ctl(d.state, SPEEX_SET_SAMPLING_RATE, &rate);
  int enhance = 1;
  speex_decoder_ctl(d.state, SPEEX_SET_ENH, &enhance);
  int lookahead = 0;
  speex_decoder_ctl(d.state, SPEEX_GET_LOOKAHEAD, &lookahead);
  if (frameSize <= 0 || frameSize > 2048) {
    why = "unsupported Speex frame size";
    return false;
  }
  const int channels = h.nb_channels;
  // Speex codes stereo as mono plus in-band side information. The handler stores that information
  // in d.stereo while a frame is decoded, and speex_decode_stereo_int then uses it to spread the
  // frame over two channels.
  if (channels == 2) {
    d.stereo = speex_stereo_state_init();
    SpeexCallback cb;
    cb.callback_id = SPEEX_INBAND_STEREO;
    cb.func = speex_std_stereo_request_handler;
    cb.data = d.stereo;
    speex_decoder_ctl(d.state, SPEEX_SET_HANDLER, &cb);
  }
  const int framesPerPacket = h.frames_per_packet > 0 ? h.frames_per_packet : 1;
  // With extra_headers 1, packets 0 to 2 are headers and audio starts at index 3.
  const size_t firstAudio = 2 + static_cast<size_t>(h.extra_headers);
  const int64_t maxFrames = static_cast<int64_t>(kMaxSoundSeconds * h.rate);

  // Room for two channels even in mono, because the stereo step expands the frame in place.
  std::vector<int16_t> frame(static_cast<size_t>(frameSize) * 2);
  std::vector<int16_t>& pcm = out.samples;
  int64_t lastGranule = -1;
  for (size_t i = firstAudio; i < packets.size(); ++i) {
    const TOggPacket& p = packets[i];
    // Read before the empty check, so a packet without data can still move the end position.
    // Negative means the packet carries no position.
    if (p.granule >= 0) lastGranule = p.granule;
    if (p.data.empty()) continue;
    speex_bits_read_from(&d.bits, const_cast<char*>(p.data.data()), static_cast<int>(p.data.size()));
    for (int j = 0; j < framesPerPacket; ++j) {
      int ret = speex_decode_int(d.state, &d.bits, frame.data());
      if (ret == -1) break;  // the packet's terminator
      // A negative count of remaining bits means the decoder read past the end of the packet.
      if (ret == -2 || speex_bits_remaining(&d.bits) < 0) {
        why = "damaged Speex data";
        return false;
      }
      if (channels == 2) speex_decode_stereo_int(frame.data(), frameSize, d.stereo);
      pcm.insert(pcm.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(frameSize) * channels);
      // Checked after each frame, so a long stream stops at most one frame past the limit instead
      // of filling memory first.
      if (static_cast<int64_t>(pcm.size()) / channels > maxFrames) {
        why = "too long";
        return false;
      }
    }
  }
  out.rate = h.rate;
  out.channels = channels;
  int64_t decoded = out.Frames();
  // Example: 1600 frames decoded, last granule 1500, lookahead 40. The surplus is 100, so 40
  // frames go from the start and the resize drops the other 60 from the end. With a surplus of
  // only 30, all 30 go from the start. Without a granule, or with one at or past the decoded
  // length, everything is kept.
  if (lastGranule >= 0 && lastGranule < decoded) {
    // The encoder's lookahead sits at the start; whatever is still left over is padding at the end.
    int64_t skip = std::min<int64_t>(lookahead, decoded - lastGranule);
    pcm.erase(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(skip * channels));
    pcm.resize(static_cast<size_t>(lastGranule * channels));
  }
  if (pcm.empty()) {
    why = "no Speex audio";
    return false;
  }
  return true;
}

}  // namespace engine
