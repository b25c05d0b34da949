scenelist = { { "scene_beach", "quest/", "beach" }, { "scene_gems", "quest/", "gems" } }
