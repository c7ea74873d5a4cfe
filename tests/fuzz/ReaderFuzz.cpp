// SPDX-License-Identifier: MIT
// libFuzzer target for the form reader: any text, read into the program's own form class and into
// the unit tests' form, must either load or fail with an EReadError (or another of the framework's
// exceptions, raised by a component as it loads) whose message is whole, printable UTF-8. Anything
// else (a crash, a sanitizer report, a leak, a stray exception) is a finding.
//
// The controls are Qt widgets, which this target leaves out: stand-ins with the same names and
// published properties take their place, so that forms/Main.form reads as it does in the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "../unit/TestClasses.h"
#include "../unit/streaming/PrintableUtf8.h"
#include "animation/TFloatAnimation.h"
#include "animation/TManualClock.h"
#include "objects/Exceptions.h"
#include "objects/TPosition.h"
#include "streaming/TClassRegistry.h"
#include "streaming/TReader.h"

enum class TDeviceKind { dkDesktop, dkPhone, dkTablet };

template <>
const TTypeInfo* TypeInfo<TDeviceKind>()
{
    static constexpr std::string_view names[] = {"dkDesktop", "dkPhone", "dkTablet"};
    static constexpr TTypeInfo info{"TDeviceKind", names};
    return &info;
}

namespace {

class TControl : public TTreeObject {
    PUBLISHED_CLASS(TControl, TTreeObject)

public:
    TPosition& Position() { return FPosition; }
    float Width() const { return FWidth; }
    void SetWidth(float width) { FWidth = width; }
    float Height() const { return FHeight; }
    void SetHeight(float height) { FHeight = height; }
    bool DisableFocusEffect() const { return FDisableFocusEffect; }
    void SetDisableFocusEffect(bool disable) { FDisableFocusEffect = disable; }
    const std::string& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const std::string& name) { FAccessibleName = name; }

private:
    TPosition FPosition;
    float FWidth = 0;
    float FHeight = 0;
    bool FDisableFocusEffect = true;
    std::string FAccessibleName;
};

void TControl::Publish(TClassInfo& info)
{
    info.Properties = {
        ObjectProperty<&TControl::Position>("Position"),
        Property<&TControl::Width, &TControl::SetWidth>("Width"),
        Property<&TControl::Height, &TControl::SetHeight>("Height"),
        Property<&TControl::DisableFocusEffect, &TControl::SetDisableFocusEffect>("DisableFocusEffect"),
        Property<&TControl::AccessibleName, &TControl::SetAccessibleName>("AccessibleName"),
    };
}

class TButton : public TControl {
    PUBLISHED_CLASS(TButton, TControl)

public:
    const std::string& Text() const { return FText; }
    void SetText(const std::string& text) { FText = text; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& handler) { FOnClick = handler; }

private:
    std::string FText;
    TNotifyEvent FOnClick;
};

void TButton::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TButton::Text, &TButton::SetText>("Text"),
        Property<&TButton::OnClick, &TButton::SetOnClick>("OnClick"),
    };
}

class TRadioButton : public TButton {
    PUBLISHED_CLASS(TRadioButton, TButton)

public:
    bool IsChecked() const { return FChecked; }
    void SetIsChecked(bool checked) { FChecked = checked; }
    const std::string& GroupName() const { return FGroupName; }
    void SetGroupName(const std::string& name) { FGroupName = name; }

private:
    bool FChecked = false;
    std::string FGroupName;
};

void TRadioButton::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TRadioButton::IsChecked, &TRadioButton::SetIsChecked>("IsChecked"),
        Property<&TRadioButton::GroupName, &TRadioButton::SetGroupName>("GroupName"),
    };
}

class TComboBox : public TControl {
    PUBLISHED_CLASS(TComboBox, TControl)

public:
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index) { FItemIndex = index; }
    const std::string& ListBoxResource() const { return FResource; }
    void SetListBoxResource(const std::string& resource) { FResource = resource; }

private:
    int FItemIndex = -1;
    std::string FResource;
};

void TComboBox::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TComboBox::ItemIndex, &TComboBox::SetItemIndex>("ItemIndex"),
        Property<&TComboBox::ListBoxResource, &TComboBox::SetListBoxResource>("ListBoxResource"),
    };
}

class TPanel : public TControl {
    PUBLISHED_CLASS(TPanel, TControl)
};

void TPanel::Publish(TClassInfo&) {}

class TCircle : public TControl {
    PUBLISHED_CLASS(TCircle, TControl)
};

void TCircle::Publish(TClassInfo&) {}

class TFormFactor : public TObject {
    PUBLISHED_CLASS(TFormFactor, TObject)

public:
    int Width() const { return FWidth; }
    void SetWidth(int width) { FWidth = width; }
    int Height() const { return FHeight; }
    void SetHeight(int height) { FHeight = height; }
    TSet<TDeviceKind> Devices() const { return FDevices; }
    void SetDevices(TSet<TDeviceKind> devices) { FDevices = devices; }

private:
    int FWidth = 0;
    int FHeight = 0;
    TSet<TDeviceKind> FDevices;
};

void TFormFactor::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TFormFactor::Width, &TFormFactor::SetWidth>("Width"),
        Property<&TFormFactor::Height, &TFormFactor::SetHeight>("Height"),
        Property<&TFormFactor::Devices, &TFormFactor::SetDevices>("Devices"),
    };
}

class TForm3 : public TTreeObject {
    PUBLISHED_CLASS(TForm3, TTreeObject)

public:
    TButton* Button1 = nullptr;
    TComboBox* cbbInterpolation = nullptr;
    TPanel* Panel1 = nullptr;
    TCircle* Circle1 = nullptr;
    TComboBox* cbbAnimation = nullptr;
    TFloatAnimation* FloatAnimation1 = nullptr;
    TRadioButton* rbTFloatAnimation = nullptr;
    TRadioButton* rbAnimationFloat = nullptr;

    void FormCreate(TObject*) {}
    void Button1Click(TObject*) {}

    int Left() const { return FLeft; }
    void SetLeft(int left) { FLeft = left; }
    int Top() const { return FTop; }
    void SetTop(int top) { FTop = top; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption) { FCaption = caption; }
    int ClientWidth() const { return FClientWidth; }
    void SetClientWidth(int width) { FClientWidth = width; }
    int ClientHeight() const { return FClientHeight; }
    void SetClientHeight(int height) { FClientHeight = height; }
    TFormFactor& FormFactor() { return FFormFactor; }
    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& handler) { FOnCreate = handler; }

private:
    int FLeft = 0;
    int FTop = 0;
    std::string FCaption;
    int FClientWidth = 0;
    int FClientHeight = 0;
    TFormFactor FFormFactor;
    TNotifyEvent FOnCreate;
};

void TForm3::Publish(TClassInfo& info)
{
    info.Properties = {
        Property<&TForm3::Left, &TForm3::SetLeft>("Left"),
        Property<&TForm3::Top, &TForm3::SetTop>("Top"),
        Property<&TForm3::Caption, &TForm3::SetCaption>("Caption"),
        Property<&TForm3::ClientWidth, &TForm3::SetClientWidth>("ClientWidth"),
        Property<&TForm3::ClientHeight, &TForm3::SetClientHeight>("ClientHeight"),
        ObjectProperty<&TForm3::FormFactor>("FormFactor"),
        Property<&TForm3::OnCreate, &TForm3::SetOnCreate>("OnCreate"),
    };
    info.Fields = {
        Field<&TForm3::Button1>("Button1"),
        Field<&TForm3::cbbInterpolation>("cbbInterpolation"),
        Field<&TForm3::Panel1>("Panel1"),
        Field<&TForm3::Circle1>("Circle1"),
        Field<&TForm3::cbbAnimation>("cbbAnimation"),
        Field<&TForm3::FloatAnimation1>("FloatAnimation1"),
        Field<&TForm3::rbTFloatAnimation>("rbTFloatAnimation"),
        Field<&TForm3::rbAnimationFloat>("rbAnimationFloat"),
    };
    info.Methods = {
        Method<&TForm3::FormCreate>("FormCreate"),
        Method<&TForm3::Button1Click>("Button1Click"),
    };
}

template <class TRoot>
void Read(std::string_view text)
{
    auto root = std::make_unique<TRoot>();
    try {
        ReadComponent(*root, text, "Fuzz.form");
    } catch (const Exception& e) {
        if (!IsPrintableUtf8(e.what()))
            std::abort();
    }
    // Anything else escapes, and libFuzzer reports it.
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterTestClasses();
    RegisterClass<TButton>();
    RegisterClass<TCircle>();
    RegisterClass<TComboBox>();
    RegisterClass<TFloatAnimation>();
    RegisterClass<TPanel>();
    RegisterClass<TRadioButton>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An animation enabled in the text starts when the form has loaded, and needs a clock.
    const TManualClock clock;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Read<TForm3>(text);
    Read<TTestForm>(text);
    return 0;
}
