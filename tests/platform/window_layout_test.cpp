// Layout files and window styles: how a description becomes a window tree.
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "platform/script.h"
#include "platform/window/button.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"
#include "support/engine_fixture.h"

namespace {

using engine::TWindow;
using engine::TWindowManager;
using engine::TWindowStyle;

// Names itself in Init, as some game windows do; remembers what its style said.
class Renamer : public TWindow {
 public:
  // Registered with the manager as the constructor for the layout word Renamer.
  static std::unique_ptr<TWindow> Create() { return std::make_unique<Renamer>(); }
  // The address of Create serves as the class's identity, so a class needs its own Create for
  // casts to tell it apart.
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "Renamer"; }
  // Asks the base class when the id is not its own, so a Renamer also counts as each of its base
  // classes.
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }
  void Init(TWindowStyle& style) override {
    TWindow::Init(style);
    SetName("self-named");
    size = style.GetInt("size", -1);
    // Read after SetName, so it records the name in force while Init runs, before the layout's own
    // name is applied.
    nameSeenInInit = GetName();
  }
  // Counts the children present at the moment of the call; -1 in the field means the call has not
  // come.
  void PostChildrenInit(TWindowStyle&) override { childrenAtPost = static_cast<int>(GetChildren().size()); }
  int size = 0;
  int childrenAtPost = -1;
  std::string nameSeenInInit;
};

// Starts the engine and registers Renamer before any layout is loaded, so that layouts can use it
// as a constructor like the built-in types.
class WindowLayoutTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    content.Write("scripts/mainloop.lua", "");
    ASSERT_TRUE(Start());
    wm = TWindowManager::GetInstance();
    wm->AddWindowType("Renamer", &Renamer::Create);
    L = wm->GetScript()->GetLuaState();
  }
  // Each call overwrites the same file, which is why the expected reports name layouts/t.lua. The
  // caller owns the returned tree, and it is null when the layout builds no window.
  std::unique_ptr<TWindow> Load(const std::string& text) {
    content.Write("layouts/t.lua", text);
    return wm->LoadLayout("layouts/t.lua");
  }
  void Run(const std::string& code) { ASSERT_TRUE(wm->GetScript()->DoLuaString(code)); }
  TWindowManager* wm = nullptr;
  lua_State* L = nullptr;
};

// A key is looked up in the table itself, then in its named style, then in that style's parents,
// and finally in the style named default. The loopA and loopB styles name each other as parent, so
// the search must notice the cycle.
TEST_F(WindowLayoutTest, StyleKeysFallBackThroughTheNamedChain) {
  Run(R"(
    DefineStyle{ name = "default", size = 1, font = "fonts/default.mvec", shade = "grey" }
    DefineStyle{ name = "base", size = 2, align = 4, flag = true }
    DefineStyle{ name = "derived", parent = "base", size = 3, label = "#from style" }
    DefineStyle{ name = "loopA", parent = "loopB" }
    DefineStyle{ name = "loopB", parent = "loopA", deep = 7 }
  )");
  struct Case {
    const char* table;
    const char* key;
    std::string want;  // the value as a string, "" for the default
  };
  const Case cases[] = {
      {"{ style = 'derived', size = 9 }", "size", "9"},         // the table itself wins
      {"{ style = 'derived' }", "size", "3"},                   // the named style
      {"{ style = 'derived' }", "align", "4"},                  // its parent
      {"{ style = 'derived' }", "shade", "grey"},               // the default at the end
      {"{ style = 'derived' }", "missing", ""},                 // nowhere: the getter's default
      {"{ style = 'derived' }", "name", ""},                    // a style's own name is not inherited
      {"{ style = 'derived' }", "parent", ""},
      {"{ }", "size", "1"},                                     // no style: the default
      {"{ style = 'nosuch' }", "shade", "grey"},                // unknown style: the default
      {"{ style = 'loopA' }", "deep", "7"},                     // a loop ends
      {"{ style = 'loopA' }", "missing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.key);
    ASSERT_EQ(luaL_dostring(L, (std::string("return ") + c.table).c_str()), 0);
    // The style is popped from the Lua stack right after this, so it has to hold its own reference
    // to the table.
    TWindowStyle style(L, -1);
    lua_pop(L, 1);
    EXPECT_EQ(style.GetString(c.key, ""), c.want);
  }
  ASSERT_EQ(luaL_dostring(L, "return { style = 'derived', w = '12', on = 0, c = {0.5, 0, 1}, hex = 'ff000080' }"), 0);
  TWindowStyle style(L, -1);
  lua_pop(L, 1);
  EXPECT_TRUE(style.GetBool("flag", false));
  // Zero counts as false for a style, although Lua itself treats 0 as true.
  EXPECT_FALSE(style.GetBool("on", true));
  // A string that holds a number is converted.
  EXPECT_EQ(style.GetInt("w", 0), 12);
  EXPECT_EQ(style.GetNumber("nothing", 2.5), 2.5);
  engine::TFloatColor c = style.GetColor("c");
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  // A colour table with three components gets full opacity.
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  c = style.GetColor("hex");
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  // The hex form carries alpha last: 80 is 128, and 128 / 255 is about 0.502, hence the tolerance.
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
}

// A name given in the layout is applied after Init and replaces one the window chose for itself.
// Without one in the layout, the window's own choice stays.
TEST_F(WindowLayoutTest, LayoutNameGoesOnAfterInit) {
  auto top = Load("Window{ name = 'top', Renamer{ size = 5 }, Renamer{ name = 'given' } }");
  ASSERT_TRUE(top);
  ASSERT_EQ(top->GetChildren().size(), 2u);
  auto* first = static_cast<Renamer*>(top->GetChildren()[0].get());
  auto* second = static_cast<Renamer*>(top->GetChildren()[1].get());
  EXPECT_EQ(first->GetName(), "self-named");
  EXPECT_EQ(first->size, 5);
  EXPECT_EQ(second->GetName(), "given");
  EXPECT_EQ(second->nameSeenInInit, "self-named");
}

// A description used inside another is adopted and no longer a candidate, so c and the inner b do
// not win. A returned description beats a later one, while a returned value that is not a
// description, such as 42, is ignored.
TEST_F(WindowLayoutTest, TopLevelIsTheReturnedOrTheLastUnadoptedDescription) {
  struct Case {
    const char* text;
    const char* top;
  };
  const Case cases[] = {
      {"Window{ name = 'a' } Window{ name = 'b', Window{ name = 'c' } }", "b"},
      {"local d = Window{ name = 'a' } Window{ name = 'b' } return d", "a"},
      {"Window{ name = 'a', Window{ name = 'b' } }", "a"},
      {"Window{ name = 'a' } local x = Window{ name = 'b' } return 42", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto top = Load(c.text);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetName(), c.top);
  }
}

TEST_F(WindowLayoutTest, ChildrenBuildInOrderBeforeTheParentsPostChildrenInit) {
  auto top = Load(R"(
    Renamer{ name = 'r', x = 5, y = 6, w = 70, h = 80,
      Text{ name = 'one', x = 1, y = 2, w = 30, h = 10, label = '#One' },
      Button{ name = 'two', x = 3, y = 4, w = 30, h = 10, visible = false },
    })");
  ASSERT_TRUE(top);
  auto* r = static_cast<Renamer*>(top.get());
  // Both children were already attached when the parent's PostChildrenInit ran.
  EXPECT_EQ(r->childrenAtPost, 2);
  // The rectangle holds edges, not sizes: 5 + 70 = 75 and 6 + 80 = 86.
  EXPECT_EQ(r->GetRect(), (engine::TIntRect{5, 6, 75, 86}));
  auto* one = engine::WindowCast<engine::TText>(r->FindChildWindow("one"));
  ASSERT_NE(one, nullptr);
  // The leading # marks the label as literal text and is not part of it.
  EXPECT_EQ(one->GetText(), "One");
  // The child's position is added to its parent's: 5 + 1 = 6 and 6 + 2 = 8, then 30 and 10 more
  // for the far edges.
  EXPECT_EQ(one->GetScreenRect(), (engine::TIntRect{6, 8, 36, 18}));
  TWindow* two = r->GetChildren()[1].get();
  EXPECT_EQ(two->GetName(), "two");
  EXPECT_NE(engine::WindowCast<engine::TButton>(two), nullptr);
  // WindowCast gives null for a window of another kind instead of a wrong pointer.
  EXPECT_EQ(engine::WindowCast<engine::TText>(two), nullptr);
  EXPECT_FALSE(two->IsVisible());
  EXPECT_TRUE(two->IsEnabled());
}

// Registering a name again replaces its constructor, even for a built-in type, so a game can put
// its own class behind an existing layout word.
TEST_F(WindowLayoutTest, LaterRegistrationReplacesTheConstructor) {
  wm->AddWindowType("Text", &Renamer::Create);
  auto top = Load("Text{ name = 'x' }");
  ASSERT_TRUE(top);
  EXPECT_STREQ(top->GetClassName(), "Renamer");
}

TEST_F(WindowLayoutTest, OpenModalWrapsAPlainWindowAndKeepsAModalAsItIs) {
  content.Write("layouts/plain.lua", "Window{ name = 'panel', x = 100, y = 50, w = 200, h = 100 }");
  content.Write("layouts/modal.lua", "ModalWindow{ name = 'dlg', Window{ name = 'inside' } }");
  engine::TModalWindow* m = wm->OpenModal("layouts/plain.lua");
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->GetClassName(), "TModalWindow");
  // The modal wrapped around a plain window takes over that window's name, so it can be found
  // under the name the layout gave.
  EXPECT_EQ(m->GetName(), "panel");
  ASSERT_EQ(m->GetChildren().size(), 1u);
  // The wrapper does not shift its content: the panel stays at 100,50 on the screen.
  EXPECT_EQ(m->GetChildren()[0]->GetScreenRect(), (engine::TIntRect{100, 50, 300, 150}));
  engine::TModalWindow* d = wm->OpenModal("layouts/modal.lua");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetName(), "dlg");
  EXPECT_EQ(d->GetRect(), (engine::TIntRect{0, 0, 800, 600}));  // a modal without a size covers the screen
  EXPECT_EQ(wm->GetTopModal(), d);
  EXPECT_EQ(wm->FindWindow("inside")->GetModalParent(), d);
}

// A layout with errors yields whatever could be built, plus a single report. The windows described
// before a runtime error survive, as in the second row, but a syntax error builds none.
TEST_F(WindowLayoutTest, BadLayoutsReportOnceAndNeverThrow) {
  struct Case {
    const char* text;
    // An empty string means that no report at all is expected, as for the button whose fields have
    // the wrong types.
    const char* report;  // a piece of the one report
    const char* built;   // the top-level window's name, or "" for none
  };
  const Case cases[] = {
      {"Window{ name = 'a',\n Windw{ name = 'b' },\n Window{ name = 'c' } }", "layouts/t.lua:2: unknown window type 'Windw'", "a"},
      {"Window{ name = 'a' }\nlocal t = nil\nt.x = 1", "layouts/t.lua:3:", "a"},
      {"Window{ name = 'a' \n", "layouts/t.lua:", ""},
      {"return 1", "describes no window", ""},
      {"Window{ name = 'a', Button{ command = 42, images = 'not a table', w = 'x' } }", "", "a"},
      // Nesting made by a loop stops at a hundred levels (building it recursed once a level).
      {"local w = Window{ name = 'leaf' }\nfor i = 1, 100000 do w = Window{ name = 'n' .. i, w } end\n"
       "return Window{ name = 'top', w }",
       "windows nested more than 100 deep", "top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> reports;
    // Set anew for each row, so the reports collected belong to that row's layout alone.
    wm->GetScript()->SetErrorReporter([&](const std::string&, const std::string& m) { reports.push_back(m); });
    auto top = Load(c.text);
    EXPECT_EQ(top ? top->GetName() : "", c.built);
    if (*c.report) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
  // A nil global is still nil in a layout, even where a name is also used as a constructor.
  auto top = Load("Window{ name = tostring(undefinedName) }\nif false then undefinedName{} end");
  ASSERT_TRUE(top);
  // The Lua function tostring gives "nil" for a missing value. The name must not have turned into
  // a constructor just because it is followed by braces later in the text.
  EXPECT_EQ(top->GetName(), "nil");
  // Locals called as constructors, and braces inside strings and comments, are left alone.
  top = Load("local function Row(t) return Window(t) end -- Fake{ }\n"
             "Window{ name = 'a', Row{ name = 'r' }, Text{ name = \"Foo{\", label = [[#Bar{ }]] } }");
  ASSERT_TRUE(top);
  EXPECT_NE(top->FindChildWindow("r"), nullptr);
  // The brace in this name sits inside a string, so it must arrive unchanged.
  auto* t = engine::WindowCast<engine::TText>(top->FindChildWindow("Foo{"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetText(), "Bar{ }");
}

}  // namespace

namespace {

// Uses a bare Lua state without the engine, so the table wrapper is tested on its own.
TEST(LuaRefTest, TablesReadFieldsNestedTablesAndColours) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  ASSERT_EQ(luaL_dostring(L, "return { name = 'n', size = 3, on = true, font = { outline_color = { 1, 0.5, 0 }, "
                             "outline_size = 2 }, 'first', 7 }"), 0);
  {
    // The wrapper keeps the table alive by itself, which allows the pop that follows. The
    // enclosing block makes sure all wrappers are gone before the state is closed.
    engine::TLuaTable t(L, -1);
    lua_pop(L, 1);
    EXPECT_EQ(t.GetString("name"), "n");
    EXPECT_EQ(t.GetNumber("size"), 3);
    EXPECT_TRUE(t.GetBool("on"));
    EXPECT_EQ(t.GetString("missing", "def"), "def");
    // Positions count from 1, as in Lua, and named fields do not shift them.
    EXPECT_EQ(t.GetStringAt(1), "first");
    EXPECT_EQ(t.GetNumberAt(2), 7);
    // Length covers the two unnamed entries and not the named fields.
    EXPECT_EQ(t.Length(), 2);
    engine::TLuaTable font;
    ASSERT_TRUE(t.GetTable("font", font));
    EXPECT_FALSE(t.GetTable("name", font));  // not a table: out keeps what it held
    EXPECT_EQ(font.GetNumber("outline_size"), 2);
    engine::TFloatColor c = font.GetColor("outline_color");
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Moving hands over the reference and leaves the source invalid.
    engine::TLuaTable moved = std::move(font);
    EXPECT_FALSE(font.IsValid());
    EXPECT_TRUE(moved.IsValid());
    // Every read has to leave the Lua stack as it found it; an entry left behind by a getter would
    // show here.
    EXPECT_EQ(lua_gettop(L), 0);
  }
  // Literals built into chunks read back as the same bytes.
  std::string tricky = "a\"b'c\\d\n\r\x01\x7f end";
  ASSERT_EQ(luaL_dostring(L, ("return " + engine::LuaStringLiteral(tricky)).c_str()), 0);
  // The length comes from Lua, so the comparison covers the whole string, control bytes included.
  EXPECT_EQ(std::string(lua_tostring(L, -1), lua_objlen(L, -1)), tricky);
  lua_close(L);
}

}  // namespace
