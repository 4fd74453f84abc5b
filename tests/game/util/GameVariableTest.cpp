#include <gtest/gtest.h>

#include "game/util/GameVariable.h"

namespace Trelvex {
namespace {

TEST(GameVariableTest, SharedValuesResetToTheirDefaultsAndReferencesChooseTheirSource) {
    GameVariables variables;
    auto speed = variables.get<float>("speed");
    speed->DefaultValue = 2.0f;
    speed->Value = 5.0f;
    // Writer and reader meet on the same variable whatever order they ask in.
    FloatReference reader = variables.reference<float>("speed");
    EXPECT_EQ(reader.Value(), 5.0f);
    reader.SetValue(7.0f);
    EXPECT_EQ(speed->Value, 7.0f);
    // Same name, another type: another variable.
    EXPECT_EQ(variables.get<int>("speed")->Value, 0);

    variables.enableAll();
    EXPECT_EQ(speed->Value, 2.0f);
    speed->Value = 3.0f;
    speed->SaveValueAsDefault();
    variables.enableAll();
    EXPECT_EQ(speed->Value, 3.0f);

    reader.UseConstant = true;
    reader.ConstantValue = 9.0f;
    EXPECT_EQ(reader.Value(), 9.0f);
    reader.SetValue(1.0f);
    EXPECT_EQ(speed->Value, 3.0f);

    // A reference told to use a variable it does not have reads its constant.
    StringReference unwired;
    unwired.UseConstant = false;
    unwired.ConstantValue = "fallback";
    EXPECT_EQ(unwired.Value(), "fallback");
}

}  // namespace
}  // namespace Trelvex
