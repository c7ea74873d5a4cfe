// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "controls/TFormFactor.h"
#include "objects/TTreeObject.h"
#include "objects/TRectF.h"

class QObject;
class QPainter;
class QWidget;
class QRect;
class TFormWindow;

// A window. Its client area is a canvas: light controls (panels, shapes) are painted on it in tree
// order at their exact float positions, and native controls are Qt widgets placed on it.
class TForm : public TTreeObject {
    PUBLISHED_CLASS(TForm, TTreeObject)
    static void Publish(TClassInfo& info);

public:
    TForm();
    ~TForm() override;

    // Accepted and ignored: the published properties a form definition sets and nothing acts on.
    // They are read and kept as designed, so that a definition loads as its designer wrote it and
    // a program can still read what was designed, but nothing follows them:
    // - Left and Top: the window manager places a new window (and on Wayland no program can);
    // - FormFactor: the screen and the devices the form was designed for; a desktop window does
    //   not change with them;
    // - a control's DisableFocusEffect (TControl): a widget control shows its focus as the
    //   desktop's style does, and a painted control takes none;
    // - a combo box's ListBoxResource (TComboBox): names a style resource of the designer's
    //   toolkit; the drop-down list is drawn in the desktop's style.
    int Left() const { return FLeft; }
    void SetLeft(int left) { FLeft = left; }
    int Top() const { return FTop; }
    void SetTop(int top) { FTop = top; }
    // The window's title, exactly: nothing is added to it.
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Setting the client size sets the designed size, which is also the window's smallest: the
    // controls keep their designed places, so a smaller window would hide some of them. Up to
    // kMaxClientSize, more than any screen shows: the window's picture takes four bytes a device
    // pixel (EPropertyError beyond it, naming the property).
    static constexpr int kMaxClientSize = 8192;
    // Forms are designed with text this many logical pixels high, which the window hands to every
    // widget on it. Points would follow the desktop's font size and DPI, and a larger font would no
    // longer fit the designed sizes.
    static constexpr int kDesignedFontPixels = 12;
    int ClientWidth() const;
    void SetClientWidth(int width);
    int ClientHeight() const;
    void SetClientHeight(int height);
    TFormFactor& FormFactor() { return FFormFactor; } // accepted and ignored, as Left says

    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& handler) { FOnCreate = handler; }

    // Raises OnCreate; the form's creator calls it once, after the definition has loaded.
    void DoCreate();
    void Show();
    void Close();
    bool Visible() const;

    // Schedules a repaint of every device pixel r touches, in client coordinates: Qt merges what is
    // scheduled into one repaint and posts the window an update request, which the frame clock
    // sends at the end of its tick, so what a tick moved is painted in that tick.
    void Invalidate(const TRectF& r);
    // The Qt window, for native controls to sit on and for tests to drive.
    QWidget* Window() const;
    // The form whose window this is, or nullptr.
    static TForm* FromWindow(const QObject* window);

private:
    friend class TFormWindow;
    void PaintControls(QPainter& painter, const TRectF& dirty) const;

    std::unique_ptr<TFormWindow> FWindow; // ours; it has no Qt parent
    int FLeft = 0;
    int FTop = 0;
    TFormFactor FFormFactor;
    TNotifyEvent FOnCreate;
};
