#pragma once
// The prompt boxes of the start: the rate box (MsgBoxMc) and the tweet box (MsgBoxMc2), which share one
// layout, and the first-start language box (MsgBoxMc_Lang). Each lies over the whole screen and takes
// the touches that fall on it, so nothing beneath reacts while it is shown.

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "stage/Clip.h"
#include "stage/Signal.h"

namespace stage {
class Shape;
class SvgPicture;
class TextField;
}  // namespace stage

namespace app {

// The rate box (MsgBoxMc) or the tweet box (MsgBoxMc2), one layout. Its four texts are written after it
// has been added; decline closes it, accept runs `onAccept` and then closes it.
class MsgBoxMc : public stage::Clip {
public:
    explicit MsgBoxMc(std::function<void()> onAccept);
    ~MsgBoxMc() override;

    std::shared_ptr<stage::TextField> MsgBoxTextField1;  // title
    std::shared_ptr<stage::TextField> MsgBoxTextField2;  // message
    std::shared_ptr<stage::TextField> BtnMsgBox1;        // decline
    std::shared_ptr<stage::TextField> BtnMsgBox2;        // accept
    std::shared_ptr<stage::SvgPicture> MsgBoxBtn1;       // highlight of decline
    std::shared_ptr<stage::SvgPicture> MsgBoxBtn2;       // highlight of accept
    std::shared_ptr<stage::SvgPicture> MsgBoxBwMc;       // the box's frame
    std::shared_ptr<stage::Shape> MaskMc;                // dims the screen beneath
    std::shared_ptr<stage::Shape> DalogBackWall;         // takes the touches around the box

    void inSellectNo();
    void outSellectNo();
    void inSellectYes();
    void outSellectYes();
    void doSellectNo();
    void doSellectYes();

protected:
    void setUp() override;

private:
    std::function<void()> onAccept_;
    stage::Connections connections_;
};

// The first-start language box: four buttons, each labelled in its own language. A choice runs
// `onChoose` with the language code (1 to 4) and closes the box; there is no decline.
class MsgBoxMc_Lang : public stage::Clip {
public:
    explicit MsgBoxMc_Lang(std::function<void(unsigned code)> onChoose);
    ~MsgBoxMc_Lang() override;

    struct LangButton {
        std::shared_ptr<stage::Clip> button;  // LangCheBtn01 to LangCheBtn04
        std::shared_ptr<stage::TextField> LangCheTxt;
        std::shared_ptr<stage::Shape> highlight;
    };
    std::array<LangButton, 4> LangCheBtn;
    std::shared_ptr<stage::SvgPicture> MaskMc;  // the box's drawn art
    std::shared_ptr<stage::Shape> backWall;

    // Writes the four labels, each in its own language.
    void writeLabels();
    void langJPN() { choose(1); }
    void langENG() { choose(2); }
    void langHCH() { choose(3); }
    void langSCH() { choose(4); }

protected:
    void setUp() override;

private:
    void choose(unsigned code);
    std::function<void(unsigned)> onChoose_;
    stage::Connections connections_;
};

using MsgBoxMc2 = MsgBoxMc;

}  // namespace app
