game:Set("dock_loads", game:Get("dock_loads") + 1)
scene_spec = { actorlist = { { name = "post", pos = { 400, 300 } } } }
