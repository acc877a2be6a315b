/*
 * Keeps one program-wide maker of the root object, which must be set before make_root() to take
 * effect; with none set, or when it returns null, the test scene is shown instead.
 */
#include "host/root_factory.h"

#include "host/window/test_scene.h"
#include "platform/log.h"

namespace host {
namespace {

RootFactory& factory() {
  // Built on first use, so it is ready however early a caller sets it.
  static RootFactory f;
  return f;
}

}  // namespace

void set_root_factory(RootFactory f) { factory() = std::move(f); }
bool has_root_factory() { return static_cast<bool>(factory()); }

std::shared_ptr<plat::DisplayObject> make_root() {
  if (factory()) {
    if (auto root = factory()()) return root;
    plat::log("host: the root factory made nothing; showing the test scene");
  }
  return make_test_scene();
}

}  // namespace host
