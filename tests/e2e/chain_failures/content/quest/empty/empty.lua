-- a scene script that forgot its scene_spec
local nothing = 1
