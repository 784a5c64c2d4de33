/*
 * Checks that a registry creates objects by the exact, case-sensitive name they were registered
 * under, refuses a name already taken, and gives null for an unknown name or a wrong type.
 */
#include "platform/RuntimeClass.h"

#include <gtest/gtest.h>

namespace {
struct Shape {
    int sides = 3;
};
struct Label {
    std::string text = "x";
};
} // namespace

TEST(RuntimeClassRegistry, CreatesRegisteredClassesByExactNameOnly)
{
    tvplatform::RuntimeClassRegistry registry;
    EXPECT_TRUE(registry.Register<Shape>("Shape"));
    // The second argument is the schema number that Find reports below.
    EXPECT_TRUE(registry.Register<Label>("Label", 1));
    EXPECT_FALSE(registry.Register<Label>("Shape")); // taken: the first stays

    auto shape = registry.CreateAs<Shape>("Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->sides, 3);
    EXPECT_NE(registry.Create("Label"), nullptr);
    EXPECT_EQ(registry.Find("Label")->schema, 1u);

    EXPECT_EQ(registry.Create("shape"), nullptr);
    EXPECT_EQ(registry.Create(""), nullptr);
    EXPECT_EQ(registry.CreateAs<Label>("Shape"), nullptr); // another class's name
}

