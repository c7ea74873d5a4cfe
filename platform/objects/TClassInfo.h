// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "objects/TTypeInfo.h"

class TObject;
class TComponent;
struct TClassInfo;

enum class TTypeKind { tkInteger, tkFloat, tkBoolean, tkString, tkEnumeration, tkSet, tkClass, tkMethod };

using TNotifyEvent = std::function<void(TObject* sender)>;

// A property's value as the registry passes it: integers, enumeration ordinals and sets as
// std::int64_t, floats as double, booleans, strings and event handlers as themselves.
using TValue = std::variant<std::monostate, std::int64_t, double, bool, std::string, TNotifyEvent>;

// A published property: how to read and write it on an instance of its class.
struct TPropInfo {
    std::string_view Name;
    TTypeKind Kind;
    const TTypeInfo* EnumType = nullptr; // tkEnumeration and tkSet
    TValue (*Get)(const TObject&) = nullptr;
    void (*Set)(TObject&, const TValue&) = nullptr;
    TObject* (*Object)(TObject&) = nullptr; // tkClass: the nested object, such as Position
};

// A published field of a form, filled with the component of the same name.
struct TFieldInfo {
    std::string_view Name;
    std::string_view TypeName;
    bool (*Assign)(TObject& form, TComponent* component) = nullptr; // false if the class does not fit
};

// A published method, bound to an event by name. Its handler is written for senders of one class
// (TObject for any sender), and sees no other: the reader refuses to bind it to an event of another
// class's object, and a bound handler refuses a sender of another class before it runs, so that
// no handler casts its sender itself.
struct TMethodInfo {
    std::string_view Name;
    const TClassInfo& (*SenderClass)() = nullptr;
    bool (*TakesSender)(const TObject* sender) = nullptr;
    TNotifyEvent (*BindTo)(TObject& instance, std::string_view name) = nullptr;

    // The handler on instance, as an event's value.
    TNotifyEvent Bind(TObject& instance) const { return BindTo(instance, Name); }
};

// A class's published face, declared once per class and chained to its base class's.
struct TClassInfo {
    std::string_view Name;
    const TClassInfo* Parent = nullptr;
    std::vector<TPropInfo> Properties = {};
    std::vector<TFieldInfo> Fields = {};
    std::vector<TMethodInfo> Methods = {};

    // Look-ups walk the base classes and match without regard to case.
    const TPropInfo* FindProperty(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
};

// Why handler cannot take sender: "PlotClick takes its sender as a TEasingPlot, and actReplayAll
// is a TAction".
std::string SenderMismatch(std::string_view handler, const TClassInfo& senderClass, const TObject* sender);
// Throws EComponentError with SenderMismatch's message.
[[noreturn]] void RefuseSender(std::string_view handler, const TClassInfo& senderClass, const TObject* sender);

namespace PublishDetail {

// Taken by the Publish that PUBLISHED_CLASS supplies: a conversion, so that a class's own
// Publish(TClassInfo&) is the better match whenever there is one.
struct TNothingToPublish {
    TNothingToPublish(TClassInfo&) {} // converts on purpose
};

// A class's table, chained to its base's and filled by publish. Out of line and given the base's
// accessor rather than its table, so that a class's accessor holds one guarded call and not
// those of all its bases.
TClassInfo Build(std::string_view name, const TClassInfo& (*parent)(), void (*publish)(TClassInfo&));

} // namespace PublishDetail

// Declares a class's published face, at the top of its body: PUBLISHED_CLASS(TControl, TTreeObject).
// A class that adds properties, fields or methods declares `static void Publish(TClassInfo& info);`
// right after it and defines it to list them; one that adds none writes nothing more. The base's
// are found through the chain. Registering a class or publishing a field of it fails to compile
// unless the class itself says PUBLISHED_CLASS, so a class cannot silently answer with its base's
// table.
// clang-format off
#define PUBLISHED_CLASS(Self, Base)                                                                   \
public:                                                                                               \
    using TThisClass = Self;                                                                          \
    static const TClassInfo& StaticClassInfo()                                                        \
    {                                                                                                 \
        static_assert(std::is_base_of_v<Base, Self> && !std::is_same_v<Base, Self>);                  \
        static const TClassInfo info = PublishDetail::Build(                                          \
            #Self, &Base::StaticClassInfo, [](TClassInfo& built) { Publish(built); });                \
        return info;                                                                                  \
    }                                                                                                 \
    const TClassInfo& ClassInfo() const override                                                      \
    {                                                                                                 \
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(*this)>, Self>,                     \
                      "PUBLISHED_CLASS names another class");                                         \
        return StaticClassInfo();                                                                     \
    }                                                                                                 \
                                                                                                      \
private:                                                                                              \
    /* Gives way to the class's own Publish(TClassInfo&), when it declares one. */                    \
    static void Publish(PublishDetail::TNothingToPublish) {}                                          \
                                                                                                      \
public:
// clang-format on

// True for a class that declares its own published face with PUBLISHED_CLASS.
template <class T>
constexpr bool IsPublishedClass = std::is_same_v<typename T::TThisClass, T>;

namespace PropertyDetail {

template <class M>
struct TMember;
template <class C, class R>
struct TMember<R (C::*)() const> {
    using Class = C;
    using Type = std::remove_cvref_t<R>;
};
template <class C, class R>
struct TMember<R (C::*)()> {
    using Class = C;
    using Type = std::remove_cvref_t<R>;
};
template <class C, class A>
struct TMember<void (C::*)(A)> {
    using Class = C;
    using Type = std::remove_cvref_t<A>;
};

template <class T>
struct TIsSet : std::false_type {};
template <class E>
struct TIsSet<TSet<E>> : std::true_type {
    using Enum = E;
};

template <class T>
constexpr TTypeKind KindOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return TTypeKind::tkBoolean;
    else if constexpr (std::is_floating_point_v<T>)
        return TTypeKind::tkFloat;
    else if constexpr (std::is_integral_v<T>)
        return TTypeKind::tkInteger;
    else if constexpr (std::is_enum_v<T>)
        return TTypeKind::tkEnumeration;
    else if constexpr (TIsSet<T>::value)
        return TTypeKind::tkSet;
    else if constexpr (std::is_same_v<T, std::string>)
        return TTypeKind::tkString;
    else {
        static_assert(std::is_same_v<T, TNotifyEvent>, "unsupported property type");
        return TTypeKind::tkMethod;
    }
}

template <class T>
TValue ToValue(const T& v)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, TNotifyEvent>)
        return v;
    else if constexpr (std::is_floating_point_v<T>)
        return double(v);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return std::int64_t(v);
    else
        return std::int64_t(v.Bits());
}

template <class T>
T FromValue(const TValue& v)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, TNotifyEvent>)
        return std::get<T>(v);
    else if constexpr (std::is_floating_point_v<T>)
        return T(std::get<double>(v));
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return T(std::get<std::int64_t>(v));
    else
        return T::FromBits(std::uint64_t(std::get<std::int64_t>(v)));
}

template <class T>
const TTypeInfo* EnumTypeOf()
{
    if constexpr (std::is_enum_v<T>)
        return TypeInfo<T>();
    else if constexpr (TIsSet<T>::value)
        return TypeInfo<typename TIsSet<T>::Enum>();
    else
        return nullptr;
}

} // namespace PropertyDetail

// A property with a reader and a writer, e.g. Property<&TControl::Width, &TControl::SetWidth>("Width").
// Its kind follows from the reader's type.
template <auto Getter, auto Setter>
TPropInfo Property(std::string_view name)
{
    using namespace PropertyDetail;
    using C = typename TMember<decltype(Getter)>::Class;
    using T = typename TMember<decltype(Getter)>::Type;
    using A = typename TMember<decltype(Setter)>::Type;
    static_assert(std::is_same_v<T, A>, "reader and writer disagree on the type");
    return {name, KindOf<T>(), EnumTypeOf<T>(),
            [](const TObject& o) { return ToValue<T>((static_cast<const C&>(o).*Getter)()); },
            [](TObject& o, const TValue& v) { (static_cast<C&>(o).*Setter)(FromValue<T>(v)); }, nullptr};
}

// A nested object reached through its owner, e.g. ObjectProperty<&TControl::Position>("Position").
template <auto Getter>
TPropInfo ObjectProperty(std::string_view name)
{
    using C = typename PropertyDetail::TMember<decltype(Getter)>::Class;
    return {name, TTypeKind::tkClass, nullptr, nullptr, nullptr,
            [](TObject& o) -> TObject* { return &(static_cast<C&>(o).*Getter)(); }};
}

template <auto Member>
struct TFieldOf;
template <class C, class T, T* C::*Member>
struct TFieldOf<Member> {
    static bool Assign(TObject& form, TComponent* component)
    {
        auto* typed = dynamic_cast<T*>(component);
        if (!typed)
            return false;
        static_cast<C&>(form).*Member = typed;
        return true;
    }
    static std::string_view TypeName()
    {
        static_assert(IsPublishedClass<T>, "a published field's class needs PUBLISHED_CLASS");
        return T::StaticClassInfo().Name;
    }
};

// A published field, e.g. Field<&TForm3::Button1>("Button1").
template <auto Member>
TFieldInfo Field(std::string_view name)
{
    return {name, TFieldOf<Member>::TypeName(), &TFieldOf<Member>::Assign};
}

namespace PropertyDetail {

// Any sender, even none, for a handler that takes a TObject; an object of S or of a class derived
// from it for one that takes an S.
template <class S>
bool TakesSender(const TObject* sender)
{
    if constexpr (std::is_same_v<S, TObject>)
        return true;
    else
        return dynamic_cast<const S*>(sender) != nullptr;
}

} // namespace PropertyDetail

// A published method, e.g. Method<&TForm3::FormCreate>("FormCreate"). The class of its parameter
// is the class of sender it handles: void PlotClick(TEasingPlot* sender) sees only plots.
template <auto M>
TMethodInfo Method(std::string_view name)
{
    using C = typename PropertyDetail::TMember<decltype(M)>::Class;
    using P = typename PropertyDetail::TMember<decltype(M)>::Type;
    static_assert(std::is_pointer_v<P>, "a handler takes its sender by pointer");
    using S = std::remove_const_t<std::remove_pointer_t<P>>;
    static_assert(std::is_base_of_v<TObject, S> && IsPublishedClass<S>,
                  "a handler's sender is a framework class that says PUBLISHED_CLASS");
    return {name, &S::StaticClassInfo, &PropertyDetail::TakesSender<S>,
            [](TObject& instance, std::string_view handler) -> TNotifyEvent {
                auto* self = &static_cast<C&>(instance);
                return [self, handler](TObject* sender) {
                    if (!PropertyDetail::TakesSender<S>(sender))
                        RefuseSender(handler, S::StaticClassInfo(), sender);
                    (self->*M)(static_cast<S*>(sender));
                };
            }};
}
