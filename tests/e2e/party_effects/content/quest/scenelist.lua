scenelist = { { "scene_glade", "quest/", "glade" } }
