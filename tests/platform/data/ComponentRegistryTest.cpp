/*
 * Checks which component types the registry turns away and how it treats a name that two types
 * share. A refusal is verified in three ways: the false result, the reason in the log, and a
 * lookup by name that still finds nothing. No test here undoes its registrations.
 */
#include <gtest/gtest.h>

#include "FixtureAssets.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"

using namespace platform;

namespace {

// Derives a cloneable type but would be copied as its base: instances would lose it silently.
class Sliced : public fixture::Tint {};
// Inherits Component directly, with no Copyable in between to give it a clone of its own type.
class Uncloneable : public Component {};
// Cloning is in order here; the field name alone is the problem, because field keys match in any
// letter case and "type" already names the component.
class WithTypeField : public Copyable<WithTypeField> {
  public:
    int Type = 0;
    PLATFORM_JSON_FIELDS(Type)
};

namespace other {
// The registered name leaves out the namespace, so this type and fixture::Marker both come to
// "Marker".
class Marker : public Copyable<Marker> {};
}  // namespace other

TEST(ComponentRegistryTest, RefusesTypesThatTemplatesCouldNotCarry) {
    const struct {
        bool (*registerType)();
        const char* name;
        const char* reason;
    } cases[] = {
        {&RegisterComponent<Sliced>, "Sliced", "does not clone itself"},
        {&RegisterComponent<Uncloneable>, "Uncloneable", "does not clone itself"},
        {&RegisterComponent<WithTypeField>, "WithTypeField", "a field named 'Type' hides the type key"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a reason logged for one type cannot satisfy the check of
        // the next.
        LogCapture log;
        EXPECT_FALSE(c.registerType()) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name << ": " << ::testing::PrintToString(log.Lines());
        EXPECT_EQ(FindComponentType(c.name), nullptr) << c.name;
    }
}

TEST(ComponentRegistryTest, ANameBelongsToOneType) {
    EXPECT_TRUE(RegisterComponent<fixture::Marker>());
    EXPECT_TRUE(RegisterComponent<fixture::Marker>()) << "registering again is harmless";
    LogCapture log;
    EXPECT_FALSE(RegisterComponent<other::Marker>());
    EXPECT_TRUE(log.Contains("another type is registered under that name"));
    const ComponentType* marker = FindComponentType("Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->type, std::type_index(typeid(fixture::Marker)));
    EXPECT_NE(dynamic_cast<fixture::Marker*>(marker->create().get()), nullptr);
}

}  // namespace
