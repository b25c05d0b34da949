// The actor's script methods, in their registration order.
#include "framework/lua_binding.h"
#include "platform/lua_values.h"
#include "runtime/actor/actor.h"
#include "runtime/actor/actor_bindings.h"

// Binds script method names to member functions of tGirl on the state L. The quoted string is what
// scripts call, so renaming a C++ member leaves scripts working while changing a string breaks
// them. Two names differ from their member: "LoadAnimFile" and "FaceActor". Members with the plain
// signature int(zuLuaState&), such as WalkTo or OfferChoices, get the state itself, which lets one
// script name accept several argument shapes.
void RegisterActorMethods(zuLuaState& L) {
  LuaRegisterMethod(L, "SetEmotion", &tGirl::SetEmotion);
  LuaRegisterMethod(L, "ClearEmotion", &tGirl::ClearEmotion);
  LuaRegisterMethod(L, "GetEmotion", &tGirl::GetEmotion);
  LuaRegisterMethod(L, "LastingEmotion", &tGirl::LastingEmotion);
  LuaRegisterMethod(L, "QuickEmotion", &tGirl::QuickEmotion);
  LuaRegisterMethod(L, "GetPartyOffset", &tGirl::GetPartyOffset);
  LuaRegisterMethod(L, "SetPartyOffset", &tGirl::SetPartyOffset);
  LuaRegisterMethod(L, "LoadParty", &tGirl::LoadParty);
  LuaRegisterMethod(L, "LoadPartyDepth", &tGirl::LoadPartyDepth);
  LuaRegisterMethod(L, "LoadPartyContainer", &tGirl::LoadPartyContainer);
  LuaRegisterMethod(L, "DumpParty", &tGirl::DumpParty);
  LuaRegisterMethod(L, "IsPartyDone", &tGirl::IsPartyDone);
  LuaRegisterMethod(L, "SetWalkSpeed", &tGirl::SetWalkSpeed);
  // Does not read back what SetWalkSpeed stored: the result is multiplied by GetBGScale, so a
  // speed of 2 at a background scale of 0.5 reads as 1. The setter turns negative speeds into 0.
  LuaRegisterMethod(L, "GetWalkSpeed", &tGirl::GetWalkSpeed);
  LuaRegisterMethod(L, "GetAnimWalkSpeed", &tGirl::GetAnimWalkSpeed);
  LuaRegisterMethod(L, "SetTint", &tGirl::SetTint);
  LuaRegisterMethod(L, "SetAlpha", &tGirl::SetAlpha);
  LuaRegisterMethod(L, "GetAlpha", &tGirl::GetAlpha);
  // Writes one factor to both axes, replacing earlier SetScaleX or SetScaleY values.
  LuaRegisterMethod(L, "SetScale", &tGirl::SetScale);
  LuaRegisterMethod(L, "SetScaleXY", &tGirl::SetScaleXY);
  LuaRegisterMethod(L, "SetScaleX", &tGirl::SetScaleX);
  LuaRegisterMethod(L, "GetScaleX", &tGirl::GetScaleX);
  LuaRegisterMethod(L, "SetScaleY", &tGirl::SetScaleY);
  LuaRegisterMethod(L, "GetScaleY", &tGirl::GetScaleY);
  LuaRegisterMethod(L, "SetShearX", &tGirl::SetShearX);
  LuaRegisterMethod(L, "GetShearX", &tGirl::GetShearX);
  LuaRegisterMethod(L, "SetShearY", &tGirl::SetShearY);
  LuaRegisterMethod(L, "GetShearY", &tGirl::GetShearY);
  LuaRegisterMethod(L, "SetRadians", &tGirl::SetRadians);
  LuaRegisterMethod(L, "GetRadians", &tGirl::GetRadians);
  LuaRegisterMethod(L, "LoadImage", &tGirl::LoadImage);
  LuaRegisterMethod(L, "HasGraphics", &tGirl::HasGraphics);
  LuaRegisterMethod(L, "GetImageSize", &tGirl::GetImageSize);
  LuaRegisterMethod(L, "LoadAnimFile", &tGirl::RegisterAnimFile);
  LuaRegisterMethod(L, "DumpAnimFile", &tGirl::DumpAnimFile);
  // Plays only from the asset already in the sprite and returns false when the name is not there.
  // PlayAnim first consults the animation map and may swap the sprite's file, then ends in this
  // same call. Both clear the mirroring in flipped.
  LuaRegisterMethod(L, "PlayAnim_LL", &tGirl::PlayAnim_LL);
  LuaRegisterMethod(L, "PlayAnim", &tGirl::PlayAnim);
  LuaRegisterMethod(L, "SetMode", &tGirl::SetMode);
  LuaRegisterMethod(L, "GetMode", &tGirl::GetMode);
  LuaRegisterMethod(L, "Signal", &tGirl::Signal);
  LuaRegisterMethod(L, "Expire", &tGirl::Expire);
  LuaRegisterMethod(L, "AddFlag", &tGirl::AddFlag);
  LuaRegisterMethod(L, "ClearFlag", &tGirl::ClearFlag);
  LuaRegisterMethod(L, "TestFlag", &tGirl::TestFlag);
  LuaRegisterMethod(L, "LoadZone", &tGirl::LoadZone);
  LuaRegisterMethod(L, "DumpZone", &tGirl::DumpZone);
  LuaRegisterMethod(L, "GetZoneWalkToPoint", &tGirl::GetZoneWalkToPoint);
  LuaRegisterMethod(L, "SetPointAtCursor", &tGirl::SetPointAtCursor);
  // Compares with the final walk target, not with the next waypoint of the route.
  LuaRegisterMethod(L, "AtTarget", &tGirl::AtTarget);
  LuaRegisterMethod(L, "Face", &tGirl::Face);
  LuaRegisterMethod(L, "FaceNow", &tGirl::FaceNow);
  LuaRegisterMethod(L, "FaceActor", &tGirl::LuaFaceActor);
  LuaRegisterMethod(L, "GetCurFacing", &tGirl::GetCurFacing);
  LuaRegisterMethod(L, "GetCurFacing4", &tGirl::GetCurFacing4);
  LuaRegisterMethod(L, "SetDesiredAngle", &tGirl::SetDesiredAngle);
  LuaRegisterMethod(L, "SetDepthMode", &tGirl::SetDepthMode);
  LuaRegisterMethod(L, "SetDepthValue", &tGirl::SetDepthValue);
  LuaRegisterMethod(L, "GetDepthValue", &tGirl::GetDepthValue);
  LuaRegisterMethod(L, "GetPosition", &tGirl::GetPosition);
  LuaRegisterMethod(L, "GetScreenPosition", &tGirl::GetScreenPosition);
  LuaRegisterMethod(L, "SetPositionXY", &tGirl::SetPositionXY);
  LuaRegisterMethod(L, "SetPosition", &tGirl::SetPosition);
  LuaRegisterMethod(L, "JumpToNamedPoint", &tGirl::JumpToNamedPoint);
  LuaRegisterMethod(L, "JumpToPoint", &tGirl::JumpToPoint);
  // Keeps the other coordinate: from (10, 20), JumpToPointX(50) jumps to (50, 20).
  LuaRegisterMethod(L, "JumpToPointX", &tGirl::JumpToPointX);
  LuaRegisterMethod(L, "JumpToPointY", &tGirl::JumpToPointY);
  LuaRegisterMethod(L, "GetPolyName", &tGirl::GetPolyName);
  LuaRegisterMethod(L, "WalkTo", &tGirl::WalkTo);
  LuaRegisterMethod(L, "StopWalking", &tGirl::StopWalking);
  LuaRegisterMethod(L, "WalkToXY", &tGirl::WalkToXY);
  LuaRegisterMethod(L, "Spawn", &tGirl::Spawn);
  LuaRegisterMethod(L, "StartProc", &tGirl::StartProc);
  LuaRegisterMethod(L, "SetSaySpec", &tGirl::SetSaySpec);
  LuaRegisterMethod(L, "ModifySaySpec", &tGirl::ModifySaySpec);
  // Clears the talking flag and picks a new animation, but leaves the speech sprites attached;
  // StopSpeech is the member that detaches them too.
  LuaRegisterMethod(L, "StopMouth", &tGirl::StopMouth);
  LuaRegisterMethod(L, "Say", &tGirl::Say);
  LuaRegisterMethod(L, "SayRawEx", &tGirl::SayRawEx);
  LuaRegisterMethod(L, "SayRaw", &tGirl::SayRaw);
  LuaRegisterMethod(L, "SayRawBG", &tGirl::SayRawBG);
  LuaRegisterMethod(L, "TextToImage", &tGirl::TextToImage);
  LuaRegisterMethod(L, "AltTextToImage", &tGirl::AltTextToImage);
  LuaRegisterMethod(L, "SetPolygon", &tGirl::SetPolygon);
  LuaRegisterMethod(L, "OfferChoices", &tGirl::OfferChoices);
  // Click sets this before it decides whether the actor reacts, so an actor that ignores the click
  // still reports true.
  LuaRegisterMethod(L, "WasClicked", &tGirl::WasClicked);
  LuaRegisterMethod(L, "GetBGScale", &tGirl::GetBGScale);
}

int ReadBubbleValue(lua_State* L) {
  int value = 0;
  // The type is tested first because Lua counts the number 0 as true: lua_toboolean alone would
  // turn a bubble value of 0 into 1. A numeric string such as "2" is not LUA_TNUMBER and gives 0.
  if (lua_type(L, -1) == LUA_TBOOLEAN) value = lua_toboolean(L, -1) ? 1 : 0;
  else if (lua_type(L, -1) == LUA_TNUMBER) value = engine::LuaToInt(L, -1);
  // Runs for every type, nil included, so the caller must have pushed exactly one value and must
  // not pop it again.
  lua_pop(L, 1);
  return value;
}
