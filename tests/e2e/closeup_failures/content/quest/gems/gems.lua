scene_spec = { actorlist = { { name = "gem" } } }
