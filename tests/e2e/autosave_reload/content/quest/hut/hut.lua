scene_spec = { actorlist = {} }
