// The scene's speech style: what its pointing text and the choice box look like.
#include "runtime/scene/scene.h"
#include "runtime/speech/speech_style.h"

int tScene::SetSaySpec(zuLuaState& L) {
  saySpec = ReadSpeechSpecArg(L.GetState(), 2);
  choices.style = saySpec;
  return 0;
}

int tScene::ModifySaySpec(zuLuaState& L) {
  ModifySpeechSpecArg(L.GetState(), 2, saySpec, "sayspec");
  return 0;
}
