/*
 * Appends JSON text to one string as the calls come in, with a single flag, mNeedComma, deciding
 * whether the next element gets a comma in front. Opening a container or writing a key clears the
 * flag; a finished value or a closed container leaves it set. Nesting is not tracked, so the
 * caller must pair each begin with its end and write a key before each value inside an object.
 */
#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/NumberText.h"

namespace pinloop::sim {

void Json::Separate() {
  if (mNeedComma) mOut += ',';
  mNeedComma = true;
}

Json& Json::BeginObject() {
  Separate();
  mOut += '{';
  mNeedComma = false;
  return *this;
}

Json& Json::EndObject() {
  mOut += '}';
  mNeedComma = true;
  return *this;
}

Json& Json::BeginArray() {
  Separate();
  mOut += '[';
  mNeedComma = false;
  return *this;
}

Json& Json::EndArray() {
  mOut += ']';
  mNeedComma = true;
  return *this;
}

Json& Json::Null() {
  Separate();
  mOut += "null";
  return *this;
}

// The key goes out through Value and so gets the same comma and escaping. Clearing the flag
// afterwards keeps a comma from landing between the colon and the value.
Json& Json::Key(std::string_view key) {
  Value(key);
  mOut += ':';
  mNeedComma = false;
  return *this;
}

Json& Json::Value(std::string_view text) {
  Separate();
  mOut += '"';
  for (const char c : text) {
    switch (c) {
      case '"': mOut += "\\\""; break;
      case '\\': mOut += "\\\\"; break;
      case '\n': mOut += "\\n"; break;
      case '\r': mOut += "\\r"; break;
      case '\t': mOut += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          mOut += buf;
        } else {
          mOut += c;
        }
    }
  }
  mOut += '"';
  return *this;
}

Json& Json::Value(double number) {
  Separate();
  // JSON has no infinity or NaN; otherwise the shortest text that reads back exactly.
  if (!std::isfinite(number)) {
    mOut += "null";
    return *this;
  }
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, number);
  mOut.append(buf, result.ptr);
  return *this;
}

Json& Json::Value(long long number) {
  Separate();
  mOut += engine::FormatInt(number);
  return *this;
}

Json& Json::Value(bool flag) {
  Separate();
  mOut += flag ? "true" : "false";
  return *this;
}

}  // namespace pinloop::sim
