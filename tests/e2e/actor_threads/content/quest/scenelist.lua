scenelist = { { "scene_ship", "quest/", "ship" }, { "scene_wreck", "quest/", "wreck" } }
