scenelist = { { "scene_room", "quest/", "room" } }
-- One colour per cursor, so the test can tell them apart on screen.
cursorlist = {
  { "cursor", "cursor/cursor", 0, 0 },
  { "cursor_inactive", "cursor/cursor_inactive", 0, 0 },
  { "cursor_object", "cursor/cursor_object", 0, 0 },
  { "cursor_parrot", "cursor/cursor_parrot", 0, 0 },
}
