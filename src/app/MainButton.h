#pragma once
// The family of the main screen's seven buttons: a frame, a glow shown while the pointer is over the
// button, and a label. One class serves them all; each member of the family is a row of its table,
// named as the family names its classes (mainBtn3Mc is the guide button, and so on). Frame, glow and
// label take no touches themselves, so a press anywhere on the button goes to the button.

#include <QString>
#include <functional>
#include <memory>

#include "app/Language.h"
#include "stage/Clip.h"

namespace stage {
class SvgPicture;
class TextField;
}  // namespace stage

namespace app {

enum class MainButtonKind {
    mainBtn3Mc,    // the guide button
    mainBtn4Mc,    // zoom reset
    mainBtn2Mc,    // Return from the hub
    mainBtn21Mc,   // Return of pages in the hub
    mainBtn221Mc,  // Return of the rubbish calendar
    mainBtn7Mc,    // the flyer viewer's zoom reset
    mainBtn8Mc,    // the flyer viewer's list button
};

class MainButton : public stage::Clip {
public:
    // `language` tells the display language when the set-up writes the label.
    MainButton(MainButtonKind kind, std::function<Lang()> language);
    ~MainButton() override;

    MainButtonKind kind() const { return kind_; }
    // The glow: btn_grow, revbtn_grow, flyer_btn_grow9 or flyer_btn_grow by the row.
    stage::SvgPicture& glow() const { return *glow_; }
    stage::TextField& MainBtnTb() const { return *label_; }
    // Writes the label (short HTML) and centres it in the frame.
    void setLabel(const QString& html);
    QString label() const;

protected:
    void setUp() override;

private:
    // The set-up's label, in the display language of that moment.
    void initBtn();

    MainButtonKind kind_;
    std::function<Lang()> language_;
    std::shared_ptr<stage::SvgPicture> frame_;
    std::shared_ptr<stage::SvgPicture> glow_;
    std::shared_ptr<stage::TextField> label_;
};

}  // namespace app
