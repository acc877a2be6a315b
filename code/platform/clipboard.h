#pragma once
// The system clipboard as text. A host installs the real one; until then it is a box in memory.
#include <memory>
#include <string>
#include <string_view>

namespace plat {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string text() = 0;
  virtual void set_text(std::string_view text) = 0;
};

class MemoryClipboard final : public Clipboard {
 public:
  std::string text() override { return text_; }
  void set_text(std::string_view text) override { text_ = text; }

 private:
  std::string text_;
};

Clipboard& clipboard();
void set_clipboard(std::shared_ptr<Clipboard> c);

}  // namespace plat
