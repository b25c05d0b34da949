-- a close-up script that forgot its scene_spec
local nothing = 1
