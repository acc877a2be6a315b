/*
 * Turns a Value tree into tagged, length-prefixed text and back, and implements the typed reads,
 * member access and equality of Value. put writes a tag letter and then the payload, recursing
 * into lists and objects; Reader follows the same grammar with a single cursor. The depth check
 * and the reader both count the outermost value as depth 0 against one limit. encode_value does
 * not test the depth itself, so a caller that needs the text to be readable again asks
 * within_value_depth first.
 */
#include "platform/value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace plat {
namespace {

// One shared empty value gives operator[] something lasting to refer to on a miss, so chained
// lookups through absent members simply end in none.
const Value& none_value() {
  static const Value v;
  return v;
}

constexpr int kMaxDepth = kMaxValueDepth;

// Gives up at the first element past the limit, so the recursion itself stays bounded. A list at
// depth 200 passes only when it is empty, since its items would be at 201.
bool within_depth(const Value& v, int depth) {
  if (depth > kMaxDepth) return false;
  if (const auto* l = v.as_list()) {
    for (const auto& item : *l)
      if (!within_depth(item, depth + 1)) return false;
  } else if (const auto* o = v.as_object()) {
    for (const auto& [k, item] : *o)
      if (!within_depth(item, depth + 1)) return false;
  }
  return true;
}

// The colon ends the digits, so a payload that starts with a digit is not taken for part of the
// count: the text 42 becomes s2:42.
void put_count(std::string& out, size_t n) {
  out += std::to_string(n);
  out += ':';
}

void put_bytes(std::string& out, std::string_view s) {
  put_count(out, s.size());
  out += s;
}

// A list of true and the text ab becomes l2:ts2:ab, and an object with a = 1 becomes o1:1:an1;
// with the key written as bare bytes, without a tag.
void put(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::none: out += 'z'; break;
    case Value::Kind::boolean: out += *v.as_bool() ? 't' : 'f'; break;
    case Value::Kind::number: {
      char buf[64];
      // Without a precision, to_chars writes the shortest form that reads back as the same double,
      // whatever the locale. It carries no length, so a semicolon ends it.
      auto res = std::to_chars(buf, buf + sizeof buf, *v.as_number());
      out += 'n';
      out.append(buf, res.ptr);
      out += ';';
      break;
    }
    case Value::Kind::text:
      out += 's';
      put_bytes(out, *v.as_text());
      break;
    case Value::Kind::list:
      out += 'l';
      put_count(out, v.as_list()->size());
      for (const auto& item : *v.as_list()) put(out, item);
      break;
    case Value::Kind::object:
      out += 'o';
      put_count(out, v.as_object()->size());
      for (const auto& [k, item] : *v.as_object()) {
        put_bytes(out, k);
        put(out, item);
      }
      break;
  }
}

// A false from any method leaves the cursor wherever reading stopped, so the whole decode must be
// given up, as decode_value does.
struct Reader {
  std::string_view in;
  size_t at = 0;

  bool count(size_t& n) {
    size_t start = at;
    n = 0;
    while (at < in.size() && in[at] >= '0' && in[at] <= '9') {
      // A thirteenth digit is refused, which keeps n below 10^12 and so from wrapping in a 64-bit
      // size_t.
      if (at - start >= 12) return false;
      n = n * 10 + static_cast<size_t>(in[at] - '0');
      ++at;
    }
    if (at == start || at >= in.size() || in[at] != ':') return false;
    ++at;
    // Every element takes at least one byte, so a count beyond the rest is a lie.
    return n <= in.size() - at;
  }

  bool bytes(std::string& s) {
    size_t n;
    if (!count(n)) return false;
    // count has already made sure that n bytes remain, so substr cannot come up short.
    s.assign(in.substr(at, n));
    at += n;
    return true;
  }

  bool value(Value& v, int depth) {
    if (depth > kMaxDepth || at >= in.size()) return false;
    char tag = in[at++];
    switch (tag) {
      case 'z': v = Value(); return true;
      case 't': v = Value(true); return true;
      case 'f': v = Value(false); return true;
      case 'n': {
        size_t end = in.find(';', at);
        if (end == std::string_view::npos || end == at) return false;
        double d = 0;
        auto res = std::from_chars(in.data() + at, in.data() + end, d);
        // The number must fill the whole span up to the semicolon: 1x; stops at the x and is
        // refused, and so is a number too large for a double.
        if (res.ec != std::errc() || res.ptr != in.data() + end) return false;
        at = end + 1;
        v = Value(d);
        return true;
      }
      case 's': {
        std::string s;
        if (!bytes(s)) return false;
        v = Value(std::move(s));
        return true;
      }
      case 'l': {
        size_t n;
        if (!count(n)) return false;
        Value::List list;
        // The reserve relies on the check in count: without it a few bytes claiming 999999999999
        // items would ask for a huge block.
        list.reserve(n);
        for (size_t i = 0; i < n; ++i) {
          Value item;
          if (!value(item, depth + 1)) return false;
          list.push_back(std::move(item));
        }
        v = Value(std::move(list));
        return true;
      }
      case 'o': {
        size_t n;
        if (!count(n)) return false;
        Value::Object obj;
        for (size_t i = 0; i < n; ++i) {
          std::string key;
          if (!bytes(key)) return false;
          // Keys are written sorted and unique; anything else was not written by us.
          if (i > 0 && !(std::prev(obj.end())->first < key)) return false;
          Value item;
          if (!value(item, depth + 1)) return false;
          // The key is known to follow the last one, so the hint at end() holds and the member is
          // appended without a search.
          obj.emplace_hint(obj.end(), std::move(key), std::move(item));
        }
        v = Value(std::move(obj));
        return true;
      }
      default: return false;
    }
  }
};

// The budget is a soft limit on the whole output, tested only between items, so a single long text
// is still written in full. Nested calls share out, so once it is past the budget each enclosing
// container with items left ends in "..." too.
void describe_to(std::string& out, const Value& v, int budget) {
  switch (v.kind()) {
    case Value::Kind::none: out += "none"; break;
    case Value::Kind::boolean: out += *v.as_bool() ? "true" : "false"; break;
    case Value::Kind::number: {
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, *v.as_number());
      out.append(buf, res.ptr);
      break;
    }
    case Value::Kind::text: out += '"' + *v.as_text() + '"'; break;
    case Value::Kind::list: {
      out += '[';
      bool first = true;
      for (const auto& item : *v.as_list()) {
        if (!first) out += ", ";
        first = false;
        if (out.size() > static_cast<size_t>(budget)) { out += "..."; break; }
        describe_to(out, item, budget);
      }
      out += ']';
      break;
    }
    case Value::Kind::object: {
      out += '{';
      bool first = true;
      for (const auto& [k, item] : *v.as_object()) {
        if (!first) out += ", ";
        first = false;
        if (out.size() > static_cast<size_t>(budget)) { out += "..."; break; }
        out += k + ": ";
        describe_to(out, item, budget);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::optional<bool> Value::as_bool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  return std::nullopt;
}
std::optional<double> Value::as_number() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  return std::nullopt;
}
const std::string* Value::as_text() const { return std::get_if<std::string>(&v_); }
// A moved-from box still counts as a list and reads as empty, so null means only that the kind is
// different.
const Value::List* Value::as_list() const {
  auto* b = std::get_if<detail::Boxed<List>>(&v_);
  return b ? &b->get() : nullptr;
}
Value::List* Value::as_list() {
  auto* b = std::get_if<detail::Boxed<List>>(&v_);
  return b ? &b->get() : nullptr;
}
const Value::Object* Value::as_object() const {
  auto* b = std::get_if<detail::Boxed<Object>>(&v_);
  return b ? &b->get() : nullptr;
}
Value::Object* Value::as_object() {
  auto* b = std::get_if<detail::Boxed<Object>>(&v_);
  return b ? &b->get() : nullptr;
}

const Value& Value::operator[](std::string_view key) const {
  if (const Object* o = as_object()) {
    auto it = o->find(key);
    if (it != o->end()) return it->second;
  }
  return none_value();
}

Value& Value::member(std::string_view key) {
  if (!is_object()) v_ = detail::Boxed<Object>();
  Object& o = *as_object();
  auto it = o.find(key);
  // Inserting may move the whole block, so the iterator is taken from emplace; the old one is no
  // longer valid.
  if (it == o.end()) it = o.emplace(std::string(key), Value()).first;
  return it->second;
}

// Tells an absent member from one that holds none, which operator[] cannot.
bool Value::has(std::string_view key) const {
  const Object* o = as_object();
  return o && o->find(key) != o->end();
}

// Comparing the kinds first makes the dereferences below valid. Objects keep their keys sorted, so
// the order in which members were added makes no difference.
bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::none: return true;
    case Value::Kind::boolean: return *a.as_bool() == *b.as_bool();
    case Value::Kind::number: return *a.as_number() == *b.as_number();
    case Value::Kind::text: return *a.as_text() == *b.as_text();
    case Value::Kind::list: return *a.as_list() == *b.as_list();
    case Value::Kind::object: return *a.as_object() == *b.as_object();
  }
  return false;
}

std::string Value::describe() const {
  std::string out;
  describe_to(out, *this, 200);
  return out;
}

const char* kind_name(Value::Kind k) {
  switch (k) {
    case Value::Kind::none: return "none";
    case Value::Kind::boolean: return "bool";
    case Value::Kind::number: return "number";
    case Value::Kind::text: return "text";
    case Value::Kind::list: return "list";
    case Value::Kind::object: return "object";
  }
  return "?";
}

std::string encode_value(const Value& v) {
  std::string out;
  put(out, v);
  return out;
}

bool within_value_depth(const Value& v) { return within_depth(v, 0); }

std::optional<Value> decode_value(std::string_view data) {
  Reader r{data};
  Value v;
  // Bytes left over are an error: tt would read as true with one t remaining, and is refused.
  if (!r.value(v, 0) || r.at != data.size()) return std::nullopt;
  return v;
}

}  // namespace plat
