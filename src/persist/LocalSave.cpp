/*
 * Forwards reads and writes to the current preference store, converting the types that have no
 * slot of their own. Bools become integers, while doubles and 64-bit integers become text.
 * Defaults of the text types go through the same conversion as stored values.
 */
#include "persist/LocalSave.h"

#include "engine/NumberText.h"
#include "engine/PrefStore.h"

namespace pinloop {

namespace {
// Looked up on every call rather than cached, so a change of the current store takes effect at
// once.
engine::PrefStore& Store() { return engine::Prefs::Current(); }
constexpr int kDoubleDigits = 15;
}  // namespace

std::int32_t LocalSave::GetInt(const std::string& key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}
void LocalSave::SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }
float LocalSave::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void LocalSave::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string LocalSave::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
void LocalSave::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool LocalSave::HasKey(const std::string& key) { return Store().HasKey(key); }
void LocalSave::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void LocalSave::DeleteAll() { Store().DeleteAll(); }

bool LocalSave::GetBool(const std::string& key, bool defaultValue) {
  // The default is encoded first, so one comparison covers both cases; a stored 2 reads as false
  // even when the default is true.
  return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}
void LocalSave::SetBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }

std::string LocalSave::DoubleText(double value) { return engine::FormatGeneral(value, kDoubleDigits); }
double LocalSave::ParseDoubleText(std::string_view text) { return engine::ParseDouble(text).value_or(0.0); }
std::string LocalSave::LongText(std::int64_t value) { return engine::FormatInt(value); }
std::int64_t LocalSave::ParseLongText(std::string_view text) { return engine::ParseInt64(text).value_or(0); }

double LocalSave::GetDouble(const std::string& key, double defaultValue) {
  // An absent key takes the default through text and back, which rounds it to 15 digits:
  // 0.1234567890123456 becomes 0.123456789012346.
  return ParseDoubleText(Store().GetString(key, DoubleText(defaultValue)));
}
// Shares its digit count with DoubleText, so stored values and defaults are rounded alike.
void LocalSave::SetDouble(const std::string& key, double value) {
  // Written on every coin change: the store may write the text only when it is read.
  Store().AssignGeneral(key, value, kDoubleDigits);
}

std::int64_t LocalSave::GetLong(const std::string& key, std::int64_t defaultValue) {
  return ParseLongText(Store().GetString(key, LongText(defaultValue)));
}
// Text, because a value such as 5000000000 does not fit the 32-bit integer slot.
void LocalSave::SetLong(const std::string& key, std::int64_t value) { Store().SetString(key, LongText(value)); }

}  // namespace pinloop
