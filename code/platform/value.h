#pragma once
// A structured value of the local store: none, bool, number, text, list, or object with
// text keys. Values are plain data: copying one copies everything below it, so nothing read
// from the store aliases what the store keeps.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace plat {

class Value;

namespace detail {
// Owns one T and copies it deeply; lets Value hold containers of itself. A moved-from box
// reads as an empty T (moves stay noexcept, so vectors of values move rather than copy).
template <class T>
class Boxed {
 public:
  Boxed() : p_(std::make_unique<T>()) {}
  explicit Boxed(T v) : p_(std::make_unique<T>(std::move(v))) {}
  Boxed(const Boxed& o) : p_(std::make_unique<T>(o.get())) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& o) {
    if (this != &o) p_ = std::make_unique<T>(o.get());
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;
  T& get() {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }
  const T& get() const {
    static const T empty{};
    return p_ ? *p_ : empty;
  }

 private:
  std::unique_ptr<T> p_;
};
}  // namespace detail

class Value {
 public:
  using List = std::vector<Value>;
  using Object = std::map<std::string, Value, std::less<>>;
  enum class Kind { none, boolean, number, text, list, object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
  Value(T n) : v_(static_cast<double>(n)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(List l) : v_(detail::Boxed<List>(std::move(l))) {}
  Value(Object o) : v_(detail::Boxed<Object>(std::move(o))) {}
  // A stray pointer must not quietly become a bool.
  template <class T>
  Value(T*) = delete;

  static Value list(List l = {}) { return Value(std::move(l)); }
  static Value object(Object o = {}) { return Value(std::move(o)); }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool is_none() const { return kind() == Kind::none; }
  bool is_bool() const { return kind() == Kind::boolean; }
  bool is_number() const { return kind() == Kind::number; }
  bool is_text() const { return kind() == Kind::text; }
  bool is_list() const { return kind() == Kind::list; }
  bool is_object() const { return kind() == Kind::object; }

  // Typed reads: the value when it has that kind, else nothing. No conversions here;
  // readers convert as their own rules say.
  std::optional<bool> as_bool() const;
  std::optional<double> as_number() const;
  const std::string* as_text() const;
  const List* as_list() const;
  List* as_list();
  const Object* as_object() const;
  Object* as_object();

  // Member of an object; none when absent or when this is not an object.
  const Value& operator[](std::string_view key) const;
  // Member for writing: turns a non-object into an empty object first.
  Value& member(std::string_view key);
  bool has(std::string_view key) const;

  // Deep equality; numbers compare as doubles (so NaN differs from itself).
  friend bool operator==(const Value& a, const Value& b);

  // Short readable form for log lines and test messages.
  std::string describe() const;

 private:
  std::variant<std::monostate, bool, double, std::string, detail::Boxed<List>, detail::Boxed<Object>> v_;
};

const char* kind_name(Value::Kind k);

// The stored form of a value: a compact length-prefixed text that keeps every byte of a
// text and every bit of a number (NaN and infinities included).
std::string encode_value(const Value& v);
// Nothing when the text is not a complete, well-formed encoding, or when it nests deeper
// than kMaxValueDepth (deeper than any save needs; it bounds the decoder on hostile input).
std::optional<Value> decode_value(std::string_view data);
inline constexpr int kMaxValueDepth = 200;
// Whether decode_value would take the value back: no element deeper than kMaxValueDepth
// (the value itself is at depth 0). Stores refuse what it would not.
bool within_value_depth(const Value& v);

}  // namespace plat
