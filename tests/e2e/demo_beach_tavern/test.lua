-- The demo's first slice, headless (slice.lua holds the play); test2.lua then
-- loads what the chains saved.
-- The slice and its helpers are files of the tests, not of the content.
DemoPlay = RequireHelper("demo_play")
RequireHelper("slice")
TestExit(0)
