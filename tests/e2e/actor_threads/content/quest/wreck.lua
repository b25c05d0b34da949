scene_spec = { actorlist = { { name = "hull" }
