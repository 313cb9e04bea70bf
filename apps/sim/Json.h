/*
 * Calls chain on the same writer and grow one string, which str() hands out by reference and which
 * is complete JSON only once the opened containers are closed.
 */
#pragma once
// A small JSON writer for the runner's state lines.

#include <string>
#include <string_view>

namespace pinloop::sim {

class Json {
 public:
  Json& BeginObject();
  Json& EndObject();
  Json& BeginArray();
  Json& EndArray();
  Json& Key(std::string_view key);
  Json& Value(std::string_view text);
  // Without this overload a string literal would pick Value(bool), since pointer to bool is a
  // built-in conversion and beats the one to string_view.
  Json& Value(const char* text) { return Value(std::string_view(text)); }
  Json& Value(double number);
  Json& Value(long long number);
  Json& Value(int number) { return Value(static_cast<long long>(number)); }
  Json& Value(bool flag);
  Json& Null();
  template <typename T>
  Json& Field(std::string_view key, const T& value) {
    return Key(key).Value(value);
  }
  const std::string& str() const { return mOut; }

 private:
  void Separate();
  std::string mOut;
  bool mNeedComma = false;
};

}  // namespace pinloop::sim
