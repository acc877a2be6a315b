#pragma once
// A structured value of the local store: none, bool, number, text, list, or object with
// text keys. Values are plain data: copying one copies everything below it, so nothing read
// from the store aliases what the store keeps.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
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

// The members of an object, sorted by key and unique, as a map keeps them, but in one
// block: a slot object has dozens of members, and one allocation each made every load of a
// save pay for dozens. Built in key order (emplace_hint at end(), after reserve) each member
// goes in at the back. Keys must not be changed through an iterator. Adding or removing a
// member moves the others, so a reference to a member holds only until then.
template <class V>
class Members {
 public:
  using key_type = std::string;
  using mapped_type = V;
  using value_type = std::pair<std::string, V>;
  using container_type = std::vector<value_type>;
  using iterator = typename container_type::iterator;
  using const_iterator = typename container_type::const_iterator;
  using size_type = size_t;

  Members() = default;
  // As a map takes a list: in key order, the first of equal keys kept.
  Members(std::initializer_list<value_type> init) : items_(init) {
    std::stable_sort(items_.begin(), items_.end(), [](const value_type& a, const value_type& b) { return a.first < b.first; });
    items_.erase(std::unique(items_.begin(), items_.end(),
                             [](const value_type& a, const value_type& b) { return a.first == b.first; }),
                 items_.end());
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  const_iterator cbegin() const { return items_.cbegin(); }
  const_iterator cend() const { return items_.cend(); }
  size_type size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  void reserve(size_type n) { items_.reserve(n); }

  iterator lower_bound(std::string_view key) { return begin() + (std::as_const(*this).lower_bound(key) - cbegin()); }
  const_iterator lower_bound(std::string_view key) const {
    return std::lower_bound(items_.begin(), items_.end(), key,
                            [](const value_type& item, std::string_view k) { return std::string_view(item.first) < k; });
  }
  iterator find(std::string_view key) { return begin() + (std::as_const(*this).find(key) - cbegin()); }
  const_iterator find(std::string_view key) const {
    const const_iterator it = lower_bound(key);
    return it != end() && std::string_view(it->first) == key ? it : end();
  }
  bool contains(std::string_view key) const { return find(key) != end(); }
  size_type count(std::string_view key) const { return contains(key) ? 1 : 0; }
  V& at(std::string_view key) { return const_cast<V&>(std::as_const(*this).at(key)); }
  const V& at(std::string_view key) const {
    const const_iterator it = find(key);
    if (it == end()) throw std::out_of_range("no member " + std::string(key));
    return it->second;
  }
  V& operator[](std::string_view key) { return try_emplace(key).first->second; }

  // Adds a member unless the key is taken; the member under the key either way.
  template <class K, class... A>
  std::pair<iterator, bool> try_emplace(K&& key, A&&... args) {
    const std::string_view k(key);
    const iterator it = lower_bound(k);
    if (it != end() && std::string_view(it->first) == k) return {it, false};
    return {items_.emplace(it, std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                           std::forward_as_tuple(std::forward<A>(args)...)),
            true};
  }
  template <class K, class... A>
  std::pair<iterator, bool> emplace(K&& key, A&&... args) {
    return try_emplace(std::forward<K>(key), std::forward<A>(args)...);
  }
  // Adds at `hint` when the key belongs right there (the end, for a build in key order),
  // else as emplace would.
  template <class K, class... A>
  iterator emplace_hint(const_iterator hint, K&& key, A&&... args) {
    const std::string_view k(key);
    const bool after_prev = hint == cbegin() || std::string_view(std::prev(hint)->first) < k;
    const bool before_next = hint == cend() || k < std::string_view(hint->first);
    if (after_prev && before_next)
      return items_.emplace(hint, std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                            std::forward_as_tuple(std::forward<A>(args)...));
    return try_emplace(std::forward<K>(key), std::forward<A>(args)...).first;
  }
  template <class K, class M>
  std::pair<iterator, bool> insert_or_assign(K&& key, M&& value) {
    auto [it, added] = try_emplace(std::forward<K>(key), std::forward<M>(value));
    if (!added) it->second = std::forward<M>(value);
    return {it, added};
  }

  iterator erase(const_iterator at) { return items_.erase(at); }
  size_type erase(std::string_view key) {
    const const_iterator it = find(key);
    if (it == end()) return 0;
    items_.erase(it);
    return 1;
  }

  friend bool operator==(const Members& a, const Members& b) { return a.items_ == b.items_; }

 private:
  container_type items_;
};
}  // namespace detail

class Value {
 public:
  using List = std::vector<Value>;
  using Object = detail::Members<Value>;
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
  // Member for writing: turns a non-object into an empty object first. The reference holds
  // until a member is added to or removed from this object.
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
