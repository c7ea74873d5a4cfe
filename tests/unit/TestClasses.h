// SPDX-License-Identifier: MIT
#pragma once

// Tiny plain classes for unit tests: a shape with a published property of each kind, a non-visual
// note, and a form that publishes fields and handlers for the reader to fill and bind.
// Call RegisterTestClasses() in a fixture before reading a definition that names them.

#include <string>
#include <string_view>
#include <vector>

#include "animation/Curve.h"
#include "objects/TTreeObject.h"
#include "objects/TPosition.h"
#include "streaming/TClassRegistry.h"

enum class TTestFlag { tfRound, tfFilled, tfShadow };

template <>
inline const TTypeInfo* TypeInfo<TTestFlag>()
{
    static constexpr std::string_view names[] = {"tfRound", "tfFilled", "tfShadow"};
    static constexpr TTypeInfo info{"TTestFlag", names};
    return &info;
}

using TTestFlags = TSet<TTestFlag>;

// The lives of the test objects, so a test can see that each was destroyed exactly once.
// Destroyed is never cleared for you: clear it where a test starts counting.
struct TTestRecord {
    static inline int Alive = 0;
    static inline std::vector<std::string> Destroyed;
};

class TTestShape : public TTreeObject {
    PUBLISHED_CLASS(TTestShape, TTreeObject)
    static void Publish(TClassInfo& info);

public:
    TTestShape() { ++TTestRecord::Alive; }
    ~TTestShape() override
    {
        TTestRecord::Destroyed.push_back(Name());
        --TTestRecord::Alive;
    }

    TPosition& Position() { return FPosition; }
    float Width() const { return FWidth; }
    void SetWidth(float width) { FWidth = width; }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption) { FCaption = caption; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }
    TInterpolationType Interpolation() const { return FInterpolation; }
    void SetInterpolation(TInterpolationType interpolation) { FInterpolation = interpolation; }
    TTestFlags Flags() const { return FFlags; }
    void SetFlags(TTestFlags flags) { FFlags = flags; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& handler) { FOnClick = handler; }

    void Click()
    {
        if (FOnClick)
            FOnClick(this);
    }

    // What the shape saw when Loaded() came, to tell whether it came after the whole definition was read.
    int LoadedCount = 0;
    float WidthWhenLoaded = 0;
    int OwnerComponentsWhenLoaded = 0;

    void Loaded() override
    {
        TTreeObject::Loaded();
        ++LoadedCount;
        WidthWhenLoaded = FWidth;
        OwnerComponentsWhenLoaded = Owner() ? Owner()->ComponentCount() : 0;
    }

private:
    TPosition FPosition;
    float FWidth = 0;
    int FTag = 0;
    std::string FCaption;
    bool FVisible = true;
    TInterpolationType FInterpolation = TInterpolationType::itLinear;
    // Not empty by default, so that reading "Flags = []" has something to clear.
    TTestFlags FFlags{TTestFlag::tfFilled};
    TNotifyEvent FOnClick;
};

inline void TTestShape::Publish(TClassInfo& info)
{
    info.Properties = {
        ObjectProperty<&TTestShape::Position>("Position"),
        Property<&TTestShape::Width, &TTestShape::SetWidth>("Width"),
        Property<&TTestShape::Tag, &TTestShape::SetTag>("Tag"),
        Property<&TTestShape::Caption, &TTestShape::SetCaption>("Caption"),
        Property<&TTestShape::Visible, &TTestShape::SetVisible>("Visible"),
        Property<&TTestShape::Interpolation, &TTestShape::SetInterpolation>("Interpolation"),
        Property<&TTestShape::Flags, &TTestShape::SetFlags>("Flags"),
        Property<&TTestShape::OnClick, &TTestShape::SetOnClick>("OnClick"),
    };
}

// A component with no place in the parent/child tree, like a timer.
class TTestNote : public TComponent {
    PUBLISHED_CLASS(TTestNote, TComponent)
    static void Publish(TClassInfo& info);

public:
    TTestNote() { ++TTestRecord::Alive; }
    ~TTestNote() override
    {
        TTestRecord::Destroyed.push_back(Name());
        --TTestRecord::Alive;
    }

    const std::string& Text() const { return FText; }
    void SetText(const std::string& text) { FText = text; }
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& handler) { FOnChange = handler; }

    void Change()
    {
        if (FOnChange)
            FOnChange(this);
    }

private:
    std::string FText;
    TNotifyEvent FOnChange;
};

inline void TTestNote::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TTestNote::Text, &TTestNote::SetText>("Text"),
        Property<&TTestNote::OnChange, &TTestNote::SetOnChange>("OnChange"),
    };
}

class TTestForm : public TTreeObject {
    PUBLISHED_CLASS(TTestForm, TTreeObject)
    static void Publish(TClassInfo& info);

public: // published: filled from a definition by component name
    TTestShape* Shape1 = nullptr;
    TTestShape* Shape2 = nullptr;
    TTestNote* Note1 = nullptr;

    // Published handlers; each call is logged as "<handler> <sender's name>". The first two take
    // any sender, the others only shapes or only notes.
    void ShapeClick(TObject* sender) { Clicks.push_back("ShapeClick " + NameOf(sender)); }
    void OtherClick(TObject* sender) { Clicks.push_back("OtherClick " + NameOf(sender)); }
    void ShapeOnlyClick(TTestShape* sender) { Clicks.push_back("ShapeOnlyClick " + sender->Name()); }
    void NoteChange(TTestNote* sender) { Clicks.push_back("NoteChange " + sender->Name()); }
    std::vector<std::string> Clicks;

    TTestForm() { ++TTestRecord::Alive; }
    ~TTestForm() override
    {
        TTestRecord::Destroyed.push_back(Name());
        --TTestRecord::Alive;
    }

    int LoadedCount = 0;
    bool FieldsFilledWhenLoaded = false;

    void Loaded() override
    {
        TTreeObject::Loaded();
        ++LoadedCount;
        FieldsFilledWhenLoaded = Shape1 && Shape2 && Note1;
    }

private:
    static std::string NameOf(TObject* sender)
    {
        auto* component = dynamic_cast<TComponent*>(sender);
        return component ? component->Name() : "(none)";
    }
};

inline void TTestForm::Publish(TClassInfo& info)
{
    info.Fields = {
        Field<&TTestForm::Shape1>("Shape1"),
        Field<&TTestForm::Shape2>("Shape2"),
        Field<&TTestForm::Note1>("Note1"),
    };
    info.Methods = {
        Method<&TTestForm::ShapeClick>("ShapeClick"),
        Method<&TTestForm::OtherClick>("OtherClick"),
        Method<&TTestForm::ShapeOnlyClick>("ShapeOnlyClick"),
        Method<&TTestForm::NoteChange>("NoteChange"),
    };
}

inline void RegisterTestClasses()
{
    RegisterClass<TTestShape>();
    RegisterClass<TTestNote>();
    RegisterClass<TTestForm>();
}
