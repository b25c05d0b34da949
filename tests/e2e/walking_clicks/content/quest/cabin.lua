-- A sub-scene with nothing in it: while it is open the room below is covered.
scene_spec = {}
