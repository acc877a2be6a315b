/*
 * Keeps the installed clipboard in a service slot whose type names MemoryClipboard as the
 * fallback.
 */
#include "platform/clipboard.h"

#include "platform/service_slot.h"

namespace plat {

using Clipboard_slot = ServiceSlot<Clipboard, MemoryClipboard>;
Clipboard& clipboard() { return Clipboard_slot::get(); }
void set_clipboard(std::shared_ptr<Clipboard> c) { Clipboard_slot::set(std::move(c)); }

}  // namespace plat
