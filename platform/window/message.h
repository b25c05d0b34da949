#pragma once
// TMessage: what windows tell each other (a button was pressed, a slider moved,
// a modal should close). Addressed by window id, so a message to a window that
// is gone is simply dropped.
#include <cstdint>
#include <string>

namespace engine {

enum MessageKind : int {
  kMsgNone = 0,
  kMsgClose = 1,
  kMsgButtonPressed = 3,
  kMsgTextEdited = 7,
  kMsgSliderChanged = 9,
  kMsgSliderReleased = 10,
  kMsgPageUp = 11,
  kMsgPageDown = 12,
};

struct TMessage {
  int kind = kMsgNone;
  std::string name;
  uint32_t sender = 0;  // window id, 0 for none
  uint32_t target = 0;  // window id, 0 for none

  TMessage() = default;
  TMessage(int k, std::string n, uint32_t from = 0, uint32_t to = 0)
      : kind(k), name(std::move(n)), sender(from), target(to) {}
};

}  // namespace engine
