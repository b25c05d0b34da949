-- An empty room: every scene loads the HUD pieces' atlas.
scene_spec = {}
