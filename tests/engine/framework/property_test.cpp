/*
 * Checks typed properties, signals, values read from text and property sets: which changes are
 * announced, how linked properties pass values on, and which misuse stops the engine. A property
 * tells its signal about a change, and a set tells its listeners, whose calls are gathered into
 * one string so that their order counts too. The death cases are stored as functions and run in
 * child processes, and the calls after them show the nearest valid use.
 */
#include "engine/framework/property_set.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace IPE {
namespace {

// Each call appends a space, a mark and a name: +a for added, -b for removed, a>flag for renamed,
// :flag for a new type and =flag for a new value. Comparing the whole text also catches calls that
// should not have come.
struct Journal : IPropertySetListener {
    void onPropertyRemoved(CPropertySet*, IPropertyBase* property) override { text += " -" + property->getName(); }
    void onPropertyAdded(CPropertySet*, IPropertyBase* property) override { text += " +" + property->getName(); }
    void onPropertyNameChanged(CPropertySet*, const QString& old, IPropertyBase* property) override
    {
        text += ' ' + old + '>' + property->getName();
    }
    void onPropertyTypeChanged(CPropertySet*, IPropertyBase* property) override { text += " :" + property->getName(); }
    void onPropertyChanged(CPropertySet*, const IPropertyBase* property) override
    {
        text += " =" + property->getName();
    }
    void onPropertySetRebuilt(CPropertySet*) override { text += " rebuilt"; }

    QString text;
};

// Properties are given the address of this definition, so it has to outlive them. Tests that
// change a definition work on a copy.
const CPropertyDef kNumber{"number", {}, {}, EPropertyType::Int};

TEST(Property, AnnouncesOnlyAcceptedChanges)
{
    TProperty<int> number(&kNumber, 1, [](int value) { return value > 0; });
    std::vector<int> heard;
    number.m_ChangeSignal.connect(
        [&](const IPropertyBase*, const CAny& value) { heard.push_back(any_cast<int>(value)); });

    // Setting 1 changes nothing and is not announced, 2 is heard, and -3 is turned down by the
    // check. Then init stores 4 silently, and initAndSignal announces it although the value is the
    // same, which leaves 2 and 4.
    number.set(1);
    number.set(2);
    number.set(-3);
    EXPECT_EQ(number.get(), 2);
    number.init(4);
    number.initAndSignal(4);
    EXPECT_EQ(heard, (std::vector{2, 4}));
}

TEST(Property, FollowsItsTargetUntilSetOrUntilEitherGoes)
{
    auto target = std::make_unique<TProperty<int>>(&kNumber, 5);
    TProperty<int> follower(&kNumber, 0), last(&kNumber, 0);
    follower.connectTo(target.get());
    last.connectTo(&follower);
    // This follower is gone by the end of the line, so the target must have forgotten it before
    // its next change.
    TProperty<int>(&kNumber, 0).connectTo(target.get());

    target->set(6);
    EXPECT_EQ(last.get(), 6);
    // Setting a follower directly cuts its link to the target but not the links of those that
    // follow it. The last one therefore gets 7 and never sees the 8.
    follower.set(7);
    target->set(8);
    EXPECT_EQ(last.get(), 7);

    follower.connectTo(target.get());
    // The target goes while it is still followed. The follower must drop its link and keep working
    // for the one behind it.
    target.reset();
    follower.set(9);
    EXPECT_EQ(last.get(), 9);
}

TEST(Signal, KeepsAConnectionThatItsHandleIsGivenAgain)
{
    CSignal signal;
    int calls = 0;
    {
        const CSignalConnection connection = signal.connect([&](const IPropertyBase*, const CAny&) { ++calls; });
        CSignalScopedConnection held;
        held = connection;
        // Giving the handle the connection it already holds must not disconnect it, as would
        // happen if the old one were released without a look at the new one. The end of the block
        // does disconnect it, so only the first of the two signals is counted.
        held = connection;
        signal.invoke(nullptr, 1);
    }
    signal.invoke(nullptr, 2);
    EXPECT_EQ(calls, 1);
}

TEST(PropertyValue, ReadsItsTextForm)
{
    using enum EPropertyType;
    // Each case gives a type, the text to read and the text written back. A hexadecimal number is
    // not read as an integer, and 70000 exceeds the 32767 that a short can hold, so both give 0. A
    // real is written with six significant digits. Vectors drop surplus parts and take 0 for empty
    // or absent ones, and an unknown type gives empty text.
    const std::tuple<EPropertyType, const char*, const char*> cases[] = {
        {Bool, "true", "0"},
        {Bool, "-3", "1"},
        {Int, "0x10", "0"},
        {Short, "70000", "0"},
        {Real, " 1234567 ", "1.23457e+06"},
        {Vector2D, "1.5,2,7", "1.5,2"},
        {Vector4D, "1,,3", "1,0,3,0"},
        {Point, "0.1,0.2", "0.1,0.2"},
        {EPropertyType(99), "1", ""},
    };
    for (const auto& [type, text, written] : cases)
        EXPECT_EQ(SPropertyValue::createFromString(type, text).toString(), written) << text;
}

TEST(CustomPropertySet, IsEditedAndCopiedWithItsListenersTold)
{
    CCustomPropertySet set, copy;
    Journal journal;
    set.addListener(&journal);
    set.addProperty("a", SPropertyValue("text"));
    set.addProperty("b", EPropertyType::Int)->m_pOptions =
        std::make_shared<PropertyOptions>(PropertyOptions{{"two", 2}});
    // A name already in use and a matrix type are both refused with a null result, and the journal
    // shows no trace of either.
    EXPECT_FALSE(set.addProperty("a", EPropertyType::Int));
    EXPECT_FALSE(set.addProperty("c", EPropertyType::Matrix4x4));

    set.changePropertyName("a", "flag");
    set.changePropertyType("flag", EPropertyType::Bool);
    // Of the three entries only the flag is applied: the text does not fit the integer b, and the
    // last name does not exist. The journal accordingly has a single =flag.
    EXPECT_EQ(set.setValueMap({{"flag", {true}}, {"b", {"wrong type"}}, {"unknown", {1}}}).size(), 1);
    set.getProperty("b")->setByOptionValue("two");
    // Taken before b is removed, the copy must keep b together with its options, whatever happens
    // to the original afterwards.
    copy.initFromSet(set);
    set.removeProperty("b");

    EXPECT_EQ(journal.text, " +a +b a>flag :flag =flag =b -b");
    EXPECT_EQ(copy.getPropertyVector().front()->getName(), "flag");
    EXPECT_EQ(copy.getProperty("b")->getOptionName(), "two");
}

TEST(PropertyDeathTest, BrokenInvariantStopsTheEngineNamingTheFailedExpression)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const CPropertyDef text{"text", {}, {}, EPropertyType::String};
    // The first pattern of each kind of misuse matches the failed expression itself, so rewording
    // an assertion in the engine breaks its case here. Field names are tried at 4 and -1, just
    // outside the valid range of 0 to 3.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { any_cast<int>(CAny(QString("5"))); }, "Bad cast from type .* to .*\\n.*assertion \\(0\\) failed"},
        {[&] { TProperty<int>(&kNumber, 0).connectTo(std::make_unique<TProperty<QString>>(&text, "").get()); },
         "assertion \\(getType\\(\\) == property->getType\\(\\)\\) failed"},
        {[] { TProperty<int>(&kNumber, 0).getOptionName(); }, "assertion \\(options != 0\\) failed"},
        {[] { TProperty<int>(&kNumber, 0).setByOptionValue("one"); }, "assertion \\(options != 0\\) failed"},
        {[] { CPropertyDef(kNumber).setFieldName(4, "V"); },
         "assertion \\(\\(index > -1\\) && \\(index < 4\\)\\) failed"},
        {[] { CPropertyDef(kNumber).setFieldName(-1, "V"); }, "\\(\\(index > -1\\) && \\(index < 4\\)\\)"},
        {[] { CPropertySet().getProperty("missing"); }, "assertion \\(i != m_PropertyMap.end\\(\\)\\) failed"},
        {[] {
             CCustomPropertySet set;
             set.addProperty("number", EPropertyType::Int);
             // The value type fits the integer property, but the type passed along for checking
             // does not, and that alone stops the engine.
             set.setPropertyImpl<int>("number", 1, EPropertyType::Real);
         },
         "assertion \\(baseProp->getType\\(\\) == typeCheck\\) failed"},
        {[] { CCustomPropertySet().removeProperty("missing"); },
         "assertion \\(defi != m_Definitions.end\\(\\)\\) failed"},
        {[] { CCustomPropertySet().changePropertyName("missing", "b"); },
         "assertion \\(i != m_PropertyMap.end\\(\\)\\) failed"},
        {[] { CCustomPropertySet().changePropertyType("missing", EPropertyType::Bool); },
         "assertion \\(it != m_PropertyMap.end\\(\\)\\) failed"},
    };
    for (const auto& [breaks, message] : cases)
        EXPECT_DEATH(breaks(), message);

    // Within those bounds nothing stops.
    TProperty<int> linked(&kNumber, 0);
    // A null target is accepted and means no link, so there is no type to compare.
    linked.connectTo(nullptr);
    CPropertyDef named(kNumber);
    // Index 3 is the last one allowed, right below the 4 that fails above.
    named.setFieldName(3, "V");
    EXPECT_EQ(named.m_sFieldNames[3], "V");
    CCustomPropertySet set;
    set.addProperty("number", EPropertyType::Int);
    // This is the same call as in the death case, now with the matching type.
    set.setPropertyImpl<int>("number", 4, EPropertyType::Int);
    EXPECT_EQ(set.typedProperty<int>("number").get(), 4);
    set.removeProperty("number");
    EXPECT_FALSE(set.hasProperty("number"));
}

} // namespace
} // namespace IPE
