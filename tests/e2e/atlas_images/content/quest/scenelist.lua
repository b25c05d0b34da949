scenelist = { { "scene_room", "quest/", "room" } }
