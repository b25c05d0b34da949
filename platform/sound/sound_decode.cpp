/*
 * Recognises a sound by its first bytes and turns it into interleaved 16-bit samples. DecodeSound
 * sends RIFF data to SDL's WAV loader; Ogg data first passes the strict packet walk, and its first
 * packet then picks Speex or Vorbis. Vorbis is read through vorbisfile from memory, by way of the
 * small read, seek and tell callbacks. On failure a decoder returns false with a reason in why,
 * and out may be partly filled.
 */
#include "platform/sound/sound_decode.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <vector>

#include "platform/sound/ogg_packets.h"
#include "platform/sound/speex_reader.h"

namespace engine {

namespace {
// A read position over a string it does not own. pos never passes the end, because MemRead
// shortens its reads and MemSeek refuses targets outside the data.
struct MemoryStream {
  const std::string* bytes;
  size_t pos = 0;
};

size_t MemRead(void* dst, size_t size, size_t count, void* src) {
  auto* m = static_cast<MemoryStream*>(src);
  size_t want = size * count;
  size_t left = m->bytes->size() - m->pos;
  // Near the end only whole items are read: with 10 bytes left and four items of 4 wanted, 8 bytes
  // are copied and 2 is returned.
  if (want > left) want = left - left % (size ? size : 1);
  std::memcpy(dst, m->bytes->data() + m->pos, want);
  m->pos += want;
  return size ? want / size : 0;
}

int MemSeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryStream*>(src);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(m->pos)
                                                             : static_cast<int64_t>(m->bytes->size());
  int64_t to = base + offset;
  // A target equal to the size is allowed, since vorbisfile seeks to the end to find the length. A
  // refused seek leaves pos as it was.
  if (to < 0 || to > static_cast<int64_t>(m->bytes->size())) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

long MemTell(void* src) { return static_cast<long>(static_cast<MemoryStream*>(src)->pos); }

bool FirstPacketIsVorbis(const std::string& p) { return p.size() >= 7 && std::memcmp(p.data(), "\x01vorbis", 7) == 0; }

// A stream the strict page walk has passed, whose first packet is Vorbis.
bool DecodeWalkedVorbis(const std::string& bytes, TAudioData& out, std::string& why, bool samplesWanted) {
  out = {};
  MemoryStream m{&bytes};
  // There is no close callback, because the bytes belong to the caller.
  ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  // A failed open clears vf by itself; after a successful one, every way out must call ov_clear.
  if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) {
    why = "damaged Vorbis headers";
    return false;
  }
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 || info->rate > 192000) {
    ov_clear(&vf);
    why = "unsupported Vorbis channel count or rate";
    return false;
  }
  out.rate = static_cast<int>(info->rate);
  out.channels = info->channels;
  // The limit counts the samples of all channels: 1800 seconds at 44100 Hz in stereo gives
  // 158,760,000.
  const int64_t maxSamples = static_cast<int64_t>(kMaxSoundSeconds * out.rate) * out.channels;
  if (!samplesWanted) {
    // The silent backend needs only the length: the last granule position says it.
    ogg_int64_t frames = ov_pcm_total(&vf, -1);
    ov_clear(&vf);
    if (frames < 0) {
      why = "damaged Vorbis data";
      return false;
    }
    if (frames * out.channels > maxSamples) {
      why = "too long";
      return false;
    }
    if (frames == 0) {
      why = "no Vorbis audio";
      return false;
    }
    out.measuredFrames = frames;
    return true;
  }
  char buf[8192];
  int section = 0;
  for (;;) {
    // Asks for little-endian, 2-byte, signed samples. n is a byte count, so 4096 bytes add 2048
    // samples; zero is the end and a negative value an error.
    long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
    if (n == 0) break;
    if (n < 0) {
      ov_clear(&vf);
      why = "damaged Vorbis data";
      return false;
    }
    // The samples are stored under a single channel count, so a change midway would break the
    // interleaving.
    if (ov_info(&vf, -1)->channels != out.channels) {
      ov_clear(&vf);
      why = "the Vorbis stream changes its channel count";
      return false;
    }
    size_t at = out.samples.size();
    out.samples.resize(at + static_cast<size_t>(n) / 2);
    std::memcpy(out.samples.data() + at, buf, static_cast<size_t>(n) & ~size_t{1});
    // Checked after each block, so the vector passes the limit by at most one buffer, 4096
    // samples.
    if (static_cast<int64_t>(out.samples.size()) > maxSamples) {
      ov_clear(&vf);
      why = "too long";
      return false;
    }
  }
  ov_clear(&vf);
  if (out.samples.empty()) {
    why = "no Vorbis audio";
    return false;
  }
  return true;
}

}  // namespace

bool DecodeVorbis(const std::string& bytes, TAudioData& out, std::string& why, bool samplesWanted) {
  out = {};
  // The strict page walk first: vorbisfile would happily play a truncated file.
  std::vector<TOggPacket> packets;
  if (!ReadOggPackets(bytes, packets, why)) return false;
  // packets[0] exists here, because ReadOggPackets fails when it finds no packets.
  if (!FirstPacketIsVorbis(packets[0].data)) {
    why = "not an Ogg Vorbis stream";
    return false;
  }
  return DecodeWalkedVorbis(bytes, out, why, samplesWanted);
}

bool DecodeWav(const std::string& bytes, TAudioData& out, std::string& why) {
  out = {};
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 tells SDL to close rw, whether or not the load succeeds.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &len)) {
    why = std::string("damaged WAV file: ") + SDL_GetError();
    return false;
  }
  if (spec.channels < 1 || spec.channels > 2 || spec.freq < 1000 || spec.freq > 192000) {
    SDL_FreeWAV(data);
    why = "unsupported WAV channel count or rate";
    return false;
  }
  SDL_AudioCVT cvt;
  // Channels and rate are the same on both sides, so only the sample format can change.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
    SDL_FreeWAV(data);
    why = "unsupported WAV sample format";
    return false;
  }
  // SDL converts in place, so the buffer needs room for the grown data: 1000 bytes of 8-bit sound
  // have a len_mult of 2 and take 2000 bytes, which become 1000 samples.
  std::vector<Uint8> work(static_cast<size_t>(len) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(work.data(), data, len);
  SDL_FreeWAV(data);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    why = "cannot convert the WAV samples";
    return false;
  }
  // len_cvt is the length after a conversion; without one the loaded length still holds.
  size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  out.rate = spec.freq;
  out.channels = spec.channels;
  out.samples.resize(outBytes / 2);
  std::memcpy(out.samples.data(), work.data(), out.samples.size() * 2);
  if (out.samples.empty()) {
    why = "no WAV audio";
    return false;
  }
  return true;
}

bool DecodeSound(const std::string& bytes, bool speexAllowed, TAudioData& out, std::string& why,
                 bool samplesWanted) {
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, out, why);
  if (!LooksLikeOgg(bytes)) {
    why = bytes.empty() ? "empty file" : "not an Ogg, Speex or WAV file";
    return false;
  }
  // Which codec: the first page's first packet says (it fits in the first page).
  std::vector<TOggPacket> packets;
  if (!ReadOggPackets(bytes, packets, why)) return false;
  if (IsSpeexHeader(packets[0].data)) {
    // Checked only after the header is recognised, so the reason names the unregistered source and
    // not an unknown format.
    if (!speexAllowed) {
      why = "Speex sound source not registered";
      return false;
    }
    return DecodeSpeex(bytes, out, why);
  }
  // Walked once: the Vorbis decoder need not walk it again.
  if (FirstPacketIsVorbis(packets[0].data)) return DecodeWalkedVorbis(bytes, out, why, samplesWanted);
  why = "an Ogg stream that is neither Vorbis nor Speex";
  return false;
}

}  // namespace engine
