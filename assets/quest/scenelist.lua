-- The demo's scenes as the scene chooser offers them ({label, folder, name}),
-- and the cursors ({name, image, hotspot x, hotspot y}).
scenelist = {
  { "scene_beach", "quest/beach/", "beach" },
  { "scene_tavern", "quest/tavern/", "tavern" },
  { "scene_jungle", "quest/jungle/", "jungle" },
  { "scene_deck", "quest/deck/", "deck" },
}

cursorlist = {
  { "cursor", "cursor/cursor", 1, 1 },
  { "cursor_inactive", "cursor/cursor_inactive", 1, 1 },
  { "cursor_object", "cursor/cursor_object", 12, 12 },
  { "crackers", "cursor/crackers", 15, 15 },
  { "pieces_o_eight", "cursor/pieces_o_eight", 15, 15 },
  { "rope", "cursor/rope", 15, 15 },
  { "key", "cursor/key", 15, 15 },
  { "flag", "cursor/flag", 15, 15 },
}

-- Ranks by score ({label, lowest score}).
ranklist = {
  { "rank_castaway", 0 },
  { "rank_deckhand", 50 },
  { "rank_pirate", 150 },
  { "rank_captain", 300 },
}
