scenelist = { { "scene_inn", "quest/", "inn" } }
