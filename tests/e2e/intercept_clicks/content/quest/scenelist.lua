scenelist = { { "scene_room", "quest/", "room" }, { "scene_cabin", "quest/", "cabin" } }
