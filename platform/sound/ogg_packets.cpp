/*
 * Feeds a whole file held in memory to libogg, which cuts it into pages and the pages into
 * packets, and accepts it only if the walk ends on an end-of-stream page with no bytes left over.
 * After a failure, packets may still hold those read before the fault.
 */
#include "platform/sound/ogg_packets.h"

#include <ogg/ogg.h>

#include <cstring>

namespace engine {

namespace {
// Keeps libogg's two states tidy on every exit path.
struct OggReader {
  ogg_sync_state sync;
  ogg_stream_state stream;
  bool streamOpen = false;
  OggReader() { ogg_sync_init(&sync); }
  ~OggReader() {
    if (streamOpen) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
  }
};
}  // namespace

bool LooksLikeOgg(const std::string& bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0; }

bool ReadOggPackets(const std::string& bytes, std::vector<TOggPacket>& packets, std::string& why) {
  packets.clear();
  if (!LooksLikeOgg(bytes)) {
    why = "not an Ogg file";
    return false;
  }
  OggReader r;
  char* buf = ogg_sync_buffer(&r.sync, static_cast<long>(bytes.size()));
  if (!buf) {
    why = "out of memory";
    return false;
  }
  std::memcpy(buf, bytes.data(), bytes.size());
  ogg_sync_wrote(&r.sync, static_cast<long>(bytes.size()));

  bool ended = false;
  ogg_page page;
  for (;;) {
    int got = ogg_sync_pageout(&r.sync, &page);
    if (got == 0) break;  // no further whole page
    if (got < 0) {
      why = "damaged Ogg page";
      return false;
    }
    if (ended) {
      why = "data after the end of the stream";
      return false;
    }
    int serial = ogg_page_serialno(&page);
    // The first page must open a stream, and its serial number is the one every later page has to
    // carry.
    if (!r.streamOpen) {
      if (!ogg_page_bos(&page)) {
        why = "the Ogg stream has no beginning page";
        return false;
      }
      ogg_stream_init(&r.stream, serial);
      r.streamOpen = true;
    } else if (serial != r.stream.serialno) {
      why = "more than one Ogg stream";
      return false;
    }
    if (ogg_stream_pagein(&r.stream, &page) != 0) {
      why = "damaged Ogg page";
      return false;
    }
    ogg_packet op;
    int p;
    // A page may complete several packets or none; an unfinished one waits in the stream state for
    // a later page.
    while ((p = ogg_stream_packetout(&r.stream, &op)) != 0) {
      if (p < 0) {
        why = "missing Ogg data";
        return false;
      }
      // The bytes are copied because op.packet points into libogg's own buffer, which later calls
      // reuse.
      packets.push_back({std::string(reinterpret_cast<const char*>(op.packet), static_cast<size_t>(op.bytes)),
                         op.granulepos});
    }
    if (ogg_page_eos(&page)) ended = true;
  }
  // With 5000 bytes fed and whole pages covering 4800, fill is 5000 and returned 4800: the last
  // 200 bytes are a cut-off page.
  if (r.sync.fill > r.sync.returned) {
    why = "truncated (a partial Ogg page at the end)";
    return false;
  }
  if (!ended) {
    why = "truncated (no end-of-stream page)";
    return false;
  }
  if (packets.empty()) {
    why = "the Ogg stream holds no packets";
    return false;
  }
  return true;
}

}  // namespace engine
