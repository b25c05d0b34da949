#pragma once
// The text workers: two threads that lay out texts ahead, while the main thread
// goes on (a new layout's texts while its pictures are uploaded and drawn).
// The main thread's layout takes a prepared result when one matches exactly,
// else lays the text out itself; either way the same code draws the same pixels.
#include "platform/render/text_lines.h"

namespace engine {

// Starts the workers now, so that they are waiting by the time a layout queues
// texts (a thread takes a few milliseconds to get going on a busy machine).
// The first reads the font files the settings name meanwhile.
void StartTextPreparation();
// Queues a text (nothing for an empty one, or one queued already).
void PrepareText(const TTextKey& key);
// A prepared result for exactly this key, waiting while a worker is on it;
// false when there is none (never queued, given up, or not started yet: the
// caller is quicker doing it than waiting). A result is handed out once.
bool TakePreparedText(const TTextKey& key, TLaidText& out);
// Waits until the workers have done every text they were given (tests).
void WaitForPreparedTexts();
// Stops the workers and drops what they prepared (before the fonts close).
void StopTextPreparation();

}  // namespace engine
