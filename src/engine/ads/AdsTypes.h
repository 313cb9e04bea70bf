#pragma once
// Value types of the ads platform: requests, errors, revenue figures,
// rewards and the consent status.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct AdRequest {};

struct AdError {
  int code = 0;
  std::string message;
};
using LoadAdError = AdError;

enum class AdPrecision : std::int32_t { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

// Revenue of one impression, in millionths of the currency unit.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
  AdPrecision precision = AdPrecision::Unknown;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

enum class ConsentStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct FormError {
  int code = 0;
  std::string message;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

std::string_view EnumName(AdPrecision value);
std::span<const AdPrecision> EnumMembers(AdPrecision);
std::string_view EnumName(ConsentStatus value);
std::span<const ConsentStatus> EnumMembers(ConsentStatus);

}  // namespace engine
