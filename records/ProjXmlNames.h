#pragma once

#include <span>
#include <string_view>

// Names and keywords of the "proj" element that its writer and its reader share.
namespace projxml {

inline constexpr const char* kUnitWords[] = {"mins", "hours", "days", "weeks", "months"};
inline constexpr const char* kScheduleDisplayWords[] = {"automatic", "english"};
inline constexpr const char* kNavigatorCodeWords[] = {"none", "long", "short"};
inline constexpr const char* kProgressWords[] = {"normal", "work", "physical"};
inline constexpr const char* kRollupWords[] = {"none", "sum", "min", "max", "earliest", "latest"};

// The field whose document name is exactly the text (the lowest id when several share it);
// -1 when none. One hash look-up.
int FieldIdFromXmlName(std::string_view name);

// The task attributes the writer emits by value type, in the order they are written.
extern const std::span<const char* const> kPercentAttributes;
extern const std::span<const char* const> kTextAttributes;
extern const std::span<const char* const> kWorkAttributes;
extern const std::span<const char* const> kDurationAttributes;
extern const std::span<const char* const> kCostAttributes;
extern const std::span<const char* const> kDateAttributes;
extern const std::span<const char* const> kFlagAttributes;
extern const std::span<const char* const> kNumberAttributes;
extern const std::span<const char* const> kEnumAttributes;

} // namespace projxml
