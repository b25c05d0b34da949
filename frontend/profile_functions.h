#pragma once
// The profile's script globals and STARTMODE, on the front-end script's state.
void RegisterProfileFunctions();
